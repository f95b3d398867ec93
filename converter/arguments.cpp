// The argument scan, the usage text and the messages for a refused command line.
#include "arguments.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The keywords of C (C89 to C23): none of them can name an array.
const char *const kCKeywords[] = {
    "auto",       "break",          "case",          "char",         "const",         "continue",
    "default",    "do",             "double",        "else",         "enum",          "extern",
    "float",      "for",            "goto",          "if",           "inline",        "int",
    "long",       "register",       "restrict",      "return",       "short",         "signed",
    "sizeof",     "static",         "struct",        "switch",       "typedef",       "union",
    "unsigned",   "void",           "volatile",      "while",        "alignas",       "alignof",
    "bool",       "constexpr",      "false",         "nullptr",      "static_assert", "thread_local",
    "true",       "typeof",         "typeof_unqual", "_Alignas",     "_Alignof",      "_Atomic",
    "_BitInt",    "_Bool",          "_Complex",      "_Decimal128",  "_Decimal32",    "_Decimal64",
    "_Generic",   "_Imaginary",     "_Noreturn",     "_Static_assert", "_Thread_local",
};

bool IsCKeyword(const char *name) {
  for (const char *keyword : kCKeywords)
    if (strcmp(name, keyword) == 0) return true;
  return false;
}

// Letters, digits and '_' of ASCII only: what a C identifier may hold.
bool IsIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

ArgumentScan ScanArguments(int argc, char **argv) {
  ArgumentScan scan;
  ConverterSettings &settings = scan.settings;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (arg[0] == '-') {
      if (arg[1] != 's') {
        scan.verdict = ArgumentVerdict::UnknownParm;
        scan.offending = arg;
        return scan;
      }
      // atof: 0.0 when no number follows, so -s and -sx both give 0.
      double factor = atof(arg + 2);
      if (!(factor >= 0) || std::isinf(factor)) {
        scan.verdict = ArgumentVerdict::BadScale;
        scan.offending = arg;
        return scan;
      }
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
      return argc <= 1 ? 0 : 2;
    case ArgumentVerdict::UnknownParm:
      fprintf(out, "Unknown parm '%s'\n", scan.offending);
      return 2;
    case ArgumentVerdict::BadScale:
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
  return end != text && *end == 0;
}

bool IsUsableCName(const char *name) {
  if (!*name || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char *c = name; *c; c++)
    if (!IsIdentifierCharacter(*c)) return false;
  return !IsCKeyword(name);
}

std::string SuggestCName(const char *name) {
  std::string suggestion;
  for (const char *c = name; *c; c++) suggestion += IsIdentifierCharacter(*c) ? *c : '_';
  if (suggestion.empty()) return "image";
  if (suggestion[0] >= '0' && suggestion[0] <= '9') suggestion = "img_" + suggestion;
  if (IsCKeyword(suggestion.c_str())) suggestion += '_';
  return suggestion;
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
  if (name && !IsUsableCName(name)) {
    std::string suggestion = SuggestCName(name);
    if (!*name)
      fprintf(err, "rastify: warning: the array name is empty: the output will not compile; try '%s'\n",
              suggestion.c_str());
    else
      fprintf(err, "rastify: warning: the array name '%s' is %s: the output will not compile; try '%s'\n", name,
              IsCKeyword(name) ? "a C keyword" : "not a C identifier", suggestion.c_str());
  }
}
