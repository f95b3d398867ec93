// A sample sheet of what text drawing does, written as text_sample.png into the
// test build folder for a person to look at: sizes from 9 to 40 through both
// the glyph cache and FreeType, the three alignments, a selection, rich text,
// a tab table, wrapped lines, UTF-8, underline and alpha.
#include <gtest/gtest.h>

#include "font_fixture.h"
#include "quorfont_text.h"

namespace {

constexpr QuorColor kWhite = 0xFFFFFFFF;
constexpr QuorColor kBlack = 0xFF000000;
constexpr QuorColor kGuide = 0xFFB0C4DE;

class TextSample : public FontTest {};

TEST_F(TextSample, SheetIsWrittenForALook) {
  UseSurface(640, 560, kWhite);
  int y = 4;

  // Sizes: below 24 from the glyph cache (drawn twice: the second time from
  // the cache), from 24 through FreeType.
  for (int size : {9, 12, 16, 23, 24, 40}) {
    QuorText text;
    text.SetFontID(size % 2 ? oblique : bold);
    text.SetFontSize(size);
    QuorString &s = text.GetString();
    s.Format("%d px: The quick brown fox jumps over the lazy dog", size);
    text.Draw(4, y, 632, 0);
    text.Draw(4, y, 632, 0);
    y += text.GetLineHeight() + 4;
  }

  // Alignment in a box, with the box drawn as a guide.
  for (QuorTextAlign align : {TEXT_ALIGN_LEFT, TEXT_ALIGN_CENTRE, TEXT_ALIGN_RIGHT}) {
    Quor::DrawBox(4, y, 304, y + 24, kWhite, kGuide, 1.0);
    QuorText text;
    text.SetFontSize(14);
    text.SetString(align == TEXT_ALIGN_LEFT ? "left" : align == TEXT_ALIGN_CENTRE ? "centre" : "right");
    text.SetAlignment(align);
    text.SetVAlignment(TEXT_VALIGN_CENTRE);
    text.Draw(4, y, 300, 24);
    y += 28;
  }

  // A selection with the background on, underline, and half alpha.
  {
    QuorText text;
    text.SetFontSize(16);
    text.SetString("A selection drawn inverted in the middle");
    text.SetBGColour(0xFFFFF8DC);
    text.SetSelection(2, 11);
    text.Draw(320, y - 84, 300, 0);
    QuorText under;
    under.SetFontSize(16);
    under.SetFontID(bold);
    under.SetString("Underlined, and blue");
    under.SetColour(0xFF1040C0);
    under.SetUnderline(true);
    under.Draw(320, y - 60, 300, 0);
    QuorText faint;
    faint.SetFontSize(16);
    faint.SetString("Half alpha text");
    faint.SetAlpha(0.5);
    faint.Draw(320, y - 36, 300, 0);
  }

  // Rich text: sizes, fonts and colours per byte on one baseline.
  {
    QuorText text;
    text.SetFontSize(16);
    text.SetString("Rich text: red BOLD big small green");
    text.EnableRich();
    text.SetColour(11, 14, 0xFFD02020);
    text.SetFontID(15, 19, bold);
    text.SetFontSize(20, 23, 30);
    text.SetFontSize(24, 29, 10);
    text.SetColour(30, 35, 0xFF208020);
    text.SetBGColour(30, 35, 0xFFE0FFE0);
    text.SetBackground(true);
    int width, height;
    text.GetWidth(0, int(text.GetString().GetLen()), width, height);
    text.DrawRun(0, int(text.GetString().GetLen()), 4, 4, y, height);
    y += height + 6;
  }

  // A tab table with listed stops, and one with repeating stops.
  {
    QuorText table;
    table.SetFontSize(13);
    table.SetString("Name\tSize\tColour\nQuor\t16\tblack\nVera Mono\t9\tgrey");
    table.AddTabStop(120);
    table.AddTabStop(200);
    table.CalcLines(600);
    for (int stop : {120, 200}) Quor::DrawLine(4 + stop, y, 4 + stop, y + table.GetTotalHeight(), kGuide);
    table.Draw(4, y, 600, 0);
    y += table.GetTotalHeight() + 6;
    QuorText repeat;
    repeat.SetFontSize(13);
    repeat.SetString("a\tb\tc\td\te (stops every 40 px)");
    repeat.AddTabStop(40);
    repeat.SetRepeatingTabs(true);
    repeat.Draw(4, y, 600, 0);
    y += repeat.GetLineHeight() + 8;
  }

  // Wrapped and centred lines, and UTF-8.
  {
    QuorText para;
    para.SetFontSize(12);
    para.SetFontID(bold);
    para.SetString(
        "A paragraph split for a width of 300 pixels: lines break after the last blank that fits, "
        "and a word longer than the width, such as Donaudampfschifffahrtsgesellschaftskapitaen, is "
        "broken inside.\nA line feed ends a line.");
    para.GetString().SetEncoding(ENCODING_UTF8);
    para.SetAlignment(TEXT_ALIGN_CENTRE);
    para.CalcLines(300);
    Quor::DrawBox(4, y, 304, y + para.GetTotalHeight(), kWhite, kGuide, 1.0);
    para.Draw(4, y, 300, 0);
    QuorText utf8;
    utf8.SetFontSize(20);
    utf8.SetString("Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9t\xC3\xA9 \xC3\xB1 \xC2\xA9 \xC2\xBD");
    utf8.GetString().SetEncoding(ENCODING_UTF8);
    utf8.Draw(320, y, 300, 0);
    y += para.GetTotalHeight() + 6;
  }
  EXPECT_LT(y, 560);

  std::string path = SavePng("text_sample.png");
  SavePngZoomed("text_sample_small_sizes.png", 0, 0, 220, 60, 4);
  std::cout << "sample written to " << path << "\n";
  EXPECT_NE(*surface.GetRawPtr(5, 8), 0u);
  (void)kBlack;
}

}  // namespace
