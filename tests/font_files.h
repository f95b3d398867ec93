// font_files.h: the font files the text tests use. Debian's ttf-bitstream-vera
// gives the two faces the framework's programs carry (VeraMoIt.ttf and
// VeraMoBd.ttf); the build finds their folder (cmake/QuorVeraFonts.cmake) and
// tests skip with the reason when the package is absent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The folder of the Vera fonts, empty when they were not found.
std::string VeraFontDir();
// The path of one of them (VeraMoIt.ttf, VeraMoBd.ttf, ...).
std::string VeraFont(const char *file);

#define SKIP_WITHOUT_VERA_FONTS()                                                                 \
  do {                                                                                            \
    if (VeraFontDir().empty())                                                                    \
      GTEST_SKIP() << "Debian's ttf-bitstream-vera is not installed (tools/setup.sh installs it)"; \
  } while (0)

// A copy of a TrueType file whose name table holds only the given family and
// style names: a font the tests can name as they need (such as one whose
// style is "Regular"), made from an installed one.
std::vector<unsigned char> RenamedFont(const std::vector<unsigned char> &font, const std::string &family,
                                       const std::string &style);

// FreeType used directly, independently of the font engine, as the reference
// the tests hold the engine's metrics and drawing to.
class ReferenceFace {
 public:
  struct Glyph {
    bool ok = false;  // the face has the glyph and it rendered
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<unsigned char> coverage;  // width x rows, rows top down
  };

  explicit ReferenceFace(const std::string &path);
  ~ReferenceFace();
  ReferenceFace(const ReferenceFace &) = delete;
  ReferenceFace &operator=(const ReferenceFace &) = delete;

  bool IsOpen() const { return face != nullptr; }
  void SetSize(int size);
  // The advance in whole pixels with FT_LOAD_DEFAULT; 0 without a glyph.
  int Advance(unsigned code);
  Glyph Render(unsigned code);
  // The extremes of the rendered "QWpqjy" at the current size.
  int Ascent();
  int Descent();
  bool HasKerning() const;

 private:
  void *library = nullptr;
  struct FT_FaceRec_ *face = nullptr;
};
