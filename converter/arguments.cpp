// The argument scan, the usage text and the messages for a refused command line.
#include "arguments.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Walks argv once, from the first argument after the program name. The first bare word becomes the
// image path and the second the array name; -s options may stand before, between or after them.
// The settings keep pointers into argv, not copies of the text, so argv must outlive the scan.
ArgumentScan ScanArguments(int argc, char **argv) {
  ArgumentScan scan;
  ConverterSettings &settings = scan.settings;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (arg[0] == '-') {
      // Only the letter after the dash is checked: a lone '-' is refused here, while '-size'
      // passes as an -s option with the text 'ize'.
      if (arg[1] != 's') {
        scan.verdict = ArgumentVerdict::UnknownParm;
        scan.offending = arg;
        return scan;
      }
      // atof: 0.0 when no number follows, so -s and -sx both give 0.
      double factor = atof(arg + 2);
      // Written as a negated test so that NaN, which fails every comparison, is refused along with
      // negative numbers. atof can also return infinity, for '-sinf' for example.
      if (!(factor >= 0) || std::isinf(factor)) {
        scan.verdict = ArgumentVerdict::BadScale;
        scan.offending = arg;
        return scan;
      }
      // A later -s replaces an earlier one, in the factor and in the text kept for the warnings
      // alike.
      settings.scaleX = settings.scaleY = factor;
      settings.scaleOption = arg;
    } else if (!settings.imagePath) {
      settings.imagePath = arg;
    } else if (!settings.arrayName) {
      settings.arrayName = arg;
    } else {
      scan.verdict = ArgumentVerdict::UnknownParm;
      scan.offending = arg;
      return scan;
    }
  }
  scan.verdict = settings.imagePath && settings.arrayName ? ArgumentVerdict::Convert
                                                          : ArgumentVerdict::Usage;
  return scan;
}

void PrintUsage(FILE *out) {
  fputs("rastify: turns a GIF, JPEG, PNG, BMP or ICO picture into a C array of RGB565 pixels\n"
        "usage: rastify [-w] [-h] image name >out\n"
        "example: rastify image.png shape1 >image.c\n"
        "example: rastify image.png -s0.5 shape2 >>images.c\n"
        "example: rastify image.png -s2.2 shape1 >>images.c\n",
        out);
}

int ReportArgumentScan(const ArgumentScan &scan, int argc, FILE *out, FILE *err) {
  switch (scan.verdict) {
    case ArgumentVerdict::Convert:
      PrintArgumentWarnings(scan.settings, err);
      return -1;
    case ArgumentVerdict::Usage:
      PrintUsage(out);
      // argc counts the program name, so 1 means that no argument was given.
      return argc <= 1 ? 0 : 2;
    case ArgumentVerdict::UnknownParm:
      fprintf(out, "Unknown parm '%s'\n", scan.offending);
      return 2;
    case ArgumentVerdict::BadScale:
      // The + 2 steps over '-s': for '-s-3' the message shows '-3'.
      fprintf(err, "rastify: bad scale factor '%s': it must be a number of 0 or more\n",
              scan.offending + 2);
      return 2;
  }
  return 2;
}

bool ScaleTextIsANumber(const char *option) {
  const char *text = option + 2;
  char *end = nullptr;
  strtod(text, &end);  // what atof reads
  // The first test fails when no number was found, the second when text is left over: '-s1,5'
  // reads as 1 and stops at the comma.
  return end != text && *end == 0;
}

void PrintArgumentWarnings(const ConverterSettings &settings, FILE *err) {
  if (const char *option = settings.scaleOption) {
    if (!ScaleTextIsANumber(option)) {
      const char *text = option + 2;
      if (settings.scaleX == 0)
        fprintf(err, "rastify: warning: the scale '%s' %s, so the factor reads as 0 and the output is empty\n",
                option, *text ? "is not a number" : "has no number");
      else
        fprintf(err, "rastify: warning: the scale '%s' is not a number; the factor reads as %g\n", option,
                settings.scaleX);
    }
  }
  const char *name = settings.arrayName;
  if (name) {
    std::string warning = DescribeUnusableName(name);
    if (!warning.empty()) fprintf(err, "rastify: warning: %s\n", warning.c_str());
  }
}
