/*
 * Runs a statement in a forked child and judges from the parent how it ended: by its exit status,
 * its captured standard output and what it added to errors.txt. Forking lets a test provoke a
 * fatal error and carry on with its own objects unchanged.
 */
#include "fatal.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

// The hard limit drops too, and an ordinary process cannot raise it again, so call this inside the
// forked statement.
void LimitAddressSpaceTo256MBMore() {
  unsigned long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
  rlimit limit = {room, room};
  setrlimit(RLIMIT_AS, &limit);
}

::testing::AssertionResult EndsFatally(const std::function<void()> &body, const std::string &message,
                                       const std::string &printedBefore) {
  const char *capture = "fatal-stdout.txt";
  std::string errorsBefore = ReadWholeFile("errors.txt");
  // Text still buffered here would be copied into the child and turn up in the captured output.
  fflush(stdout);
  pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    int fd = open(capture, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(98);
    close(fd);
    body();
    fflush(stdout);
    _exit(99);  // the statement returned: no fatal error
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::string printed = ReadWholeFile(capture);
  std::string errorsAfter = ReadWholeFile("errors.txt");
  remove(capture);
  if (!WIFEXITED(status))
    return ::testing::AssertionFailure() << "the process ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 99)
    return ::testing::AssertionFailure() << "no fatal error; printed \"" << printed << "\"";
  if (WEXITSTATUS(status) != 1)
    return ::testing::AssertionFailure() << "exit status " << WEXITSTATUS(status);
  if (printed != printedBefore + message)
    return ::testing::AssertionFailure() << "printed \"" << printed << "\", expected \"" << printedBefore + message
                                         << "\"";
  // Earlier fatal errors stay in the file, so only the text behind its old length counts.
  std::string added = errorsAfter.size() >= errorsBefore.size() ? errorsAfter.substr(errorsBefore.size()) : errorsAfter;
  if (added != message + "\n")
    return ::testing::AssertionFailure() << "errors.txt gained \"" << added << "\"";
  return ::testing::AssertionSuccess();
}
