// quorfont_text.h: QuorText, the framework's drawable text. A QuorString with
// a font, a size, colours, alignment, tab stops and optional per-byte
// attributes (rich text), which measures itself with the font engine's
// metrics, splits itself into lines for a width and draws itself glyph by
// glyph onto the current surface, blending FreeType's coverage into the
// pixels. UTF-8 text is measured and drawn by code point. Bytes that decode
// to nothing (a NUL, a stray continuation byte, an overlong form), as a file
// name or a file's text may hold, are measured, split and drawn as U+FFFD,
// the replacement character: nothing read from outside ends the program.
//
// Window titles and the tooltip are QuorTexts; an input box edits the string
// and keeps the attributes of rich text in step with InsertAttrs and
// DeleteAttrs.
#pragma once

#include <cstdint>

#include "quor.h"
#include "quorarray.h"
#include "quorstring.h"

class QuorFace;

// The base style: font index, pixel size and colour. A new style takes the
// framework's default font (index 0) and text size (16) and black.
class QuorTextStyle {
 public:
  QuorTextStyle();
  virtual ~QuorTextStyle() = default;
  // Called after SetFontID, SetFontSize and SetColour.
  virtual void TextChanged() {}

  void SetFontID(int id);
  // Sizes above 512 are stored as 512, and negative ones as 0.
  void SetFontSize(int size);
  void SetColour(QuorColor colour);
  int GetFontID() const { return fontID; }
  int GetFontSize() const { return fontSize; }
  QuorColor GetColour() const { return colour; }

 protected:
  int fontID;
  int fontSize;
  QuorColor colour = 0xFF000000;
};

// One line made by CalcLines: its rows relative to the text's top (bottom =
// top + height + 1), its bytes [start, end), its width and height in pixels,
// and whether it ends at a line feed or at the end of the text.
struct QuorTextLine {
  int top = 0;
  int bottom = 0;
  int start = 0;
  int end = 0;
  int width = 0;
  int height = 0;
  bool hard = false;
};

// The style of one byte of rich text.
struct QuorTextAttr {
  int fontID;
  int size;
  QuorColor colour;
  QuorColor background;
};

enum QuorTextAlign : unsigned {
  TEXT_ALIGN_LEFT = 0,
  TEXT_ALIGN_RIGHT = 1,
  TEXT_ALIGN_CENTRE = 2,
};

enum QuorTextVAlign : unsigned {
  TEXT_VALIGN_TOP = 0,
  TEXT_VALIGN_CENTRE = 1,
  TEXT_VALIGN_BOTTOM = 2,
};

class QuorText : public QuorTextStyle {
 public:
  enum : unsigned {
    TEXT_FLAG_BACKGROUND = 1,  // draw the background colour behind characters
    TEXT_FLAG_REPEATTABS = 2,  // the first tab stop repeats
    TEXT_FLAG_UNDERLINE = 4,
    TEXT_FLAG_RICH = 8,        // one attribute record per byte
  };

  QuorText();
  ~QuorText() override = default;
  QuorText(const QuorText &) = delete;
  QuorText &operator=(const QuorText &) = delete;

  // Called after every change of the string; an owner overrides it (a window
  // title redraws its window).
  virtual void StringChanged() {}

  // --- The text ------------------------------------------------------------
  QuorString &GetString() { return text; }
  const QuorString &GetString() const { return text; }
  void SetString(const char *value) { text.SetString(value); }

  // --- Style ---------------------------------------------------------------
  using QuorTextStyle::SetColour;
  using QuorTextStyle::SetFontID;
  using QuorTextStyle::SetFontSize;
  // The background colour; also switches background drawing on.
  void SetBGColour(QuorColor background);
  QuorColor GetBGColour() const { return bgColour; }
  // Rich text: the records of bytes start .. end - 1; a start at the end of the
  // string sets the base style instead (so that text typed there takes it).
  // Without rich text they set the base style.
  void SetFontID(int start, int end, int id);
  void SetFontSize(int start, int end, int size);
  void SetColour(int start, int end, QuorColor value);
  void SetBGColour(int start, int end, QuorColor value);

  // Every setter that changes how the text looks (flags, alignment, alpha,
  // letter spacing, tab stops, colours) calls TextChanged, so that the owner
  // redraws; the selection, which drawing itself sets, does not.
  void SetFlags(unsigned value);
  unsigned GetFlags() const { return flags; }
  void SetBackground(bool on) { SetFlag(TEXT_FLAG_BACKGROUND, on); }
  void SetRepeatingTabs(bool on) { SetFlag(TEXT_FLAG_REPEATTABS, on); }
  void SetUnderline(bool on) { SetFlag(TEXT_FLAG_UNDERLINE, on); }
  bool IsRich() const { return (flags & TEXT_FLAG_RICH) != 0; }
  // Scales every coverage byte; held within 0..1.
  void SetAlpha(double value);
  double GetAlpha() const { return alpha; }
  // Bytes start .. end - 1 are drawn with text and background colours swapped.
  void SetSelection(int start, int end) {
    selStart = start;
    selEnd = end;
  }
  int GetSelectionStart() const { return selStart; }
  int GetSelectionEnd() const { return selEnd; }
  void SetAlignment(QuorTextAlign horizontal);
  void SetVAlignment(QuorTextVAlign vertical);
  unsigned GetAlignment() const { return hAlign; }
  unsigned GetVAlignment() const { return vAlign; }
  // Pixels added after every character (held within the 16-bit range).
  void SetLetterSpacing(int pixels);
  int GetLetterSpacing() const { return spacing; }

  // --- Tab stops: pixel positions, ascending --------------------------------
  void AddTabStop(int x);
  void ClearTabStops();
  int GetNumTabStops() const { return numTabs; }
  // Pixels from x to the next tab stop after it; 0 when there is none.
  int GetTabWidth(int x) const;

  // --- Rich text -------------------------------------------------------------
  // One record per byte, each the base style; then StringChanged.
  void EnableRich();
  // count records at pos, copying the record before pos (the base style at 0
  // and at the end). A pos past the records is fatal.
  void InsertAttrs(int pos, int count);
  // A range reaching past the records is fatal.
  void DeleteAttrs(int pos, int count);
  int GetNumAttrs() const { return numAttrs; }
  // The record of a byte: its own in rich text, else the base style.
  QuorTextAttr GetAttr(int pos) const;

  // --- Measuring ---------------------------------------------------------------
  // The face's line height at the text's size.
  int GetLineHeight() const;
  int GetAscent() const;
  int GetDescent() const;
  // Width of len bytes from start (advances, plus the letter spacing after
  // every character but a tab) and their height: the line height, or in rich
  // text the largest among the run's styles.
  void GetWidth(int start, int len, int &width, int &height);
  int GetWidth();
  // How many bytes from start fit in maxwidth (letter spacing not counted),
  // stopping at a line feed; width gets the width they take.
  int CalcFit(int start, int len, int maxwidth, int &width);

  // --- Lines ---------------------------------------------------------------------
  // Splits the text into lines no wider than width where it can (after the
  // last blank, or inside a word longer than the width), and at line feeds.
  // Returns the widest fit found.
  int CalcLines(int width);
  // CalcLines, then the total height.
  int CalcHeight(int width);
  int GetNumLines() const { return numLines; }
  // Line index (0 .. GetNumLines() - 1) of the last CalcLines; another index is fatal.
  const QuorTextLine *GetLine(int index);
  // The sum of the line heights plus 2 per line.
  int GetTotalHeight() const { return totalHeight; }
  // The line holding a byte offset; the split list must be up to date.
  int GetLineNum(int offset);
  // The line at a y relative to the text's top.
  int GetLineNumPix(int y);

  // --- Drawing onto the current surface, within the current clip ---------------
  // The whole text aligned in the box (x, y, w, h).
  void Draw(int x, int y, int w, int h);
  // The same in one colour, without background, selection or listener.
  void DrawColour(int x, int y, int w, int h, QuorColor value);
  // len bytes from start at pen position x on a line whose top is y; tabs
  // count from tabx. Every character of the run stands on one baseline, as
  // far above the line's bottom as the deepest descent among the run's
  // styles (in plain text, its one style's). In rich text, letters of several
  // sizes on one line so sit on one line, as a reader expects, instead of
  // each style standing on its own descent and the line's baseline jumping
  // between them.
  void DrawRun(int start, int len, int tabx, int x, int y, int lineheight);
  void DrawRunColour(int start, int len, int tabx, int x, int y, int lineheight, QuorColor value);
  // Blends a width x rows coverage bitmap in a colour with its top-left pixel
  // at (x, y), scaled by the alpha; underlined below its last row when
  // underlining is on.
  void DrawGlyph(const unsigned char *bitmap, int x, int y, int width, int rows, QuorColor value);

 private:
  // The string, handing its changes to the text's StringChanged.
  class TextString : public QuorString {
   public:
    explicit TextString(QuorText *owner) : owner(owner) {}
    void StringChanged() override { owner->StringChanged(); }

   private:
    QuorText *owner;
  };
  struct Measure;

  void SetFlag(unsigned flag, bool on) { SetFlags(on ? (flags | flag) : (flags & ~flag)); }
  QuorTextAttr BaseAttr() const { return {fontID, fontSize, colour, bgColour}; }
  // The code point at pos and its byte count; bytes that decode to 0 read as
  // U+FFFD. A pos outside the string is fatal.
  unsigned ReadChar(int pos, int &bytes) const;
  static constexpr unsigned kReplacementCharacter = 0xFFFD;
  int TabAdvance(int64_t x, Measure &measure) const;
  // The records start .. end - 1 that exist, through a setter.
  template <typename Setter>
  void SetRange(int start, int end, Setter set);
  QuorTextLine *LineSlot(int index);
  int AlignedX(int x, int w, int width) const;
  void DrawGlyphRows(const unsigned char *coverage, int pitch, int x, int y, int width, int rows,
                     QuorColor value);
  void Run(int start, int len, int tabx, int x, int y, int lineheight, bool forced, QuorColor forcedColour);

  TextString text;
  ObjectArray<QuorTextLine> lines;
  SmallArray<int> tabStops;
  int numTabs = 0;
  int numLines = 0;
  int totalHeight = 0;
  QuorColor bgColour = 0xFFFFFFFF;
  double alpha = 1.0;
  int selStart = 0;
  int selEnd = 0;
  unsigned hAlign : 3;
  unsigned vAlign : 3;
  int16_t spacing = 0;
  int numAttrs = 0;
  Array<QuorTextAttr> attrs;
  unsigned flags : 4;
};
