// The conversion as a library call: read the picture, draw it scaled onto a
// surface of the output size, print the surface as the array text. The
// rastify program is this call with its command line in front
// (conversion.cpp), so the two cannot drift apart.
#include "rastify.h"

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cmath>
#include <cstring>

#include "c_array.h"
#include "c_names.h"
#include "quor.h"
#include "quor_surface.h"
#include "quorimage.h"
#include "quorpc.h"
#include "rastify_internal.h"
#include "scaled_size.h"

namespace rastify {

namespace {

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return "";
  if (size_t(n) < sizeof small) return std::string(small, size_t(n));
  std::string text(size_t(n) + 1, '\0');
  va_start(args, format);
  vsnprintf(&text[0], text.size(), format, args);
  va_end(args);
  text.resize(size_t(n));
  return text;
}

// Why a picture that was asked for has no size: the picture's own reason (a
// file that cannot be read, damaged data), or that its bytes are of no kind
// the framework reads.
std::string DescribeUnreadable(const QuorImage &picture) {
  if (picture.GetType() == DATASOURCE_MEMORY && picture.GetSize() == 0) return "the data is empty";
  if (const char *reason = picture.GetFailure()) return reason;
  return "not a GIF, JPEG, PNG, BMP or ICO picture";
}

// One conversion in a running framework; the picture's source is set by `load`.
class Conversion {
 public:
  Conversion(const std::string &label, const std::string &name, const Options &options)
      : label(label), name(name), options(options) {}

  template <class Load>
  Result Run(Load load) {
    const char *path = label.c_str();
    if (options.warnOfName) {
      std::string warning = DescribeUnusableName(name.c_str());
      if (!warning.empty()) Warn(warning);
    }
    if (!(options.scale >= 0) || std::isinf(options.scale))
      return Fail(Format("bad scale factor %g: it must be a number of 0 or more", options.scale));

    QuorImage picture;
    QuorDrawSurface surface;
    load(picture);
    if (!picture.IsValid()) return Fail(Format("cannot read '%s': %s", path, DescribeUnreadable(picture).c_str()));
    int width = int(picture.GetImageWidth()), height = int(picture.GetImageHeight());
    ScaledSize size;
    bool fits = ComputeScaledSize(width, height, options.scale, options.scale, size) &&
                uint64_t(size.width) * uint64_t(size.height) <= QuorImage::kMaxPixels;
    if (!fits)
      return Fail(Format("'%s' scaled by %g would be too large (more than %llu pixels)", path, options.scale,
                         static_cast<unsigned long long>(QuorImage::kMaxPixels)));
    if ((size.width == 0 || size.height == 0) && options.warnOfEmpty)
      Warn(Format("the output is empty: '%s' (%d x %d pixels) scaled by %g is %d x %d pixels", path, width, height,
                  options.scale, size.width, size.height));

    // The framework draws onto its current surface within its clip: both are
    // the output's for the drawing, and what they were afterwards.
    surface.Init(size.width, size.height);
    QuorDrawSurface *previous = Quor::GetCurrentSurface();
    Quor::SetCurrentSurface(&surface);
    Quor::PushClip();
    Quor::ResetClip();
    picture.SetScale(size.scaleX, size.scaleY);
    // Decoding happens on the first draw; asked for here so that a picture whose
    // pixels cannot be decoded is reported instead of printed as black.
    if (!picture.LoadPixels()) {
      Restore(previous);
      const char *reason = picture.GetFailure();
      return Fail(Format("cannot decode the pixels of '%s': %s", path, reason ? reason : "the data is damaged"));
    }
    // What the decoder read past: the pixels may not be all the file meant.
    for (unsigned i = 0; i < picture.GetNumWarnings(); i++) Warn(Format("'%s': %s", path, picture.GetWarning(i)));
    picture.Draw(0, 0, 0);

    bool written = true;
    if (options.stream)
      written = PrintCArray(options.stream, name.c_str(), surface);
    else
      AppendCArray(result.array, name.c_str(), surface);
    int error = errno;
    Restore(previous);
    if (!written) return Fail(Format("cannot write the array: %s", strerror(error)));
    result.converted = true;
    result.width = size.width;
    result.height = size.height;
    return result;
  }

 private:
  void Warn(const std::string &warning) {
    result.warnings.push_back(warning);
    if (options.onWarning) options.onWarning(warning);
  }
  Result Fail(const std::string &failure) {
    result.failure = failure;
    result.array.clear();
    return result;
  }
  static void Restore(QuorDrawSurface *previous) {
    Quor::SetCurrentSurface(previous);
    Quor::PopClip();
  }

  const std::string &label;
  const std::string &name;
  const Options &options;
  Result result;
};

// Runs the conversion in the running framework, or in one started for it.
template <class Run>
Result WithFramework(Run run) {
  if (Quor::GetBackground()) return run();
  QuorSystem *previous = Quor::GetSystem();
  QuorSystemPC system;
  Quor::Init(&system, 0, 0, 0, 0, 100);  // a failed font engine does not matter to pictures
  Result result = run();
  Quor::Close();
  Quor::SetSystem(previous);
  return result;
}

}  // namespace

namespace internal {

Result ConvertFileInRunningFramework(const std::string &path, const std::string &name, const Options &options) {
  const std::string &label = options.label.empty() ? path : options.label;
  return Conversion(label, name, options).Run([&](QuorImage &picture) { picture.SetFilename(path.c_str()); });
}

}  // namespace internal

Result ConvertFile(const std::string &path, const std::string &name, const Options &options) {
  return WithFramework([&] { return internal::ConvertFileInRunningFramework(path, name, options); });
}

Result ConvertData(const void *data, size_t size, const std::string &name, const Options &options) {
  const std::string label = options.label.empty() ? "picture data" : options.label;
  if (size > UINT_MAX) {
    Result result;
    result.failure = Format("cannot read '%s': the data is larger than 4 GiB", label.c_str());
    return result;
  }
  return WithFramework([&] {
    return Conversion(label, name, options).Run([&](QuorImage &picture) { picture.SetMemory(data, unsigned(size)); });
  });
}

bool IsCName(const std::string &name) { return IsUsableCName(name.c_str()); }

std::string SuggestName(const std::string &name) { return SuggestCName(name.c_str()); }

}  // namespace rastify
