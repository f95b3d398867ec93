// Command-line splitting and starting programs through posix_spawnp, which
// reports a program that cannot be run as a failure of the spawn itself.
#include "quorprocess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char **environ;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> QuorSplitCommandLine(const char *commandline) {
  std::vector<std::string> words;
  if (!commandline) return words;
  const char *p = commandline;
  while (*p) {
    while (IsBlank(*p)) p++;
    if (!*p) break;
    std::string word;
    bool quoted = false;
    for (; *p && (quoted || !IsBlank(*p)); p++) {
      if (*p == '"')
        quoted = !quoted;
      else
        word += *p;
    }
    words.push_back(word);
  }
  return words;
}

pid_t QuorSpawnProgram(const std::vector<std::string> &arguments, const QuorSpawnOptions &options) {
  if (arguments.empty() || arguments[0].empty()) return -1;
#ifdef __EMSCRIPTEN__
  // A web page starts no programs (WebAssembly has no processes): every
  // program is missing, and the caller's failure path runs.
  (void)options;
  errno = ENOSYS;
  return -1;
#else
  std::vector<char *> argv;
  for (const std::string &argument : arguments) argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  bool ready = true;
  if (options.input >= 0) ready = ready && posix_spawn_file_actions_adddup2(&actions, options.input, 0) == 0;
  if (options.output >= 0) {
    ready = ready && posix_spawn_file_actions_adddup2(&actions, options.output, 1) == 0 &&
            posix_spawn_file_actions_adddup2(&actions, options.output, 2) == 0;
  }
  if (options.directory && *options.directory)
    ready = ready && posix_spawn_file_actions_addchdir_np(&actions, options.directory) == 0;
  if (options.newProcessGroup) {
    // A caller that ignores or blocks SIGINT must not pass that on: the group
    // is stopped by exactly that signal.
    sigset_t none, interrupt;
    sigemptyset(&none);
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    ready = ready && posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
            posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
            posix_spawnattr_setsigdefault(&attributes, &interrupt) == 0 &&
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                      POSIX_SPAWN_SETSIGDEF) == 0;
  }
  pid_t child = -1;
  if (ready && posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ) != 0) child = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
#endif
}

int QuorWaitForProgram(pid_t child) {
  int status = 0;
  pid_t ended;
  do {
    ended = waitpid(child, &status, 0);
  } while (ended < 0 && errno == EINTR);
  if (ended != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
