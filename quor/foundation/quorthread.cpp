// QuorThread on POSIX threads; QuorCallThread on posix_spawn and pipes.
#include "quorthread.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "quor.h"
#include "quorprocess.h"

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

void QuorCallThreadCallback::Set(void *newObject, QuorCallThreadFunction newFunction) {
  Quor::Assert(!newObject || !object, "Callback already set!");
  object = newObject;
  function = newObject ? newFunction : nullptr;
}

bool QuorCallThread::Run(const char *commandline, int mode) {
  stopped = false;
  // Checked before anything starts, so that no child is left running unread.
  if (mode != CALLTHREAD_READ) Quor::FatalError("Todo: CALLTHREAD_WRITE\n");

  // Close-on-exec: the parent's ends must not leak into this or any other
  // child, or the output pipe would never report its end.
  int outputPipe[2], inputPipe[2];
  if (pipe2(outputPipe, O_CLOEXEC) != 0) return false;
  if (pipe2(inputPipe, O_CLOEXEC) != 0) {
    close(outputPipe[0]);
    close(outputPipe[1]);
    return false;
  }
  QuorSpawnOptions options;
  options.input = inputPipe[0];
  options.output = outputPipe[1];
  options.newProcessGroup = true;
  pid_t started = QuorSpawnProgram(QuorSplitCommandLine(commandline), options);
  // Nothing is ever written to the child, so its input ends at once instead of
  // leaving a child that reads it waiting for ever.
  close(inputPipe[0]);
  close(inputPipe[1]);
  close(outputPipe[1]);
  if (started < 0) {
    close(outputPipe[0]);
    return false;
  }

  output.Clear();
  {
    std::lock_guard<std::mutex> hold(childGuard);
    child = started;
    reading = true;
  }
  char byte;
  for (;;) {
    ssize_t got = read(outputPipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.Append(&byte, 1);
    callback.Call();
  }
  {
    std::lock_guard<std::mutex> hold(childGuard);
    reading = false;
    child = -1;
  }
  close(outputPipe[0]);
  QuorWaitForProgram(started);
  return true;
}

void QuorCallThread::Stop() {
  std::lock_guard<std::mutex> hold(childGuard);
  if (!reading || stopped || child <= 0) return;
  kill(-child, SIGINT);
  stopped = true;
}
