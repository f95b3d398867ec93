// quorthread.h: QuorThread, which runs a function on a new operating-system
// thread, and QuorCallThread, which runs a child process and collects its
// output.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <mutex>

#include "quorstring.h"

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
// standard output into a string.
// ---------------------------------------------------------------------------

enum {
  CALLTHREAD_READ = 0,   // collect the child's output
  CALLTHREAD_WRITE = 1,  // write to the child: not provided, fatal
};

// Called on Run's thread after each byte of output, with the object it was set with.
typedef void (*QuorCallThreadFunction)(void *object);

// Holds the callback of a QuorCallThread: the object to call and the function
// that takes it. A stand-in for the object layer's event handler, which does
// not exist yet; it follows the same rules (a second callback without clearing
// the first is fatal "Callback already set!", a null object clears).
struct QuorCallThreadCallback {
  void *object = nullptr;
  QuorCallThreadFunction function = nullptr;

  void Set(void *newObject, QuorCallThreadFunction newFunction);
  void Call() const {
    if (function) function(object);
  }
};

// One child process at a time. The command line is split into an argument
// vector (see QuorSplitCommandLine) and the program started directly, never
// through a shell. Its standard output and standard error go into one pipe that
// Run reads; its standard input is a pipe of its own, closed at once, so a child
// that reads input sees its end. The child runs in a new process group, which
// Stop interrupts.
class QuorCallThread {
 public:
  QuorCallThread() = default;
  QuorCallThread(const QuorCallThread &) = delete;
  QuorCallThread &operator=(const QuorCallThread &) = delete;

  void SetCallback(void *object, QuorCallThreadFunction function) { callback.Set(object, function); }

  // CALLTHREAD_READ: starts the program, empties the output, appends every byte
  // the child writes (calling the callback after each), then waits for the
  // child to end and returns true, whatever its exit status. False, with the
  // output untouched, when the program cannot be started. Any other mode is
  // fatal "Todo: CALLTHREAD_WRITE\n".
  bool Run(const char *commandline, int mode);
  const QuorString &GetOutput() const { return output; }
  // Sends the child's process group SIGINT, once per run, and only while Run is
  // reading its output; otherwise does nothing. May be called from any thread.
  void Stop();
  // True while Run is reading the child's output.
  bool IsReading() const { return reading; }

 private:
  QuorCallThreadCallback callback;
  QuorString output;
  pid_t child = -1;
  std::atomic<bool> reading{false};
  std::atomic<bool> stopped{false};
  // Held by Stop while it signals and by Run while it ends the reading, so that
  // a child is never signalled after it has been reaped (its id may be reused).
  std::mutex childGuard;
};
