// The conversion run: start the framework, read the picture, draw it scaled
// onto a surface of the output size, print the surface as the array, stop.
//
// Standard output carries only the array text, so that ">>images.c" never
// collects a message: for the length of the run the framework's own printing
// (its fatal messages among them) goes to standard error, and the array is
// written to a copy of the original standard output. A picture that cannot be
// read or decoded is reported on standard error with exit status 1; one whose
// output is surely not what was meant (empty, or decoded past damage) gets a
// warning there and converts with status 0.
#include "conversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "c_array.h"
#include "quor.h"
#include "quor_surface.h"
#include "quorimage.h"
#include "quorpc.h"
#include "scaled_size.h"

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

// Why a picture that was asked for has no size.
std::string DescribeUnreadable(const char *path, const QuorImage &picture) {
  if (picture.GetType() == DATASOURCE_FILE) {
    struct stat status;
    if (stat(path, &status) != 0) return errno == ENOENT ? "no such file" : strerror(errno);
    if (S_ISDIR(status.st_mode)) return "it is a directory";
    if (FILE *probe = fopen(path, "rb"))
      fclose(probe);
    else
      return errno == EACCES ? "permission denied" : strerror(errno);
    if (status.st_size == 0) return "the file is empty";
  }
  if (const char *reason = picture.GetFailure()) return reason;
  return "not a GIF, JPEG, PNG, BMP or ICO picture";
}

// Loads, draws and prints the picture; the exit status of the run.
int Convert(const ConverterSettings &settings, FILE *arrayOut) {
  const char *path = settings.imagePath;
  QuorImage picture;
  QuorDrawSurface surface;

  picture.SetFilename(path);
  if (!picture.IsValid()) {
    fprintf(stderr, "rastify: cannot read '%s': %s\n", path, DescribeUnreadable(path, picture).c_str());
    return 1;
  }
  int width = int(picture.GetImageWidth()), height = int(picture.GetImageHeight());
  ScaledSize size;
  bool fits = ComputeScaledSize(width, height, settings.scaleX, settings.scaleY, size) &&
              uint64_t(size.width) * uint64_t(size.height) <= QuorImage::kMaxPixels;
  if (!fits) {
    fprintf(stderr, "rastify: '%s' scaled by %g would be too large (more than %llu pixels)\n", path,
            settings.scaleX, static_cast<unsigned long long>(QuorImage::kMaxPixels));
    return 1;
  }

  // A factor that reads as 0 from a text that is no number has been warned of.
  bool explained = settings.scaleOption && !ScaleTextIsANumber(settings.scaleOption) && settings.scaleX == 0;
  if ((size.width == 0 || size.height == 0) && !explained)
    fprintf(stderr, "rastify: warning: the output is empty: '%s' (%d x %d pixels) scaled by %g is %d x %d pixels\n",
            path, width, height, settings.scaleX, size.width, size.height);

  surface.Init(size.width, size.height);
  Quor::SetCurrentSurface(&surface);
  Quor::ResetClip();
  picture.SetScale(size.scaleX, size.scaleY);
  // Decoding happens on the first draw; asked for here so that a picture whose
  // pixels cannot be decoded is reported instead of printed as black.
  if (!picture.LoadPixels()) {
    const char *reason = picture.GetFailure();
    fprintf(stderr, "rastify: cannot decode the pixels of '%s': %s\n", path,
            reason ? reason : "the data is damaged");
    Quor::SetCurrentSurface(Quor::GetRootSurface());
    return 1;
  }
  // What the decoder read past: the pixels may not be all the file meant.
  for (unsigned i = 0; i < picture.GetNumWarnings(); i++)
    fprintf(stderr, "rastify: warning: '%s': %s\n", path, picture.GetWarning(i));
  picture.Draw(0, 0, 0);

  bool written = PrintCArray(arrayOut, settings.arrayName, surface);
  Quor::SetCurrentSurface(Quor::GetRootSurface());
  if (!written) {
    fprintf(stderr, "rastify: cannot write the array: %s\n", strerror(errno));
    return 1;
  }
  return 0;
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
