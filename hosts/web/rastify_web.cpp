// rastify_web.cpp: the rastify program for a web page, compiled to
// WebAssembly (rastify.js and rastify.wasm). The page writes the picture into
// the module's file system under its own file name and calls RastifyWebConvert
// with the array name and the scale as typed; the call prints exactly what
// `rastify <file> <name> -s<scale>` prints: the array text goes to the page in
// pieces as it is made (Module.onArrayText), so that even the largest array
// is never held whole in the module's memory, and the messages (warnings and
// refusals) into a text of their own. It returns the program's exit status.
//
// Each conversion starts and closes the framework as a run of the program
// does, so nothing of one conversion (the picture size cache among it)
// outlives it. A fault inside the framework ends the module (exit status 1);
// its message has gone to Module.onQuorFatal first.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "quor.h"
#include "rastify.h"

namespace {

struct Conversion {
  std::string messages;
  int width = 0;
  int height = 0;
};

Conversion last;

// Pointers above 2 GiB reach JavaScript as negative numbers: >>> 0 reads them
// as unsigned.
EM_JS(void, ReportFatalError, (const char *text), {
  if (Module.onQuorFatal) Module.onQuorFatal(UTF8ToString(text >>> 0));
});

EM_JS(void, TakeArrayText, (const char *bytes, size_t length), {
  bytes >>>= 0;
  if (Module.onArrayText) Module.onArrayText(HEAPU8.subarray(bytes, bytes + (length >>> 0)));
});

void FatalErrorToPage(void *, const char *text) { ReportFatalError(text); }

ssize_t WriteToPage(void *, const char *bytes, size_t length) {
  TakeArrayText(bytes, length);
  return ssize_t(length);
}

// A stream whose bytes go to Module.onArrayText, a megabyte at a time.
FILE *OpenPageStream() {
  cookie_io_functions_t calls = {nullptr, WriteToPage, nullptr, nullptr};
  FILE *stream = fopencookie(nullptr, "w", calls);
  if (stream) setvbuf(stream, nullptr, _IOFBF, size_t(1) << 20);
  return stream;
}

// What text a memory stream holds once closed.
class MemoryStream {
 public:
  MemoryStream() : stream(open_memstream(&buffer, &size)) {}
  ~MemoryStream() {
    Close();
    free(buffer);
  }
  FILE *Get() const { return stream; }
  std::string Close() {
    if (stream) fclose(stream);
    stream = nullptr;
    return buffer ? std::string(buffer, size) : std::string();
  }

 private:
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream;
};

// The conversion as the program runs it once its command line is read: the
// command line has warned of the name and of a scale text that is no number.
int Convert(const ConverterSettings &settings, FILE *err) {
  rastify::Options options;
  options.scale = settings.scaleX;
  options.onWarning = [err](const std::string &warning) { fprintf(err, "rastify: warning: %s\n", warning.c_str()); };
  options.warnOfName = false;
  const bool explained = settings.scaleOption && !ScaleTextIsANumber(settings.scaleOption) && settings.scaleX == 0;
  options.warnOfEmpty = !explained;
  options.stream = OpenPageStream();
  if (!options.stream) {
    fprintf(err, "rastify: cannot write the array: no stream to the page\n");
    return 1;
  }
  rastify::Result result = rastify::ConvertFile(settings.imagePath, settings.arrayName, options);
  fclose(options.stream);
  if (!result.converted) {
    fprintf(err, "rastify: %s\n", result.failure.c_str());
    return 1;
  }
  last.width = result.width;
  last.height = result.height;
  return 0;
}

}  // namespace

extern "C" {

// Converts the picture file at path (relative to the working directory, as the
// program's messages name it) into the array called name, scaled by the
// factor scale reads as (the text after -s on the command line); the array
// text goes to Module.onArrayText in pieces, each a view of the module's
// memory that is valid only during the call. Returns the
// program's exit status: 0 converted, 1 not converted, 2 a scale that is
// negative or not finite.
EMSCRIPTEN_KEEPALIVE int RastifyWebConvert(const char *path, const char *name, const char *scale) {
  last = Conversion();
  Quor::SetFatalErrorHandler(nullptr, FatalErrorToPage);
  // The scale is read by the program's own argument scan, so that a text
  // that is no number is read and warned of as on the command line.
  std::string option = std::string("-s") + scale;
  char program[] = "rastify";
  char *argv[] = {program, &option[0], nullptr};
  ArgumentScan scan = ScanArguments(2, argv);
  if (scan.verdict != ArgumentVerdict::BadScale) scan.verdict = ArgumentVerdict::Convert;
  scan.settings.imagePath = path;
  scan.settings.arrayName = name;

  MemoryStream out, err;
  int status = ReportArgumentScan(scan, 4, out.Get(), err.Get());
  if (status < 0) status = Convert(scan.settings, err.Get());
  last.messages = out.Close() + err.Close();
  return status;
}

// What the program would print besides the array, one message a line.
EMSCRIPTEN_KEEPALIVE const char *RastifyWebMessages() { return last.messages.c_str(); }
// The size of the last conversion's output in pixels.
EMSCRIPTEN_KEEPALIVE int RastifyWebWidth() { return last.width; }
EMSCRIPTEN_KEEPALIVE int RastifyWebHeight() { return last.height; }

// The name rastify suggests in place of name: name itself when it can name a
// C array, else a C identifier close to it ("my-logo" gives "my_logo").
EMSCRIPTEN_KEEPALIVE const char *RastifyWebSuggestName(const char *name) {
  static std::string suggested;
  suggested = rastify::IsCName(name) ? std::string(name) : rastify::SuggestName(name);
  return suggested.c_str();
}

// Frees the last conversion's messages.
EMSCRIPTEN_KEEPALIVE void RastifyWebRelease() { last = Conversion(); }

}  // extern "C"
