// quor.h: the framework's shared header. It defines the pixel type, rectangles
// and the static Quor class through which every framework-wide operation and
// piece of state is reached (diagnostics, surfaces and clipping, the core text
// helpers, start-up and shut-down).
#pragma once

#include <cstdint>

class QuorDrawSurface;

// A pixel: 0xFF in bits 24-31, red in 16-23, green in 8-15, blue in 0-7.
typedef uint32_t QuorColor;

constexpr QuorColor QuorRGB(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

// A rectangle with exclusive right and bottom edges; empty when lx >= rx or ty >= by.
struct QuorRect {
  int lx, ty, rx, by;
};

// Called once by Quor::FatalError, with its user data and the message plus a line break.
typedef void (*QuorFatalErrorCallback)(void *userdata, const char *text);

class Quor {
 public:
  Quor() = delete;

  // --- Diagnostics -------------------------------------------------------
  // Appends formatted text to quor.log in the working directory.
  static void Trace(const char *format, ...) __attribute__((format(printf, 1, 2)));
  // Records the message in errors.txt, prints it and exits with status 1.
  [[noreturn]] static void FatalError(const char *message);
  static void Assert(bool condition, const char *message) {
    if (!condition) FatalError(message);
  }
  static void AssertFormat(bool condition, const char *format, ...)
      __attribute__((format(printf, 2, 3)));
  [[noreturn]] static void SignalError(int signal);
  // Installs (or, with a null callback, clears) the handler FatalError calls once.
  static void SetFatalErrorHandler(void *userdata, QuorFatalErrorCallback callback);

  // --- Case-insensitive helpers on C strings (ASCII only) ----------------
  static char ToLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch + ('a' - 'A')) : ch; }
  static char ToUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - ('a' - 'A')) : ch; }
  static const char *FindNoCase(const char *text, const char *part);
  static int CompareNoCase(const char *a, const char *b, unsigned n);

  // --- Surfaces and the clip ---------------------------------------------
  static void SetCurrentSurface(QuorDrawSurface *surface);
  static QuorDrawSurface *GetCurrentSurface();
  // Makes the top clip zone and the current clip cover the whole current surface.
  static void ResetClip();
  // The current clip: the top zone clamped to the current surface.
  static const QuorRect &GetClip();
  static void GetClip(float &lx, float &ty, float &rx, float &by);
  static void GetClip(double &lx, double &ty, double &rx, double &by);
  // Number of zones on the clip stack; Quor::Init leaves one.
  static int GetClipCount();
  static void SetClipCount(int count);

  // --- Colour spaces: channels are bytes, the other values 0..1 ------------
  static void RGBToHSV(int r, int g, int b, double &h, double &s, double &v);
  static void HSVToRGB(double h, double s, double v, unsigned char &r, unsigned char &g,
                       unsigned char &b);
  static void HSLToRGB(double h, double s, double l, unsigned char &r, unsigned char &g,
                       unsigned char &b);
};
