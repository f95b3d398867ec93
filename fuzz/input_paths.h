// input_paths.h: the ways outside input enters the framework, as the fuzz
// targets drive them and as the regression test of every fuzzer finding
// (tests/crashers_test.cpp) replays them. Each input object is made for one
// input, runs it, and can let go of what it holds open when a fatal error cut
// its run short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "big.h"
#include "quor_surface.h"
#include "quorimage.h"

namespace quor_fuzz {

// The pixel limit the picture targets decode under (QuorImage::SetMaxPixels):
// pictures larger than this are refused the way the framework refuses those
// past its own limit. The regression replays keep the framework's limit.
constexpr uint64_t kFuzzMaxPixels = uint64_t(1) << 16;

// Which reader a picture goes to: one decoder called directly, or the
// recognition of the type by the picture's first bytes.
enum PictureReader { READER_GIF, READER_BMP, READER_ICO, READER_PNG, READER_JPEG, READER_RECOGNISED };

// How the decoded picture is drawn, chosen by the input's last four bytes so
// that the fuzzer steers it: the scale factors (odd ones among them), the
// size of the surface, where the picture is placed, which frame and which
// drawing operation.
struct DrawPlan {
  double scaleX = 1.0, scaleY = 1.0;
  int surfaceWidth = 16, surfaceHeight = 16;
  int x = 0, y = 0;
  bool lastFrame = false;
  bool fastDraw = false;
  int operation = 0;  // 0 Draw, 1 DrawAlpha, 2 DrawStretchBands, 3 TileDraw when unscaled
  double alpha = 1.0;
};
DrawPlan PlanDrawing(const unsigned char *data, size_t size);

// A picture read from memory: its size first, then its pixels (as a
// conversion does), every frame checked to hold all its bytes, and one frame
// drawn onto a small surface.
class PictureInput {
 public:
  PictureInput(PictureReader reader, const unsigned char *data, size_t size);
  ~PictureInput();
  PictureInput(const PictureInput &) = delete;
  PictureInput &operator=(const PictureInput &) = delete;

  // A data file must never end the program: for a fuzzer a fatal error is a finding.
  static constexpr bool kFatalIsAFinding = true;
  // True when pixels were decoded.
  bool Run();
  void Abandon();
  const QuorImage &Image() const;
  // A picture announcing more than 2^22 pixels (in all its frames) is run
  // whenever a mutation makes one, but a fuzzer that kept such inputs would
  // spend its time on them: decoding one of up to 2^28 pixels takes seconds.
  bool CostlyToKeep() const;

 private:
  class ReaderImage;
  PictureReader reader;
  ReaderImage *image;
  std::vector<unsigned char> bytes;
  DrawPlan plan;
  QuorDrawSurface surface;
};

// The same picture input per reader, for the fuzz target of each decoder.
template <PictureReader chosen>
class PictureInputFor : public PictureInput {
 public:
  PictureInputFor(const unsigned char *data, size_t size) : PictureInput(chosen, data, size) {}
};

// An archive read from memory: loaded for reading and for editing, and every
// entry located by its name and read through a view.
class ArchiveInput {
 public:
  ArchiveInput(const unsigned char *data, size_t size);
  static constexpr bool kFatalIsAFinding = true;
  // The number of entries read.
  int Run();
  void Abandon();
  bool CostlyToKeep() const { return false; }

 private:
  std::vector<unsigned char> bytes;
  BigFile archive;
  DataHandle view;
};

// A date text: parsed, and when accepted written back in the text forms.
class DateInput {
 public:
  DateInput(const unsigned char *data, size_t size);
  static constexpr bool kFatalIsAFinding = false;
  bool Run();
  void Abandon() {}
  bool CostlyToKeep() const { return false; }

 private:
  std::string text;
};

// A text split into words. The first byte holds the options (bit 0 ignore
// case, bit 1 quoted words), the second the delimiter's length (0-7), then
// the delimiter and the text.
class SplitInput {
 public:
  SplitInput(const unsigned char *data, size_t size);
  static constexpr bool kFatalIsAFinding = false;
  // The number of words.
  int Run();
  void Abandon() {}
  bool CostlyToKeep() const { return false; }

 private:
  std::string delimiter;
  std::string text;
  bool nocase = false;
  bool quotes = false;
};

// A base64 text decoded; the bytes, encoded again and decoded once more, must
// come back unchanged, and decoding the text in place must give them too.
class Base64Input {
 public:
  Base64Input(const unsigned char *data, size_t size);
  // Decoding never stops the program, whatever the text.
  static constexpr bool kFatalIsAFinding = true;
  // The number of bytes decoded.
  unsigned Run();
  void Abandon() {}
  bool CostlyToKeep() const { return false; }

 private:
  std::string text;
};

// A font file read from memory: loaded into the font table (through the
// engine started anew for the input), then a short text with a tab, a line
// feed and UTF-8 measured, split and drawn at a few sizes (through the glyph
// cache below 24 and FreeType above), plain and rich, onto a small surface.
// The input's last byte chooses one more size, up to 256. A fatal error is a
// finding here: nothing in a font file may stop the framework.
class FontInput {
 public:
  FontInput(const unsigned char *data, size_t size);
  ~FontInput();
  FontInput(const FontInput &) = delete;
  FontInput &operator=(const FontInput &) = delete;

  static constexpr bool kFatalIsAFinding = true;

  // The font's index, or -1 when it was refused.
  int Run();
  [[noreturn]] void Abandon();
  bool CostlyToKeep() const { return false; }

 private:
  std::vector<unsigned char> bytes;
  int chosenSize = 16;
  QuorDrawSurface surface;
};

}  // namespace quor_fuzz
