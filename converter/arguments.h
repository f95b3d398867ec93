// arguments.h: the converter's command line: the image path, the array name and
// an optional scale factor (-s<factor>), given in any order.
#pragma once

#include <cstdio>
#include <string>

#include "c_names.h"  // IsUsableCName, SuggestCName

struct ConverterSettings {
  const char *imagePath = nullptr;
  const char *arrayName = nullptr;
  double scaleX = 1.0;
  double scaleY = 1.0;
  const char *scaleOption = nullptr;  // the -s option in effect, whole
};

enum class ArgumentVerdict {
  Convert,      // both names present: run the conversion
  Usage,        // a name is missing: print the usage text
  UnknownParm,  // an unknown option or a third name
  BadScale,     // a negative (or not finite) scale factor
};

struct ArgumentScan {
  ArgumentVerdict verdict = ArgumentVerdict::Usage;
  const char *offending = nullptr;  // the argument an error names
  ConverterSettings settings;
};

// Examines the arguments after the program name in order; the first offending
// argument decides the verdict.
ArgumentScan ScanArguments(int argc, char **argv);

void PrintUsage(FILE *out);

// Prints the verdict's message and returns the exit status, or -1 for Convert.
// No arguments at all is a request for the usage text (status 0); an incomplete
// or wrong command line is an error (status 2). A command line that converts
// but surely not as meant gets a warning on err (see PrintArgumentWarnings).
int ReportArgumentScan(const ArgumentScan &scan, int argc, FILE *out, FILE *err);

// Warnings, one line each ("rastify: warning: ..."), for settings the
// conversion accepts but that are surely not what was meant: a scale option
// whose text is not a number, an array name that will not compile.
void PrintArgumentWarnings(const ConverterSettings &settings, FILE *err);

// True when the text after "-s" reads as a number in full (as atof reads it,
// leading white space allowed).
bool ScaleTextIsANumber(const char *option);
