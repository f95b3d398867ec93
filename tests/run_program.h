// run_program.h: runs a program from an argument vector (no shell) in the current
// working directory and collects its exit status, standard output and error.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args);
// The same with these "NAME=value" settings added to the environment, and
// standard input read from a file (none: inherited).
ProgramResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::vector<std::string> &environment, const std::string &input = "");

// The built converter.
ProgramResult RunRastify(const std::vector<std::string> &args);
