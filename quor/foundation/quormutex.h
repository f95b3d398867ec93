// quormutex.h: QuorMutex, an operating-system mutex with a flag that catches a
// second lock through the same object, which the recursive system mutex would
// otherwise grant again to the thread that already holds it.
#pragma once

#include <pthread.h>

#include <atomic>

class QuorMutex {
 public:
  // An unowned mutex; failure to create it is fatal "Error, couldn't create MUTEX!".
  QuorMutex();
  QuorMutex(const QuorMutex &) = delete;
  QuorMutex &operator=(const QuorMutex &) = delete;
  // Waits, polling, until no other thread holds the mutex, then destroys it.
  ~QuorMutex();

  // Waits without limit. Locking an object that is already locked is fatal
  // "Mutex error, already locked?", even on the thread that holds it.
  void Lock();
  // False at once when this object is locked, by any thread; otherwise waits at
  // most 10 ms for the mutex and returns false on time-out.
  bool TryLock();
  // Fatal "Mutex error, already unlocked?" when not locked; fatal "Mutex error,
  // unlocked by a thread that does not hold it!" when called from another thread
  // than the one that locked it.
  void Unlock();

  // The system mutex itself, for code (and tests) that must wait on it directly.
  pthread_mutex_t *GetNativeHandle() { return &handle; }

 private:
  // Set while this object holds the mutex; read by other threads without taking it.
  std::atomic<bool> locked{false};
  pthread_mutex_t handle;
};
