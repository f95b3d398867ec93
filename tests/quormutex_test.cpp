// QuorMutex: exclusion between threads, the timed try-lock, the flag that
// catches a second lock through one object, and the fatal misuses.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "fatal.h"
#include "quormutex.h"

namespace {

// While true, the pthread_mutexattr_settype defined below refuses every call, and constructing a
// QuorMutex then fails.
bool refuseMutexAttributes = false;

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot distort a measured wait.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

// Stands in for the C library's, so that a test can make mutex creation fail.
extern "C" int pthread_mutexattr_settype(pthread_mutexattr_t *attributes, int kind) noexcept {
  if (refuseMutexAttributes) return EINVAL;
  typedef int (*SetType)(pthread_mutexattr_t *, int);
  // RTLD_NEXT finds the definition that comes after this one in the search order; calling the
  // function by name would recurse. The static keeps the result, so the lookup is done once.
  static SetType real = reinterpret_cast<SetType>(dlsym(RTLD_NEXT, "pthread_mutexattr_settype"));
  return real ? real(attributes, kind) : EINVAL;
}

namespace {

// The second TryLock reports false where a second Lock would be fatal. It takes no extra hold, so
// one Unlock is enough to free the mutex.
TEST(QuorMutex, TryLockTwiceThroughOneObject) {
  QuorMutex mutex;
  EXPECT_TRUE(mutex.TryLock());
  EXPECT_FALSE(mutex.TryLock());
  mutex.Unlock();
  EXPECT_TRUE(mutex.TryLock());
  mutex.Unlock();
}

TEST(QuorMutex, TryLockFromAnotherThreadFailsUntilUnlock) {
  QuorMutex mutex;
  mutex.Lock();
  // Starts as the opposite of the expected result, so a thread that never stored its answer would
  // fail the test. The join makes the plain bool readable here.
  bool whileLocked = true;
  std::thread([&] { whileLocked = mutex.TryLock(); }).join();
  EXPECT_FALSE(whileLocked);
  mutex.Unlock();
  bool afterUnlock = false;
  std::thread([&] {
    afterUnlock = mutex.TryLock();
    // The thread that locked must also unlock, because an Unlock from another thread is fatal.
    if (afterUnlock) mutex.Unlock();
  }).join();
  EXPECT_TRUE(afterUnlock);
}

// Holding the system mutex without the object's flag leaves TryLock to the
// timed wait, which must give up after about 10 ms.
TEST(QuorMutex, TryLockGivesUpAfterItsWait) {
  QuorMutex mutex;
  ASSERT_EQ(pthread_mutex_lock(mutex.GetNativeHandle()), 0);
  bool gotIt = true;
  double waited = 0;
  std::thread([&] {
    Clock::time_point start = Clock::now();
    gotIt = mutex.TryLock();
    waited = MillisecondsSince(start);
  }).join();
  EXPECT_FALSE(gotIt);
  // Only a lower bound is checked, set well under the nominal wait, so a slow machine cannot fail
  // the test.
  EXPECT_GE(waited, 5.0);
  pthread_mutex_unlock(mutex.GetNativeHandle());
  std::thread([&] {
    gotIt = mutex.TryLock();
    if (gotIt) mutex.Unlock();
  }).join();
  EXPECT_TRUE(gotIt);
}

TEST(QuorMutex, LockWaitsForTheHolder) {
  QuorMutex mutex;
  std::atomic<bool> released{false};
  bool sawRelease = false;
  mutex.Lock();
  std::thread waiter([&] {
    mutex.Lock();
    // Read while the mutex is held: true proves that Lock returned only after the main thread had
    // set released, which it does before its Unlock.
    sawRelease = released;
    mutex.Unlock();
  });
  // Gives the waiter time to block in Lock. If it starts late the test still passes, only without
  // a real wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  released = true;
  mutex.Unlock();
  waiter.join();
  EXPECT_TRUE(sawRelease);
}

TEST(QuorMutex, DestructorWaitsForAnotherHolder) {
  QuorMutex *mutex = new QuorMutex;
  std::atomic<bool> locked{false}, released{false};
  std::thread holder([&] {
    mutex->Lock();
    locked = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    released = true;
    mutex->Unlock();
  });
  while (!locked) std::this_thread::yield();
  // The loop above ensures the holder has the mutex before this delete. As released is set just
  // before the holder's Unlock, finding it true afterwards shows that the destructor waited.
  delete mutex;
  EXPECT_TRUE(released);
  holder.join();
}

TEST(QuorMutex, DestructorOfAMutexItsOwnThreadHolds) {
  QuorMutex *mutex = new QuorMutex;
  mutex->Lock();
  delete mutex;  // must neither hang nor leave a held mutex behind
  QuorMutex other;
  EXPECT_TRUE(other.TryLock());
  other.Unlock();
}

TEST(QuorMutex, Misuse) {
  EXPECT_FATAL(
      {
        QuorMutex mutex;
        mutex.Lock();
        mutex.Lock();
      },
      "Mutex error, already locked?");
  // TryLock marks the object as locked just as Lock does, so a Lock after it is caught in the same
  // way.
  EXPECT_FATAL(
      {
        QuorMutex mutex;
        mutex.TryLock();
        mutex.Lock();
      },
      "Mutex error, already locked?");
  EXPECT_FATAL(
      {
        QuorMutex mutex;
        mutex.Unlock();
      },
      "Mutex error, already unlocked?");
  EXPECT_FATAL(
      {
        QuorMutex mutex;
        mutex.Lock();
        mutex.Unlock();
        mutex.Unlock();
      },
      "Mutex error, already unlocked?");
  EXPECT_FATAL(
      {
        QuorMutex mutex;
        mutex.Lock();
        std::thread([&] { mutex.Unlock(); }).join();
      },
      "Mutex error, unlocked by a thread that does not hold it!");
}

TEST(QuorMutex, CreationFailureIsFatal) {
  EXPECT_FATAL(
      {
        refuseMutexAttributes = true;
        QuorMutex mutex;
      },
      "Error, couldn't create MUTEX!");
}

}  // namespace
