/*
 * Starts the gallery as a child process with its script in an environment variable, set only
 * around the spawn, then polls for its end.
 */
#include "gallery_run.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "quorprocess.h"

int RunGalleryTour(const std::string &tour, int seconds) {
  setenv("QUOR_SDL_SCRIPT", tour.c_str(), 1);
  const pid_t child = QuorSpawnProgram({QUOR_GALLERY_PROGRAM}, QuorSpawnOptions());
  unsetenv("QUOR_SDL_SCRIPT");
  if (child < 0) return -1;
  // Ten polls a second: 30 seconds allow 300. A child ended by a signal also gives -1.
  for (int waited = 0; waited < seconds * 10; waited++) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(100000);
  }
  kill(child, SIGKILL);
  // Collects the killed child, so no zombie remains.
  waitpid(child, nullptr, 0);
  return -1;
}

std::string ReadTextFile(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
