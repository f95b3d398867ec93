// QuorText drawing: glyphs against coverage taken from FreeType here with the
// framework's blend, the glyph cache against the uncached path, alignment,
// clipping at the surface edge and at a pushed clip, selection, background,
// underline, alpha, and the characters a surface's listener is told of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fatal.h"
#include "font_fixture.h"
#include "quorfont_text.h"
#include "test_files.h"
#include "test_print_job.h"

namespace {

constexpr QuorColor kPaper = 0xFFF0E0D0;
constexpr QuorColor kInk = 0xFF204080;
constexpr QuorColor kWhite = 0xFFFFFFFF;
constexpr QuorColor kBlack = 0xFF000000;

// The text blend of one coverage byte: each channel moves by a / 256 of
// the way to the colour, truncated toward zero; the top byte becomes 0xFF.
QuorColor Blend(QuorColor pixel, QuorColor colour, int a) {
  if (a <= 0) return pixel;
  QuorColor out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    int p = int((pixel >> shift) & 0xFF), c = int((colour >> shift) & 0xFF);
    out |= QuorColor(p + a * (c - p) / 256) << shift;
  }
  return out;
}

using Pixels = std::vector<QuorColor>;

Pixels Snapshot(const QuorDrawSurface &s) {
  return Pixels(s.GetRawPtr(0, 0), s.GetRawPtr(0, 0) + size_t(s.GetWidth()) * s.GetHeight());
}

int CountDiffering(const Pixels &pixels, QuorColor background) {
  int count = 0;
  for (QuorColor p : pixels) count += p != background;
  return count;
}

class TextDraw : public FontTest {
 protected:
  // Pixels of a plain ASCII run drawn by hand from FreeType's bitmaps: pen at
  // x, baseline at y, in the colour, over a width x height picture of paper.
  Pixels Reference(int fontIndex, int size, const std::string &text, int x, int baseline, int width, int height,
                   QuorColor colour, QuorColor paper) {
    ReferenceFace face(VeraFont(fontIndex == oblique ? "VeraMoIt.ttf" : "VeraMoBd.ttf"));
    face.SetSize(size);
    Pixels pixels(size_t(width) * height, paper);
    for (char c : text) {
      ReferenceFace::Glyph glyph = face.Render((unsigned char)c);
      if (!glyph.ok) continue;
      for (int row = 0; row < glyph.rows; row++) {
        for (int column = 0; column < glyph.width; column++) {
          int px = x + glyph.left + column, py = baseline - glyph.top + row;
          if (px < 0 || py < 0 || px >= width || py >= height) continue;
          QuorColor &pixel = pixels[size_t(py) * width + px];
          pixel = Blend(pixel, colour, glyph.coverage[size_t(row) * glyph.width + column]);
        }
      }
      x += glyph.advance;
    }
    return pixels;
  }

  // Compares the surface with the expected pixels; on a difference both are
  // written beside the other test output for a person to look at.
  void ExpectSurface(const Pixels &expected, const std::string &name) {
    Pixels actual = Snapshot(surface);
    int differing = 0;
    for (size_t i = 0; i < actual.size(); i++) differing += actual[i] != expected[i];
    EXPECT_EQ(differing, 0) << name;
    if (differing) {
      SavePng(name + "_err.png");
      Pixels saved = actual;
      std::copy(expected.begin(), expected.end(), surface.GetRawPtr(0, 0));
      SavePng(name + "_expected.png");
      std::copy(saved.begin(), saved.end(), surface.GetRawPtr(0, 0));
    }
  }
};

TEST_F(TextDraw, GlyphsAreFreeTypesCoverageBlendedIntoThePixels) {
  // Size 12 goes through the glyph cache (rendered, stored, then drawn from
  // it the second time), 40 through FreeType each time.
  for (int size : {12, 40}) {
    for (int font : {oblique, bold}) {
      for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(std::to_string(size) + " font " + std::to_string(font) + " pass " + std::to_string(pass));
        UseSurface(400, 80, kPaper);
        QuorText text;
        text.SetFontID(font);
        text.SetFontSize(size);
        text.SetColour(kInk);
        text.SetString("Quor draws gjpqy {|} 0123");
        EXPECT_EQ(GetFace(font)->GetGlyph(size, 'Q') != nullptr, size < 24 && pass == 1);
        text.DrawRun(0, int(text.GetString().GetLen()), 3, 3, 7, text.GetLineHeight());
        int baseline = 7 + text.GetAscent();
        ExpectSurface(Reference(font, size, text.GetString().GetString(), 3, baseline, 400, 80, kInk, kPaper),
                      "glyphs_" + std::to_string(size));
      }
    }
  }
}

TEST_F(TextDraw, DrawGlyphBlendsEachCoveredPixel) {
  UseSurface(4, 2, kWhite);
  *surface.GetRawPtr(3, 0) = 0x00123456;  // no top byte: untouched where nothing covers it
  const unsigned char coverage[8] = {255, 128, 1, 0, 0, 0, 0, 0};
  QuorText text;
  text.DrawGlyph(coverage, 0, 0, 4, 2, kBlack);
  EXPECT_EQ(*surface.GetRawPtr(0, 0), 0xFF010101u);  // 255 + trunc(255 * -255 / 256)
  EXPECT_EQ(*surface.GetRawPtr(1, 0), Blend(kWhite, kBlack, 128));
  EXPECT_EQ(*surface.GetRawPtr(2, 0), 0xFFFFFFFFu);  // 1 * -255 / 256 truncates to 0
  EXPECT_EQ(*surface.GetRawPtr(3, 0), 0x00123456u);

  UseSurface(2, 1, kWhite);
  text.SetAlpha(0.5);
  const unsigned char full[2] = {255, 1};
  text.DrawGlyph(full, 0, 0, 2, 1, kBlack);
  EXPECT_EQ(*surface.GetRawPtr(0, 0), Blend(kWhite, kBlack, 127));  // 255 * 0.5 truncated
  EXPECT_EQ(*surface.GetRawPtr(1, 0), kWhite);                      // 1 * 0.5 is nothing

  UseSurface(4, 4, kWhite);
  text.SetAlpha(1.0);
  text.SetUnderline(true);
  text.DrawGlyph(full, 1, 1, 2, 1, kBlack);
  EXPECT_EQ(*surface.GetRawPtr(1, 2), kBlack);  // the underline below the last row
  EXPECT_EQ(*surface.GetRawPtr(2, 2), kBlack);
  EXPECT_EQ(*surface.GetRawPtr(3, 2), kWhite);
  Pixels before = Snapshot(surface);
  text.DrawGlyph(full, 1, 3, 0, 1, kInk);  // no width: nothing, not even the underline
  EXPECT_EQ(Snapshot(surface), before);
}

TEST_F(TextDraw, SizeZeroAndNoSurfaceDrawNothing) {
  UseSurface(60, 30, kWhite);
  QuorText text;
  text.SetString("abc");
  text.SetFontSize(0);
  text.SetBGColour(kBlack);
  text.Draw(0, 0, 60, 30);
  text.DrawColour(0, 0, 60, 30, kBlack);
  EXPECT_EQ(CountDiffering(Snapshot(surface), kWhite), 0);
  text.SetFontSize(16);
  Quor::SetCurrentSurface(nullptr);
  text.Draw(0, 0, 60, 30);
}

TEST_F(TextDraw, AlignmentShiftsTheWholeDrawing) {
  QuorText text;
  text.SetString("abc");
  const int w = 100, h = 50, width = text.GetWidth(), lh = text.GetLineHeight();
  UseSurface(160, 80, kWhite);
  text.DrawRun(0, 3, 0, 10, 5, lh);
  Pixels plain = Snapshot(surface);
  auto shifted = [&](int dx, int dy) {
    Pixels moved(plain.size(), kWhite);
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 160; x++)
        if (x - dx >= 0 && x - dx < 160 && y - dy >= 0 && y - dy < 80) moved[y * 160 + x] = plain[(y - dy) * 160 + x - dx];
    return moved;
  };
  struct Case {
    QuorTextAlign h;
    QuorTextVAlign v;
    int dx, dy;
  } cases[] = {
      {TEXT_ALIGN_LEFT, TEXT_VALIGN_TOP, 0, 0},
      {TEXT_ALIGN_RIGHT, TEXT_VALIGN_TOP, w - width, 0},
      {TEXT_ALIGN_CENTRE, TEXT_VALIGN_TOP, (w - width) >> 1, 0},
      {TEXT_ALIGN_LEFT, TEXT_VALIGN_CENTRE, 0, (h - (lh + 2)) / 2},
      {TEXT_ALIGN_RIGHT, TEXT_VALIGN_BOTTOM, w - width, h - (lh + 2)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + "/" + std::to_string(c.v));
    UseSurface(160, 80, kWhite);
    text.SetAlignment(c.h);
    text.SetVAlignment(c.v);
    text.Draw(10, 5, w, h);
    ExpectSurface(shifted(c.dx, c.dy), "aligned");
  }
  // A text wider than its box centres by a shift that rounds down.
  UseSurface(160, 80, kWhite);
  text.SetAlignment(TEXT_ALIGN_CENTRE);
  text.SetVAlignment(TEXT_VALIGN_TOP);
  text.Draw(10, 5, width - 3, h);
  ExpectSurface(shifted(-2, 0), "centred_wider");
}

TEST_F(TextDraw, SeveralLinesStackWithTheirOwnAlignment) {
  QuorText text;
  text.SetString("ab\nabcd");
  text.CalcLines(1000);
  ASSERT_EQ(text.GetNumLines(), 2);
  const int lh = text.GetLineHeight(), a = GetFace(oblique)->GetQuickWidths(16)['a'];
  text.SetAlignment(TEXT_ALIGN_RIGHT);
  text.SetVAlignment(TEXT_VALIGN_BOTTOM);
  UseSurface(120, 100, kWhite);
  text.Draw(0, 0, 100, 90);
  // Lines are drawn right-aligned, the block ending at the box's bottom.
  UseSurface(120, 100, kWhite);
  Pixels expected;
  {
    QuorText first, second;
    first.SetString("ab");
    second.SetString("abcd");
    int top = 90 - text.GetTotalHeight();
    first.DrawRun(0, 2, 0, 100 - 2 * a, top, lh);
    second.DrawRun(0, 4, 0, 100 - 4 * a, top + lh + 2, lh);
    expected = Snapshot(surface);
  }
  UseSurface(120, 100, kWhite);
  text.Draw(0, 0, 100, 90);
  ExpectSurface(expected, "lines_right_bottom");

  // DrawColour spaces every line by the text's line height and centres by a
  // division that truncates toward zero.
  UseSurface(120, 100, kWhite);
  text.SetAlignment(TEXT_ALIGN_CENTRE);
  text.SetVAlignment(TEXT_VALIGN_CENTRE);
  text.DrawColour(0, 0, 101, 90, kInk);
  Pixels coloured = Snapshot(surface);
  UseSurface(120, 100, kWhite);
  {
    QuorText first, second;
    first.SetString("ab");
    second.SetString("abcd");
    int top = (90 - ((lh + 2) * 2 - 2)) / 2;
    first.DrawRunColour(0, 2, 0, (101 - 2 * a) / 2, top, lh, kInk);
    second.DrawRunColour(0, 4, 0, (101 - 4 * a) / 2, top + lh + 2, lh, kInk);
  }
  ExpectSurface(coloured, "lines_colour_centre");
}

TEST_F(TextDraw, ClippingAtTheSurfaceEdgeAndAtAPushedClip) {
  QuorText text;
  text.SetFontSize(23);
  text.SetString("Clipped text Wjq");
  // Drawn on a large surface, then on a small one that sees only part of it.
  UseSurface(300, 60, kPaper);
  text.DrawRun(0, int(text.GetString().GetLen()), 0, 10, 10, text.GetLineHeight());
  Pixels whole = Snapshot(surface);
  UseSurface(60, 20, kPaper);
  text.DrawRun(0, int(text.GetString().GetLen()), -40, -30, -2, text.GetLineHeight());
  Pixels part = Snapshot(surface);
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 60; x++) ASSERT_EQ(part[y * 60 + x], whole[(y + 12) * 300 + x + 40]) << x << "," << y;

  // A pushed clip: outside it nothing changes, inside it the pixels are those
  // of the unclipped drawing.
  UseSurface(300, 60, kPaper);
  Quor::PushClip();
  Quor::ShrinkClip(30, 15, 120, 28);
  text.DrawRun(0, int(text.GetString().GetLen()), 0, 10, 10, text.GetLineHeight());
  Quor::PopClip();
  Pixels clipped = Snapshot(surface);
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 300; x++) {
      bool inside = x >= 30 && x < 120 && y >= 15 && y < 28;
      ASSERT_EQ(clipped[y * 300 + x], inside ? whole[y * 300 + x] : kPaper) << x << "," << y;
    }
  EXPECT_GT(CountDiffering(clipped, kPaper), 20);

  // A run below the clip, or starting far right of it, draws nothing.
  UseSurface(100, 30, kPaper);
  text.Draw(0, 40, 100, 0);
  text.Draw(150, 0, 100, 0);
  EXPECT_EQ(CountDiffering(Snapshot(surface), kPaper), 0);
}

TEST_F(TextDraw, SurfaceOffsetsMoveTheDrawingWithinTheBuffer) {
  QuorText text;
  text.SetString("Wj");
  UseSurface(80, 40, kPaper);
  text.DrawRun(0, 2, 0, 10, 5, text.GetLineHeight());
  Pixels plain = Snapshot(surface);
  UseSurface(80, 40, kPaper);
  surface.SetOffsets(7, 3);
  Quor::ResetClip();
  text.DrawRun(0, 2, 0, 3, 2, text.GetLineHeight());
  surface.SetOffsets(0, 0);
  ExpectSurface(plain, "offsets");
}

TEST_F(TextDraw, SelectionSwapsTheColoursAndDrawsTheBackground) {
  QuorText text;
  text.SetFontSize(12);
  text.SetString("ab cd");
  text.SetColour(kInk);
  text.SetSelection(1, 3);
  const int a = GetFace(oblique)->GetQuickWidths(12)['a'], lh = text.GetLineHeight();
  UseSurface(80, 30, kWhite);
  text.DrawRun(0, 5, 0, 0, 0, lh);
  // Behind "b " the text colour fills the character cells; "a", "c", "d" have none.
  EXPECT_EQ(*surface.GetRawPtr(2 * a + 1, 1), kInk);  // inside the selected blank's cell
  EXPECT_EQ(*surface.GetRawPtr(3 * a - 1, lh - 1), kInk);
  EXPECT_EQ(*surface.GetRawPtr(3 * a, 1), kWhite);  // past the selection
  EXPECT_EQ(*surface.GetRawPtr(1, 1), kWhite);      // "a" has no background
  // The "b" inside is drawn in the background colour over the text colour.
  int paperish = 0;
  for (int y = 0; y < lh; y++)
    for (int x = a; x < 2 * a; x++) paperish += *surface.GetRawPtr(x, y) != kInk;
  EXPECT_GT(paperish, 3);

  // With background drawing on, every character has its cell filled.
  UseSurface(80, 30, kWhite);
  text.SetSelection(0, 0);
  text.SetBGColour(0xFFFFFF00);
  text.DrawRun(0, 5, 0, 0, 0, lh);
  EXPECT_EQ(*surface.GetRawPtr(2 * a + 1, 1), 0xFFFFFF00u);
  EXPECT_EQ(*surface.GetRawPtr(5 * a - 1, lh - 1), 0xFFFFFF00u);
  EXPECT_EQ(*surface.GetRawPtr(5 * a + 1, lh - 1), kWhite);  // right of the last cell (below the slant)
  EXPECT_EQ(*surface.GetRawPtr(1, lh), kWhite);
}

TEST_F(TextDraw, DrawColourIgnoresSelectionAndBackground) {
  QuorText text;
  text.SetString("ab");
  text.SetSelection(0, 2);
  text.SetBGColour(kBlack);
  UseSurface(60, 30, kWhite);
  text.DrawColour(0, 0, 60, 30, kInk);
  Pixels drawn = Snapshot(surface);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), kBlack), 0);
  UseSurface(60, 30, kWhite);
  QuorText plain;
  plain.SetString("ab");
  plain.SetColour(kInk);
  plain.Draw(0, 0, 60, 30);
  ExpectSurface(drawn, "colour");
}

TEST_F(TextDraw, RichTextSharesOneBaseline) {
  QuorText text;
  text.SetString("xX");
  text.EnableRich();
  text.SetFontSize(1, 2, 40);
  text.SetColour(0, 1, kInk);
  int width, height;
  text.GetWidth(0, 2, width, height);
  QuorFace *face = GetFace(oblique);
  EXPECT_EQ(height, face->GetPixHeight(40));
  UseSurface(100, 60, kWhite);
  text.DrawRun(0, 2, 0, 0, 0, height);
  // Both glyphs stand on the baseline: the lowest inked row of each is the
  // row just above it.
  auto lowestRow = [&](int from, int to) {
    int lowest = -1;
    for (int y = 0; y < 60; y++)
      for (int x = from; x < to; x++)
        if (*surface.GetRawPtr(x, y) != kWhite) lowest = y;
    return lowest;
  };
  int small = face->GetQuickWidths(16)['x'];
  int baseline = height - face->GetDescent(40);
  EXPECT_EQ(lowestRow(0, small), baseline - 1);
  EXPECT_EQ(lowestRow(small + 1, 100), baseline - 1);
}

// A print job that keeps the characters it is told of.
class CharacterJob : public TestPrintJob {
 public:
  void DrawText(int size, const char *font, int count, const QuorPrintCharacter *characters) override {
    sizes.push_back(size);
    fonts.push_back(font);
    drawn.insert(drawn.end(), characters, characters + count);
  }
  std::vector<int> sizes;
  std::vector<std::string> fonts;
  std::vector<QuorPrintCharacter> drawn;
};

TEST_F(TextDraw, AListenerIsToldEveryCharacterDrawn) {
  CharacterJob job;
  QuorText text;
  text.SetFontID(bold);
  text.SetFontSize(12);
  text.SetString("a\xC3\xA9 b");
  text.GetString().SetEncoding(ENCODING_UTF8);
  text.SetColour(kInk);
  const int a = GetFace(bold)->GetQuickWidths(12)['a'], lh = text.GetLineHeight();
  UseSurface(100, 30, kWhite);
  surface.SetRectListener(&job);
  text.DrawRun(0, int(text.GetString().GetLen()), 0, 5, 2, lh);
  text.DrawRunColour(0, 1, 0, 5, 2, lh, kBlack);  // told nothing
  surface.SetRectListener(nullptr);
  ASSERT_EQ(job.sizes, std::vector<int>{12});
  EXPECT_EQ(job.fonts[0], "Bitstream Vera Sans Mono Bold");
  ASSERT_EQ(job.drawn.size(), 4u);
  const unsigned codes[4] = {'a', 0xE9, ' ', 'b'};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(job.drawn[i].character, codes[i]);
    EXPECT_EQ(job.drawn[i].lx, 5 + i * a);
    EXPECT_EQ(job.drawn[i].rx, 5 + (i + 1) * a);
    EXPECT_EQ(job.drawn[i].ty, 2);
    EXPECT_EQ(job.drawn[i].by, 2 + lh);
    EXPECT_EQ(job.drawn[i].colour, kInk);
  }
}

TEST_F(TextDraw, AGlyphFarLargerThanItsSizeIsNotRendered) {
  // The bold face claiming 16 units per em instead of 2048: every glyph
  // becomes 128 times its size, a bitmap of 1773 x 2146 pixels for a "W" at
  // size 23. A crafted font could ask for gigabytes this way.
  std::vector<unsigned char> font = ReadFileBytes(VeraFont("VeraMoBd.ttf"));
  unsigned numTables = unsigned(font[4]) << 8 | font[5];
  for (unsigned i = 0; i < numTables; i++) {
    const unsigned char *record = &font[12 + 16 * i];
    if (memcmp(record, "head", 4) != 0) continue;
    size_t head = size_t(record[8]) << 24 | size_t(record[9]) << 16 | size_t(record[10]) << 8 | record[11];
    font[head + 18] = 0;
    font[head + 19] = 16;
  }
  int huge = LoadFontData(font.data(), unsigned(font.size()));
  ASSERT_EQ(huge, 2);
  QuorFace *face = GetFace(huge);
  EXPECT_GT(face->GetQuickWidths(23)['W'], 1000);  // measured: advances need no bitmap
  EXPECT_EQ(face->GetPixHeight(23), 0);             // the samples are not rendered
  QuorText text;
  text.SetFontID(huge);
  text.SetFontSize(23);
  text.SetString("W");
  UseSurface(64, 64, kWhite);
  text.DrawRun(0, 1, 0, 0, 0, 60);
  EXPECT_EQ(CountDiffering(Snapshot(surface), kWhite), 0);
  EXPECT_EQ(face->GetGlyph(23, 'W'), nullptr);
}

TEST_F(TextDraw, TabsAdvanceFromTheRunsTabOrigin) {
  QuorText text;
  text.SetString("a\tb");
  text.AddTabStop(50);
  const int a = GetFace(oblique)->GetQuickWidths(16)['a'], lh = text.GetLineHeight();
  UseSurface(120, 30, kWhite);
  text.DrawRun(0, 3, 10, 10, 0, lh);
  Pixels tabbed = Snapshot(surface);
  UseSurface(120, 30, kWhite);
  QuorText parts;
  parts.SetString("ab");
  parts.DrawRun(0, 1, 0, 10, 0, lh);
  parts.DrawRun(1, 1, 0, 60, 0, lh);  // the stop at 50 from the origin at 10
  ExpectSurface(tabbed, "tab");
  (void)a;
}

}  // namespace
