// Diagnostics: the trace log (quor.log unless the application moves or silences
// it) and the one way the framework ends on a
// broken invariant (errors.txt, standard output, exit status 1).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quor.h"

namespace {

void *fatalUserData = nullptr;
QuorFatalErrorCallback fatalCallback = nullptr;

// The trace file's path; tracing is off while it is empty.
std::string &TracePath() {
  static std::string *path = new std::string("quor.log");  // lives to the end of the program
  return *path;
}

// Formats printf-style into a string of any length.
std::string FormatToString(const char *format, va_list args) {
  char small[256];
  va_list copy;
  va_copy(copy, args);
  int needed = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) return std::string();
  if (size_t(needed) < sizeof small) return std::string(small, size_t(needed));
  std::string text(size_t(needed) + 1, '\0');
  vsnprintf(&text[0], text.size(), format, args);
  text.resize(size_t(needed));
  return text;
}

}  // namespace

void Quor::SetTraceFile(const char *path) { TracePath() = path ? path : ""; }

void Quor::Trace(const char *format, ...) {
  const std::string &path = TracePath();
  if (path.empty()) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatToString(format, args);
  va_end(args);
  FILE *log = fopen(path.c_str(), "a");
  if (!log) return;
  fprintf(log, "%s", text.c_str());
  fclose(log);
}

void Quor::FatalError(const char *message) {
  std::string text = std::string(message) + "\n";
  if (FILE *errors = fopen("errors.txt", "a")) {
    fprintf(errors, "%s", text.c_str());
    fclose(errors);
  }
  printf("%s", message);
  // Cleared before the call so that a fatal error inside the callback cannot recurse.
  if (QuorFatalErrorCallback callback = fatalCallback) {
    void *userdata = fatalUserData;
    fatalCallback = nullptr;
    fatalUserData = nullptr;
    callback(userdata, text.c_str());
  }
  exit(1);
}

void Quor::AssertFormat(bool condition, const char *format, ...) {
  if (condition) return;
  char message[8192];  // longer messages are cut to 8191 characters
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  FatalError(message);
}

void Quor::SignalError(int signal) {
  char message[64];
  snprintf(message, sizeof message, "Signal error:%d\n", signal);
  FatalError(message);
}

void Quor::SetFatalErrorHandler(void *userdata, QuorFatalErrorCallback callback) {
  fatalUserData = callback ? userdata : nullptr;
  fatalCallback = callback;
}
