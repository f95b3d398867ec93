// quor_print_options.h: the command line of quor-print.
//
//   quor-print --list
//   quor-print [-P PRINTER] [--copies N] [--landscape] [--margins L,R,T,B]
//              [--title TEXT] PICTURE...
//
// Long options take their value as the next word or after '=' (--copies=2);
// -P takes it as the next word or joined (-POffice). "--" ends the options.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct QuorPrintOptions {
  enum class Action { Print, List, Help };
  Action action = Action::Print;
  std::string printer;  // empty: the default printer
  int copies = 1;
  bool landscape = false;
  // Inches, on the paper as it lies in portrait.
  double left = 0.5, right = 0.5, top = 0.5, bottom = 0.5;
  std::string title;  // empty: the first picture's file name
  std::vector<std::string> pictures;
};

// The most copies one job asks for.
constexpr int kQuorPrintMaxCopies = 999;

// Reads the arguments after the program's name. False with one line for the
// user (without the program's name) when they make no sound command.
bool QuorParsePrintOptions(const std::vector<std::string> &arguments, QuorPrintOptions &options,
                           std::string &error);

void QuorPrintUsage(FILE *out);
