// QuorText's style, attributes and tab stops, and its measuring: advances,
// widths of runs and how much of a run fits a width.
#include <algorithm>

#include "quorfont_text.h"
#include "quorfont_text_measure.h"

// --- Style ---------------------------------------------------------------------------

namespace {

// A face keeps its metrics in arrays of kMaxSize + 1 entries indexed by size, so a stored size
// must stay within 0..512.
int ClampSize(int size) { return std::min(std::max(size, 0), QuorFace::kMaxSize); }

}  // namespace

QuorTextStyle::QuorTextStyle() : fontID(Quor::GetDefaultFontID()), fontSize(Quor::GetDefaultTextSize()) {}

void QuorTextStyle::SetFontID(int id) {
  fontID = id;
  TextChanged();
}

void QuorTextStyle::SetFontSize(int size) {
  fontSize = ClampSize(size);
  TextChanged();
}

void QuorTextStyle::SetColour(QuorColor value) {
  colour = value;
  TextChanged();
}

// The bit-fields get their first values here, since the class gives them no initialisers; text
// takes this object as the owner that hears of its changes.
QuorText::QuorText() : text(this), hAlign(TEXT_ALIGN_LEFT), vAlign(TEXT_VALIGN_TOP), flags(0) {
  tabStops.Init(0, 4);
}

void QuorText::SetBGColour(QuorColor background) {
  // The flag is tested too: bgColour starts as 0xFFFFFFFF, so a first call with that colour must
  // still switch the background on.
  if (background == bgColour && (flags & TEXT_FLAG_BACKGROUND)) return;
  bgColour = background;
  flags |= TEXT_FLAG_BACKGROUND;
  TextChanged();
}

void QuorText::SetFlags(unsigned value) {
  // The field has 4 bits, so higher bits are cut before comparing; with them a value would never
  // equal the stored flags.
  if ((value & 15) == flags) return;
  flags = value & 15;
  TextChanged();
}

void QuorText::SetAlignment(QuorTextAlign horizontal) {
  if ((horizontal & 7) == hAlign) return;
  hAlign = horizontal & 7;
  TextChanged();
}

void QuorText::SetVAlignment(QuorTextVAlign vertical) {
  if ((vertical & 7) == vAlign) return;
  vAlign = vertical & 7;
  TextChanged();
}

void QuorText::SetAlpha(double value) {
  double held = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
  if (held == alpha) return;
  alpha = held;
  TextChanged();
}

void QuorText::SetLetterSpacing(int pixels) {
  // Clamped before narrowing: 40000 is held at 32767, where a bare cast would wrap to -25536.
  int16_t held = int16_t(std::min(std::max(pixels, -32768), 32767));
  if (held == spacing) return;
  spacing = held;
  TextChanged();
}

template <typename Setter>
void QuorText::SetRange(int start, int end, Setter set) {
  // The base style is copied into a record, changed by the same setter that serves the per-byte
  // records, and copied back, so TextChanged runs once however many fields there are. This path
  // stores a background colour without raising TEXT_FLAG_BACKGROUND.
  if (!IsRich() || start == int(text.GetLen())) {
    QuorTextAttr base = BaseAttr();
    set(base);
    fontID = base.fontID;
    fontSize = base.size;
    colour = base.colour;
    bgColour = base.background;
    TextChanged();
    return;
  }
  QuorTextAttr *records = attrs.GetData();
  // Clips the range to the records that exist: -3..9 over 4 records changes 0..3, and a reversed
  // range changes none.
  for (int pos = std::max(start, 0); pos < std::min(end, numAttrs); pos++) set(records[pos]);
  TextChanged();
}

void QuorText::SetFontID(int start, int end, int id) {
  SetRange(start, end, [id](QuorTextAttr &attr) { attr.fontID = id; });
}

void QuorText::SetFontSize(int start, int end, int size) {
  int clamped = ClampSize(size);
  SetRange(start, end, [clamped](QuorTextAttr &attr) { attr.size = clamped; });
}

void QuorText::SetColour(int start, int end, QuorColor value) {
  SetRange(start, end, [value](QuorTextAttr &attr) { attr.colour = value; });
}

void QuorText::SetBGColour(int start, int end, QuorColor value) {
  SetRange(start, end, [value](QuorTextAttr &attr) { attr.background = value; });
}

// --- Rich text -----------------------------------------------------------------------

void QuorText::EnableRich() {
  flags |= TEXT_FLAG_RICH;
  numAttrs = int(text.GetLen());
  // One entry more than the bytes, so that an empty text still asks for one.
  attrs.Init(uint32_t(numAttrs) + 1, -1);
  QuorTextAttr base = BaseAttr();
  for (int i = 0; i < numAttrs; i++) attrs.SetEntry(uint32_t(i), base);
  StringChanged();
}

void QuorText::InsertAttrs(int pos, int count) {
  Quor::Assert(pos >= 0 && pos <= numAttrs, "Cannot insert past end of string");
  if (count <= 0) return;
  // Taken by value before the insertion shifts the records. With 5 records, pos 3 copies record 2,
  // while pos 5 takes the base style, which is what SetRange changes for a start at the end of the
  // string.
  QuorTextAttr copied = (pos == 0 || pos == numAttrs) ? BaseAttr() : attrs.GetEntry(uint32_t(pos - 1));
  attrs.SetGrow(true);
  attrs.InsertEntry(uint32_t(numAttrs), uint32_t(pos), uint32_t(count));
  for (int i = 0; i < count; i++) attrs.SetEntry(uint32_t(pos + i), copied);
  numAttrs += count;
}

void QuorText::DeleteAttrs(int pos, int count) {
  // The sum is made in 64 bits, so a huge count cannot overflow and slip past the test.
  Quor::Assert(pos >= 0 && count >= 0 && int64_t(pos) + count <= numAttrs, "Cannot delete negative range");
  if (count == 0) return;
  attrs.DeleteEntry(uint32_t(pos), uint32_t(count));
  numAttrs -= count;
}

QuorTextAttr QuorText::GetAttr(int pos) const {
  if (IsRich() && pos >= 0 && pos < numAttrs) return attrs.GetData()[pos];
  return BaseAttr();
}

// --- Tab stops -------------------------------------------------------------------------

void QuorText::AddTabStop(int x) {
  // Stops are kept in call order and GetTabWidth takes the first one beyond x, so callers must add
  // them in ascending order.
  tabStops.SetEntry(uint32_t(numTabs++), x);
  TextChanged();
}

void QuorText::ClearTabStops() {
  if (numTabs == 0) return;
  numTabs = 0;
  TextChanged();
}

int QuorText::GetTabWidth(int x) const {
  if (numTabs == 0) return 0;
  const int *stops = tabStops.GetData();
  if (flags & TEXT_FLAG_REPEATTABS) {
    int64_t step = stops[0];
    if (step <= 0) return 0;  // a stop at or before 0 repeats nowhere
    // The smallest multiple of the step beyond x (floor division for a
    // negative x).
    int64_t multiple = (x >= 0 ? int64_t(x) / step : -((-int64_t(x) + step - 1) / step)) + 1;
    // With a step of 40, x = 40 lies on a stop and moves on to 80, a width of 40; x = -50 has
    // floor -2, so the next stop is -40 and the width 10. Plain division would truncate -50 / 40
    // to -1 and skip that stop.
    return QuorClampToInt(multiple * step - x);
  }
  for (int i = 0; i < numTabs; i++)
    if (stops[i] > x) return QuorClampToInt(int64_t(stops[i]) - x);
  return 0;
}

// --- Measuring ---------------------------------------------------------------------------

unsigned QuorText::ReadChar(int pos, int &bytes) const {
  Quor::Assert(pos >= 0 && unsigned(pos) < text.GetLen(), "reading past end of string!");
  unsigned code = text.GetCodepoint(unsigned(pos), &bytes);
  // A 0 inside the text is a NUL byte, or bytes that decode to nothing (a
  // stray continuation byte, an overlong form): text from a file name or a
  // file may hold them, and they show as the replacement character.
  return code ? code : kReplacementCharacter;
}

int QuorText::TabAdvance(int64_t x, Measure &measure) const {
  // A width of 0 means no stop lies ahead, and the tab then advances like a blank.
  int width = GetTabWidth(QuorClampToInt(x));
  return width ? width : measure.Advance(' ');
}

int QuorText::GetLineHeight() const {
  return fontSize > 0 ? GetFace(fontID)->GetPixHeight(fontSize) : 0;
}

int QuorText::GetAscent() const { return GetFace(fontID)->GetAscent(fontSize); }

int QuorText::GetDescent() const { return GetFace(fontID)->GetDescent(fontSize); }

void QuorText::GetWidth(int start, int len, int &width, int &height) {
  Measure measure(*this);
  int64_t x = 0;
  // Plain text has one height for the whole run, even an empty one; rich text starts from 0 and
  // grows to its tallest style.
  height = measure.rich ? 0 : GetLineHeight();
  int64_t end = int64_t(start) + len;
  for (int64_t pos = start; pos < end;) {
    int bytes;
    unsigned code = ReadChar(int(pos), bytes);
    if (measure.rich) {
      // Moved to this byte before the size and face are read, since each byte may have its own
      // style.
      measure.At(int(pos));
      height = std::max(height, measure.size > 0 ? measure.face->GetPixHeight(measure.size) : 0);
    }
    // Tabs are measured from the run's start, where x is 0, and get no letter spacing, so what
    // follows begins exactly on the stop.
    if (code == '\t')
      x += TabAdvance(x, measure);
    else
      x += measure.Advance(code) + spacing;
    pos += bytes;
  }
  width = QuorClampToInt(x);
}

int QuorText::GetWidth() {
  int width, height;
  GetWidth(0, int(text.GetLen()), width, height);
  return width;
}

int QuorText::CalcFit(int start, int len, int maxwidth, int &width) {
  Measure measure(*this);
  int64_t x = 0;
  int64_t end = int64_t(start) + len;
  int64_t pos = start;
  while (pos < end) {
    int bytes;
    unsigned code = ReadChar(int(pos), bytes);
    if (code == '\n') break;
    measure.At(int(pos));
    int64_t advance = code == '\t' ? TabAdvance(x, measure) : measure.Advance(code);
    // Tested before adding, so a character that would cross the limit is left out whole and an
    // exact fit is kept. With advances of 7 and a maxwidth of 20, 7 and 14 fit and 21 does not:
    // two characters, width 14. When even the first is too wide the result is 0 bytes, which a
    // caller looping over the text must handle to move on.
    if (x + advance > maxwidth) break;
    x += advance;
    pos += bytes;
  }
  width = QuorClampToInt(x);
  return int(pos - start);
}
