// quorprocess.h: starting other programs without a shell. A command line is
// split into an argument vector by the framework's own rule, and the program is
// started from that vector, so that no text given to it is ever read by a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Splits a command line into words: blanks (space, tab, line breaks) separate
// them, and a run between double quotes belongs to the word around it, blanks
// and all, without its quotes ("" alone is an empty word). No other character is
// special: ; | $ ` \ and the rest are passed on as they stand. Null splits into
// nothing.
std::vector<std::string> QuorSplitCommandLine(const char *commandline);

// How a program is started.
struct QuorSpawnOptions {
  const char *directory = nullptr;  // working directory of the child; null or "": the caller's
  int input = -1;                   // descriptor for standard input; -1 inherits the caller's
  int output = -1;                  // descriptor for standard output and error; -1 inherits
  // A new process group, with SIGINT at its default action and no signal
  // blocked, so that the group can be interrupted as a whole.
  bool newProcessGroup = false;
};

// Starts the program arguments[0] (searched on PATH unless it holds a slash)
// with the arguments; the child's process id, or -1 when it cannot be started
// (no arguments, program missing or not executable, directory missing).
pid_t QuorSpawnProgram(const std::vector<std::string> &arguments, const QuorSpawnOptions &options);

// Waits for a child started by QuorSpawnProgram to end; its exit status, or -1
// when it did not exit normally.
int QuorWaitForProgram(pid_t child);
