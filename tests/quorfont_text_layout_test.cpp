// QuorText measuring and line splitting: advances, letter spacing, tab stops,
// CalcFit, CalcLines and the split list's lookups, rich text attributes and
// UTF-8. The fonts are monospaced, so widths count characters: every ASCII
// character advances by the same `advance` at one size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatal.h"
#include "font_fixture.h"
#include "quorfont_text.h"

namespace {

class TextLayout : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    advance = GetFace(oblique)->GetQuickWidths(16)['a'];
    lineHeight = GetFace(oblique)->GetPixHeight(16);
    ASSERT_GT(advance, 0);
    ASSERT_EQ(GetFace(oblique)->GetQuickWidths(16)[' '], advance);
  }

  // A text of the default font (oblique) and size (16).
  static void Set(QuorText &text, const char *value) { text.SetString(value); }

  int advance = 0;
  int lineHeight = 0;
};

TEST_F(TextLayout, StyleDefaultsAndSizeLimits) {
  QuorText text;
  EXPECT_EQ(text.GetFontID(), 0);
  EXPECT_EQ(text.GetFontSize(), 16);
  EXPECT_EQ(text.GetColour(), 0xFF000000u);
  EXPECT_EQ(text.GetBGColour(), 0xFFFFFFFFu);
  EXPECT_EQ(text.GetFlags(), 0u);
  text.SetFontSize(600);
  EXPECT_EQ(text.GetFontSize(), 512);
  text.SetFontSize(-3);
  EXPECT_EQ(text.GetFontSize(), 0);
  text.SetBGColour(0xFF112233);
  EXPECT_EQ(text.GetFlags(), unsigned(QuorText::TEXT_FLAG_BACKGROUND));
  text.SetLetterSpacing(100000);
  EXPECT_EQ(text.GetLetterSpacing(), 32767);
  text.SetAlpha(1.5);
  EXPECT_EQ(text.GetAlpha(), 1.0);
}

TEST_F(TextLayout, HooksReportStyleAndStringChanges) {
  struct Counting : QuorText {
    int texts = 0, strings = 0;
    void TextChanged() override { texts++; }
    void StringChanged() override { strings++; }
  } text;
  text.SetColour(0xFF123456);
  text.SetFontSize(12);
  text.SetFontID(bold);
  EXPECT_EQ(text.texts, 3);
  text.SetString("abc");
  text.GetString().Append("d");
  text.SetString("abcd");  // unchanged: no notice
  EXPECT_EQ(text.strings, 2);
  text.EnableRich();
  EXPECT_EQ(text.strings, 3);
}

TEST_F(TextLayout, WidthsAddLetterSpacingButFitsDoNot) {
  QuorText text;
  Set(text, "abcd");
  EXPECT_EQ(text.GetWidth(), 4 * advance);
  int width, height;
  text.GetWidth(1, 2, width, height);
  EXPECT_EQ(width, 2 * advance);
  EXPECT_EQ(height, lineHeight);
  EXPECT_EQ(text.GetLineHeight(), lineHeight);
  EXPECT_EQ(text.GetAscent() + text.GetDescent(), lineHeight);

  text.SetLetterSpacing(3);
  EXPECT_EQ(text.GetWidth(), 4 * advance + 12);
  int fit;
  EXPECT_EQ(text.CalcFit(0, 4, 4 * advance, fit), 4);
  EXPECT_EQ(fit, 4 * advance);
  EXPECT_EQ(text.CalcFit(0, 4, 4 * advance - 1, fit), 3);
  EXPECT_EQ(fit, 3 * advance);
  // Split for its own width without spacing, the line draws wider than that.
  EXPECT_EQ(text.CalcLines(4 * advance), 4 * advance);
  ASSERT_EQ(text.GetNumLines(), 1);
  EXPECT_EQ(text.GetLine(0)->width, 4 * advance + 12);

  text.SetFontSize(0);
  EXPECT_EQ(text.GetWidth(), 12);  // no advances at size 0, only the spacing
  EXPECT_EQ(text.GetLineHeight(), 0);
}

TEST_F(TextLayout, CalcFitStopsAtALineFeed) {
  QuorText text;
  Set(text, "ab\ncd");
  int fit;
  EXPECT_EQ(text.CalcFit(0, 5, 1000, fit), 2);
  EXPECT_EQ(fit, 2 * advance);
  EXPECT_EQ(text.CalcFit(2, 3, 1000, fit), 0);
  EXPECT_EQ(text.CalcFit(3, 2, 0, fit), 0);
  EXPECT_EQ(fit, 0);
}

TEST_F(TextLayout, TabStopsListedAndRepeating) {
  QuorText text;
  EXPECT_EQ(text.GetTabWidth(10), 0);
  text.AddTabStop(50);
  text.AddTabStop(120);
  struct Case {
    int x, width;
  } listed[] = {{-10, 60}, {0, 50}, {10, 40}, {50, 70}, {119, 1}, {120, 0}, {130, 0}};
  for (const Case &c : listed) EXPECT_EQ(text.GetTabWidth(c.x), c.width) << c.x;

  text.ClearTabStops();
  text.AddTabStop(40);
  text.SetRepeatingTabs(true);
  Case repeating[] = {{0, 40}, {39, 1}, {40, 40}, {41, 39}, {80, 40}, {-1, 1}, {-40, 40}, {-41, 1}};
  for (const Case &c : repeating) EXPECT_EQ(text.GetTabWidth(c.x), c.width) << c.x;
}

TEST_F(TextLayout, ATabAdvancesToTheNextStopOrByABlank) {
  QuorText text;
  Set(text, "a\tb");
  EXPECT_EQ(text.GetWidth(), 3 * advance);  // no stops: a tab is a blank wide
  text.AddTabStop(100);
  EXPECT_EQ(text.GetWidth(), 100 + advance);
  text.SetLetterSpacing(2);
  EXPECT_EQ(text.GetWidth(), 100 + advance + 2);  // no spacing after the tab
  int fit;
  EXPECT_EQ(text.CalcFit(0, 3, 100, fit), 2);
  EXPECT_EQ(fit, 100);
}

// Lines as start, end and hard end.
struct Split {
  int start, end;
  bool hard;
  bool operator==(const Split &o) const { return start == o.start && end == o.end && hard == o.hard; }
};

void PrintTo(const Split &s, std::ostream *out) { *out << "[" << s.start << "," << s.end << (s.hard ? " hard]" : "]"); }

std::vector<Split> Lines(QuorText &text) {
  std::vector<Split> lines;
  for (int i = 0; i < text.GetNumLines(); i++) {
    const QuorTextLine *line = text.GetLine(i);
    lines.push_back({line->start, line->end, line->hard});
  }
  return lines;
}

TEST_F(TextLayout, CalcLinesBreaksAfterBlanksInsideLongWordsAndAtLineFeeds) {
  struct Case {
    const char *text;
    int widthInChars;
    std::vector<Split> lines;
  } cases[] = {
      {"one two", 6, {{0, 4, false}, {4, 7, true}}},  // the blank stays on line 0
      {"one two", 7, {{0, 7, true}}},
      {"abcdefghij", 4, {{0, 4, false}, {4, 8, false}, {8, 10, true}}},
      {"ab\n", 10, {{0, 2, true}}},  // no empty line after a final line feed
      {"a\n\nb", 10, {{0, 1, true}, {2, 2, true}, {3, 4, true}}},
      {"\nx", 10, {{0, 0, true}, {1, 2, true}}},
      {"one two three", 9, {{0, 8, false}, {8, 13, true}}},
      {"ab cd\nef", 3, {{0, 3, false}, {3, 5, true}, {6, 8, true}}},
      {"ab cd", 0, {{0, 5, true}}},  // not even one character fits: the rest is one line
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.widthInChars));
    QuorText text;
    Set(text, c.text);
    text.CalcLines(c.widthInChars * advance);
    EXPECT_EQ(Lines(text), c.lines);
    int top = 0;
    for (int i = 0; i < text.GetNumLines(); i++) {
      const QuorTextLine *line = text.GetLine(i);
      EXPECT_EQ(line->top, top);
      EXPECT_EQ(line->height, lineHeight);  // empty lines too: the line feed's height
      EXPECT_EQ(line->bottom, top + lineHeight + 1);
      EXPECT_EQ(line->width, (line->end - line->start) * advance);
      top += lineHeight + 2;
    }
    EXPECT_EQ(text.GetTotalHeight(), top);
  }
}

TEST_F(TextLayout, CalcLinesOfNothingIsOneEmptyLine) {
  QuorText text;
  EXPECT_EQ(text.CalcLines(100), 0);
  EXPECT_EQ(Lines(text), (std::vector<Split>{{0, 0, true}}));
  EXPECT_EQ(text.GetTotalHeight(), lineHeight + 2);
  EXPECT_EQ(text.CalcHeight(5), lineHeight + 2);
  EXPECT_FATAL(text.GetLine(1), "Line index out of range!");
}

TEST_F(TextLayout, CalcLinesReturnsTheWidestFit) {
  QuorText text;
  Set(text, "abc defgh ij");
  EXPECT_EQ(text.CalcLines(6 * advance), 6 * advance);  // "abc de" fitted before the break moved back
  Set(text, "a\nbcd\nef");
  EXPECT_EQ(text.CalcLines(100 * advance), 3 * advance);
  EXPECT_EQ(text.GetNumLines(), 3);
}

TEST_F(TextLayout, ManyLinesGrowTheSplitList) {
  QuorText text;
  std::string many;
  for (int i = 0; i < 100; i++) many += "line\n";
  Set(text, many.c_str());
  text.CalcLines(1000);
  ASSERT_EQ(text.GetNumLines(), 100);
  EXPECT_EQ(text.GetLine(99)->start, 495);
  EXPECT_EQ(text.GetLine(99)->top, 99 * (lineHeight + 2));
  EXPECT_EQ(text.GetLineNum(497), 99);
}

TEST_F(TextLayout, LineNumbersOfOffsetsAndRows) {
  QuorText text;
  Set(text, "one two\nab");
  text.CalcLines(6 * advance);  // "one ", "two", "ab"
  ASSERT_EQ(Lines(text), (std::vector<Split>{{0, 4, false}, {4, 7, true}, {8, 10, true}}));
  struct Case {
    int offset, line;
  } offsets[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 2}, {50, 2}, {-1, 0}};
  for (const Case &c : offsets) EXPECT_EQ(text.GetLineNum(c.offset), c.line) << c.offset;

  int step = lineHeight + 2;
  Case rows[] = {{-5, 0}, {0, 0}, {step - 1, 0}, {step, 1}, {2 * step + 1, 2}, {3 * step, 2}, {1000, 2}};
  for (const Case &c : rows) EXPECT_EQ(text.GetLineNumPix(c.offset), c.line) << c.offset;

  Set(text, "one");
  text.CalcLines(100);
  EXPECT_EQ(text.GetLineNum(2), 0);
  EXPECT_EQ(text.GetLineNumPix(30), 0);
}

TEST_F(TextLayout, AStaleSplitListIsFatal) {
  QuorText text;
  Set(text, "one two\nab");
  text.CalcLines(6 * advance);
  text.GetString().Append(" and more");
  EXPECT_FATAL(text.GetLineNum(2), "Split list is NOT up to date!");
  text.GetString().SetString("one two\nab\n");  // a final line feed may follow the last line
  EXPECT_EQ(text.GetLineNum(9), 2);
}

TEST_F(TextLayout, ReadingPastTheEndIsFatal) {
  QuorText text;
  Set(text, "abc");
  int width, height;
  EXPECT_FATAL(text.GetWidth(1, 3, width, height), "reading past end of string!");
  text.CalcLines(1000);
  Set(text, "a");  // the split list now reaches past the string
  UseSurface(100, 40, 0xFFFFFFFF);
  Quor::ResetClip();
  EXPECT_FATAL(text.DrawRun(0, 3, 0, 0, 0, 20), "reading past end of string!");
}

// Bytes that decode to 0 (a NUL, a stray continuation byte, an overlong
// form) come from file names and files: they are measured, split and drawn
// as U+FFFD, never the end of the program.
TEST_F(TextLayout, BytesDecodingToNothingAreTheReplacementCharacter) {
  struct Case {
    const char *what;
    std::string bytes;
    QuorEncoding encoding;
    std::string same;  // the text with U+FFFD in their place, as UTF-8
  } cases[] = {
      {"two stray continuation bytes", "a\x80\x80" "b", ENCODING_UTF8, "a\xEF\xBF\xBD" "b"},
      {"a lone continuation byte at the end", "ab\x80", ENCODING_UTF8, "ab\xEF\xBF\xBD"},
      {"an overlong NUL", "\xC0\x80" "a", ENCODING_UTF8, "\xEF\xBF\xBD" "a"},
      {"a NUL byte in UTF-8", std::string("a\0b", 3), ENCODING_UTF8, "a\xEF\xBF\xBD" "b"},
      {"a NUL byte in 8-bit text", std::string("a\0b", 3), ENCODING_8BIT, "a\xEF\xBF\xBD" "b"},
  };
  UseSurface(200, 60, 0xFFFFFFFF);
  Quor::ResetClip();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QuorText stray, replaced;
    stray.GetString().SetString(c.bytes.data(), unsigned(c.bytes.size()));
    stray.GetString().SetEncoding(c.encoding);
    replaced.SetString(c.same.c_str());
    replaced.GetString().SetEncoding(ENCODING_UTF8);
    EXPECT_EQ(stray.GetWidth(), replaced.GetWidth());
    int fit = 0;
    EXPECT_GT(stray.CalcFit(0, int(c.bytes.size()), 1000, fit), 0);
    EXPECT_EQ(fit, replaced.GetWidth());
    EXPECT_EQ(stray.CalcLines(advance), replaced.CalcLines(advance));
    EXPECT_EQ(stray.GetNumLines(), replaced.GetNumLines());
    stray.Draw(0, 0, 200, 60);
    stray.DrawColour(0, 0, 200, 60, 0xFF000000);
  }
}

TEST_F(TextLayout, Utf8IsMeasuredByCodePoint) {
  // "é€a": 2 + 3 + 1 bytes, three characters; Vera has the first two.
  const char *bytes = "\xC3\xA9\xE2\x82\xAC" "a";
  QuorText utf8;
  utf8.SetString(bytes);
  utf8.GetString().SetEncoding(ENCODING_UTF8);
  QuorFace *face = GetFace(oblique);
  Quor::SelectFace(face, 16);
  int eacute = face->GetCharWidth(0xE9), euro = face->GetCharWidth(0x20AC);
  ASSERT_GT(eacute, 0);
  ASSERT_GT(euro, 0);
  EXPECT_EQ(utf8.GetWidth(), eacute + euro + advance);
  int fit;
  EXPECT_EQ(utf8.CalcFit(0, 6, eacute + euro, fit), 5);  // whole characters only
  EXPECT_EQ(fit, eacute + euro);
  EXPECT_EQ(utf8.CalcFit(0, 6, eacute + euro - 1, fit), 2);
  utf8.CalcLines(eacute + euro);
  EXPECT_EQ(Lines(utf8), (std::vector<Split>{{0, 5, false}, {5, 6, true}}));

  // The same bytes as 8-bit text are six characters: Ã © â, then three more.
  QuorText latin;
  latin.SetString(bytes);
  int expected = 0;
  for (const char *p = bytes; *p; p++) {
    unsigned code = (unsigned char)*p;
    expected += code < 128 ? advance : face->GetCharWidth(code);
    Quor::SelectFace(face, 16);
  }
  EXPECT_EQ(latin.GetWidth(), expected);

  // A character without a glyph advances nothing.
  QuorText cjk;
  cjk.SetString("a\xE4\xB8\xAD" "b");
  cjk.GetString().SetEncoding(ENCODING_UTF8);
  EXPECT_EQ(cjk.GetWidth(), 2 * advance);
}

TEST_F(TextLayout, RichTextKeepsARecordPerByte) {
  QuorText text;
  Set(text, "abcdef");
  text.SetColour(0xFF0000FF);
  text.EnableRich();
  ASSERT_EQ(text.GetNumAttrs(), 6);
  EXPECT_EQ(text.GetAttr(3).colour, 0xFF0000FFu);
  text.SetFontSize(2, 4, 30);
  text.SetColour(3, 100, 0xFF00FF00);  // ends past the records: only those that exist
  EXPECT_EQ(text.GetAttr(1).size, 16);
  EXPECT_EQ(text.GetAttr(2).size, 30);
  EXPECT_EQ(text.GetAttr(4).size, 16);
  EXPECT_EQ(text.GetAttr(5).colour, 0xFF00FF00u);
  EXPECT_EQ(text.GetAttr(2).colour, 0xFF0000FFu);

  // The height of a run is its tallest style; widths follow each byte's size.
  int width, height;
  text.GetWidth(0, 6, width, height);
  QuorFace *face = GetFace(oblique);
  EXPECT_EQ(height, face->GetPixHeight(30));
  Quor::SelectFace(face, 30);
  int wide = face->GetCharWidth('c');
  EXPECT_EQ(width, 4 * advance + 2 * wide);
  text.GetWidth(4, 2, width, height);
  EXPECT_EQ(height, lineHeight);

  // A start at the end of the string sets the base style, which text typed
  // there takes.
  text.SetColour(6, 6, 0xFFABCDEF);
  EXPECT_EQ(text.GetColour(), 0xFFABCDEFu);
  text.GetString().Append("gh");
  text.InsertAttrs(6, 2);
  EXPECT_EQ(text.GetAttr(7).colour, 0xFFABCDEFu);
  text.InsertAttrs(3, 1);  // copies the record before
  EXPECT_EQ(text.GetAttr(3).size, 30);
  EXPECT_EQ(text.GetAttr(3).colour, 0xFF0000FFu);
  text.InsertAttrs(0, 1);  // the base style at the start
  EXPECT_EQ(text.GetAttr(0).colour, 0xFFABCDEFu);
  EXPECT_EQ(text.GetNumAttrs(), 10);
  text.DeleteAttrs(0, 2);
  EXPECT_EQ(text.GetNumAttrs(), 8);
  EXPECT_EQ(text.GetAttr(1).size, 30);
  EXPECT_FATAL(text.InsertAttrs(9, 1), "Cannot insert past end of string");
  EXPECT_FATAL(text.DeleteAttrs(7, 2), "Cannot delete negative range");
}

TEST_F(TextLayout, AnEmptyRichLineTakesTheHeightOfTheLineFeedBeforeIt) {
  QuorText text;
  Set(text, "a\n\nb");
  text.EnableRich();
  text.SetFontSize(1, 2, 30);  // the first line feed
  text.CalcLines(1000);
  ASSERT_EQ(text.GetNumLines(), 3);
  EXPECT_EQ(text.GetLine(1)->height, GetFace(oblique)->GetPixHeight(30));
}

}  // namespace
