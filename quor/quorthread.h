// quorthread.h: QuorThread, which runs a function on a new operating-system
// thread, and (to come) QuorCallThread, which runs a child process and collects
// its output.
#pragma once

#include <pthread.h>

#include <atomic>
#include <mutex>

// The function a QuorThread runs, with the parameter given to Start.
typedef void (*QuorThreadFunction)(void *parameter);

// One background thread. Start begins it; Close gives up the handle without
// waiting for the thread to end (the thread is detached, so it may still be
// running after Close and after this object is gone, and it must not use the
// object then). IsRunning reports whether Start was called and Close not yet,
// not whether the function has returned; it may be read from any thread. The
// thread function may call Close on its own QuorThread.
class QuorThread {
 public:
  QuorThread() = default;
  QuorThread(const QuorThread &) = delete;
  QuorThread &operator=(const QuorThread &) = delete;
  // Gives up a handle still held, as Close does.
  ~QuorThread();

  // running := true, then function(parameter) runs on a new thread with default
  // attributes. A handle still held from an earlier Start is given up first.
  // Failure to start the thread is fatal "Error, couldn't create THREAD!".
  void Start(QuorThreadFunction function, void *parameter);
  // Gives up the thread handle (detaches the thread); running := false.
  void Close();
  bool IsRunning() const { return running; }

 private:
  void ReleaseHandle();

  std::atomic<bool> running{false};
  pthread_t handle{};
  bool hasHandle = false;  // handle names a thread not yet detached
  // Guards handle and hasHandle, so that a thread that closes itself at once
  // waits until Start has stored its handle.
  std::mutex handleGuard;
};

// ---------------------------------------------------------------------------
// QuorCallThread: runs a command line as a child process and collects its
// standard output into a string. Not built yet; it goes here.
// ---------------------------------------------------------------------------
