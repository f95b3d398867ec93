// QuorMutex on POSIX threads. The system mutex is recursive, as a thread may
// take an owned mutex again on the platforms the framework comes from: a
// second Lock through one object is then caught by the locked flag and ends the
// program, instead of hanging the thread for ever.
#include "quormutex.h"

#include <sched.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "quor.h"

namespace {

constexpr long TRYLOCK_WAIT_NS = 10 * 1000 * 1000;

// Waits for the mutex until the given number of nanoseconds has passed; true once held.
bool LockWithin(pthread_mutex_t *mutex, long nanoseconds) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 30))
  // The monotonic clock, so that a change of the wall clock cannot stretch the wait.
  const clockid_t clock = CLOCK_MONOTONIC;
#else
  const clockid_t clock = CLOCK_REALTIME;
#endif
  timespec deadline;
  clock_gettime(clock, &deadline);
  deadline.tv_nsec += nanoseconds;
  deadline.tv_sec += deadline.tv_nsec / 1000000000L;
  deadline.tv_nsec %= 1000000000L;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 30))
  return pthread_mutex_clocklock(mutex, clock, &deadline) == 0;
#else
  return pthread_mutex_timedlock(mutex, &deadline) == 0;
#endif
}

}  // namespace

QuorMutex::QuorMutex() {
  pthread_mutexattr_t attributes;
  bool created = pthread_mutexattr_init(&attributes) == 0;
  if (created) {
    created = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
              pthread_mutex_init(&handle, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
  }
  Quor::Assert(created, "Error, couldn't create MUTEX!");
}

QuorMutex::~QuorMutex() {
  // Polls rather than blocks, then takes the mutex itself: a destroyed mutex
  // must not be held by anyone.
  while (pthread_mutex_trylock(&handle) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The trylock succeeds on a thread that still holds this object's lock (the
  // mutex is recursive): give that hold back as well.
  if (locked) {
    locked = false;
    pthread_mutex_unlock(&handle);
  }
  pthread_mutex_unlock(&handle);
  pthread_mutex_destroy(&handle);
}

void QuorMutex::Lock() {
  // The wait is repeated while it reports failure; on a valid mutex it does not.
  while (pthread_mutex_lock(&handle) != 0) sched_yield();
  Quor::Assert(!locked, "Mutex error, already locked?");
  locked = true;
}

bool QuorMutex::TryLock() {
  if (locked) return false;
  if (!LockWithin(&handle, TRYLOCK_WAIT_NS)) return false;
  Quor::Assert(!locked, "Mutex error, already locked?");
  locked = true;
  return true;
}

void QuorMutex::Unlock() {
  Quor::Assert(locked, "Mutex error, already unlocked?");
  locked = false;
  // A recursive mutex refuses the release only to a thread that does not own
  // it, and repeating the release would then never end.
  Quor::Assert(pthread_mutex_unlock(&handle) == 0,
               "Mutex error, unlocked by a thread that does not hold it!");
}
