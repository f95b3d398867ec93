/*
 * Starts a program, waits for it to end and returns its exit status with what it wrote to standard
 * output and standard error. Both streams pass through fixed file names in the working folder,
 * removed after reading, so two runs must not share a folder at the same time.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "test_files.h"

extern char **environ;

ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args) {
  return RunProgram(program, args, {});
}

ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::vector<std::string> &environment, const std::string &input) {
  std::vector<char *> envp;
  // The caller's settings go before the inherited ones, so that a lookup taking the first match
  // finds them.
  for (const std::string &setting : environment) envp.push_back(const_cast<char *>(setting.c_str()));
  for (char **inherited = environ; *inherited; inherited++) envp.push_back(*inherited);
  envp.push_back(nullptr);
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With no input named, the child keeps the test's own standard input.
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "program-stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "program-stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProgramResult result;
  pid_t child;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so result.status keeps its initial value, as
    // it does when the start fails.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadWholeFile("program-stdout.txt");
  result.err = ReadWholeFile("program-stderr.txt");
  remove("program-stdout.txt");
  remove("program-stderr.txt");
  return result;
}

ProgramResult RunRastify(const std::vector<std::string> &args) { return RunProgram(QUOR_RASTIFY_PATH, args); }
