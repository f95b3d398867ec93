// The conversion run: start the framework, convert the picture through the
// library call (rastify.cpp), which prints the array, then stop.
//
// Standard output carries only the array text, so that ">>images.c" never
// collects a message: for the length of the run the framework's own printing
// (its fatal messages among them) goes to standard error, and the array is
// written to a copy of the original standard output. A picture that cannot be
// read or decoded is reported on standard error with exit status 1; one whose
// output is surely not what was meant (empty, or decoded past damage) gets a
// warning there and converts with status 0.
#include "conversion.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "quor.h"
#include "quorpc.h"
#include "rastify_internal.h"

namespace {

// Ends the fatal message, printed without a line break, so the shell's prompt
// does not follow it on the same line.
void EndFatalMessage(void *, const char *) {
  fputs("\n", stdout);
  fflush(stdout);
}

// A stream on the original standard output for the array; the process's
// standard output then points at standard error.
FILE *SeparateArrayOutput() {
  fflush(stdout);
  int original = dup(STDOUT_FILENO);
  if (original < 0) return stdout;
  FILE *arrayOut = fdopen(original, "w");
  if (!arrayOut) {
    close(original);
    return stdout;
  }
  dup2(STDERR_FILENO, STDOUT_FILENO);
  return arrayOut;
}

// Converts the picture onto arrayOut; the exit status of the run. The command
// line has warned of the name and of a scale text that is no number.
int Convert(const ConverterSettings &settings, FILE *arrayOut) {
  rastify::Options options;
  options.scale = settings.scaleX;
  options.stream = arrayOut;
  options.onWarning = [](const std::string &warning) { fprintf(stderr, "rastify: warning: %s\n", warning.c_str()); };
  options.warnOfName = false;
  // A factor that reads as 0 from a text that is no number has been warned of.
  bool explained = settings.scaleOption && !ScaleTextIsANumber(settings.scaleOption) && settings.scaleX == 0;
  options.warnOfEmpty = !explained;
  rastify::Result result =
      rastify::internal::ConvertFileInRunningFramework(settings.imagePath, settings.arrayName, options);
  if (result.converted) return 0;
  fprintf(stderr, "rastify: %s\n", result.failure.c_str());
  return 1;
}

}  // namespace

int RunConversion(const ConverterSettings &settings) {
  FILE *arrayOut = SeparateArrayOutput();
  Quor::SetFatalErrorHandler(nullptr, EndFatalMessage);

  QuorSystem *system = new QuorSystemPC;
  Quor::Init(system, 0, 0, 0, 0, 100);  // a failed font engine does not matter to pictures
  int status = Convert(settings, arrayOut);
  Quor::Close();
  delete system;

  if (arrayOut != stdout && fclose(arrayOut) != 0 && status == 0) {
    fprintf(stderr, "rastify: cannot write the array: %s\n", strerror(errno));
    status = 1;
  }
  return status;
}
