// A virtual X server for the host's tests: Xvfb picks a free display number
// itself and writes it to a pipe (-displayfd), so that tests running at the
// same time never fight over one.
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

pid_t serverProcess = -1;
pid_t serverOwner = -1;

// Only the process that started the server stops it: a child forked later (SDL
// forks for its message box) runs the same exit handlers.
void StopServer() {
  if (serverProcess <= 0 || getpid() != serverOwner) return;
  kill(serverProcess, SIGTERM);
  int status;
  waitpid(serverProcess, &status, 0);
  serverProcess = -1;
}

bool ProgramOnPath(const char *name) {
  const char *path = getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Reads the display number Xvfb writes once it accepts connections.
bool ReadDisplayNumber(int fd, std::string &number, std::string &reason) {
  for (int waited = 0; waited < 15000;) {
    pollfd ready = {fd, POLLIN, 0};
    const int polled = poll(&ready, 1, 100);
    if (polled < 0) continue;
    if (polled == 0) {
      waited += 100;
      continue;
    }
    char buffer[32];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
      reason = "Xvfb exited before accepting connections";
      return false;
    }
    number.append(buffer, size_t(got));
    if (number.find('\n') != std::string::npos) {
      number.erase(number.find('\n'));
      return !number.empty();
    }
  }
  reason = "Xvfb did not accept connections within 15 seconds";
  return false;
}

bool Start(std::string &reason) {
  if (!ProgramOnPath("Xvfb")) {
    reason = "no virtual X server: Xvfb is not installed (Debian package xvfb; tools/setup.sh installs it)";
    return false;
  }
  int numberPipe[2];
  if (pipe(numberPipe) != 0) {
    reason = "no pipe for Xvfb's display number";
    return false;
  }
  const std::string screen =
      std::to_string(kVirtualScreenWidth) + "x" + std::to_string(kVirtualScreenHeight) + "x24";
  const std::string numberFd = std::to_string(numberPipe[1]);
  std::vector<const char *> arguments = {"Xvfb", "-displayfd", numberFd.c_str(), "-screen", "0", screen.c_str(),
                                         "-nolisten", "tcp", "-noreset", nullptr};
  serverOwner = getpid();
  serverProcess = fork();
  if (serverProcess == 0) {
    // The server ends with the test process, even when the test crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != serverOwner) _exit(127);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    close(numberPipe[0]);
    execvp(arguments[0], const_cast<char *const *>(arguments.data()));
    _exit(127);
  }
  close(numberPipe[1]);
  if (serverProcess < 0) {
    close(numberPipe[0]);
    reason = "Xvfb could not be started";
    return false;
  }
  atexit(StopServer);
  std::string number;
  const bool started = ReadDisplayNumber(numberPipe[0], number, reason);
  close(numberPipe[0]);
  if (!started) {
    StopServer();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return true;
}

}  // namespace

bool StartVirtualDisplay(std::string &reason) {
  static bool tried = false, started = false;
  static std::string firstReason;
  if (!tried) {
    tried = true;
    started = Start(firstReason);
  }
  reason = firstReason;
  return started;
}
