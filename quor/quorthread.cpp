// QuorThread on POSIX threads.
#include "quorthread.h"

#include "quor.h"

namespace {

// What the new thread needs; owned by it from the moment it starts.
struct ThreadStart {
  QuorThreadFunction function;
  void *parameter;
};

void *RunThread(void *start) {
  ThreadStart what = *static_cast<ThreadStart *>(start);
  delete static_cast<ThreadStart *>(start);
  what.function(what.parameter);
  return nullptr;
}

}  // namespace

QuorThread::~QuorThread() {
  std::lock_guard<std::mutex> hold(handleGuard);
  ReleaseHandle();
}

void QuorThread::Start(QuorThreadFunction function, void *parameter) {
  std::lock_guard<std::mutex> hold(handleGuard);
  ReleaseHandle();
  running = true;
  ThreadStart *start = new ThreadStart{function, parameter};
  if (pthread_create(&handle, nullptr, RunThread, start) != 0) {
    delete start;
    Quor::FatalError("Error, couldn't create THREAD!");
  }
  hasHandle = true;
}

void QuorThread::Close() {
  std::lock_guard<std::mutex> hold(handleGuard);
  ReleaseHandle();
  running = false;
}

// Detaching rather than joining: the handle is given up without waiting for
// the thread, and a thread may close its own QuorThread, which a join could not.
void QuorThread::ReleaseHandle() {
  if (!hasHandle) return;
  pthread_detach(handle);
  hasHandle = false;
}
