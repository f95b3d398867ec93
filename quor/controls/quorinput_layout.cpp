// QuorInputBoxObj's layout: the text area, the line split, which lines show,
// and scrolling so that the caret stays in view.
#include "quorinput.h"
#include "quorscrollbar.h"
#include "quorskin.h"

namespace {

constexpr int kNoWrap = 100000;       // a wrap width no line reaches
constexpr int kCaretInsideRight = 24;  // pixels the caret keeps from the right edge

}  // namespace

bool QuorInputBoxObj::LayoutNeeded() const {
  return (behaviour & INPUTFLAG_LAYOUTDIRTY) || laidWidth != w || laidHeight != h;
}

void QuorInputBoxObj::Layout() {
  behaviour &= ~INPUTFLAG_LAYOUTDIRTY;
  laidWidth = w;
  laidHeight = h;
  cursor = CharStart(cursor);
  anchor = CharStart(anchor);

  // The text area: inside the sunken frame, 4 pixels from the left (plus the
  // indent) and the top, 2 from the right and the bottom. Scrolling keeps the
  // caret's line within it.
  usableWidth = w - kTextLeft - indent - 2;
  usableHeight = h - kTextTop - 2;
  // Whether the text wraps and whether a vertical bar is wanted are decided on
  // the box's whole height: a box two lines high wraps, though the second line
  // may lose its lowest rows to the frame.
  int boxHeight = h;
  QuorSkin *skin = Quor::GetSkin();
  // Without word wrap a horizontal bar scrolls the text sideways; it takes
  // its height from the text area whether it shows or not.
  if (state & INPUTSTATE_WORDWRAP) {
    behaviour &= ~INPUTFLAG_HBAR;
  } else {
    if (!hbar) hbar = MakeBar(false);
    behaviour |= INPUTFLAG_HBAR;
    if (skin) {
      usableHeight -= skin->GetScrollbarHeight();
      boxHeight -= skin->GetScrollbarHeight();
    }
  }
  if (usableWidth < 1) usableWidth = 1;
  if (usableHeight < 1) usableHeight = 1;

  const int lineStep = text.GetLineHeight() + 2;
  fullLines = lineStep > 0 ? boxHeight / lineStep : 1;
  if (fullLines < 1) fullLines = 1;

  // A box of more than 50 pixels whose text has 4 lines or more gets a
  // vertical bar, and the text the width the bar leaves.
  text.CalcLines(usableWidth);
  if (boxHeight <= 50 || text.GetNumLines() < 4) {
    behaviour &= ~INPUTFLAG_VBAR;
  } else {
    if (!vbar) vbar = MakeBar(true);
    behaviour |= INPUTFLAG_VBAR;
    if (skin) usableWidth -= skin->GetScrollbarWidth();
    if (usableWidth < 1) usableWidth = 1;
  }
  const bool wrap = (state & INPUTSTATE_WORDWRAP) && fullLines > 1;
  wrapWidth = wrap ? usableWidth : kNoWrap;
  textWidth = text.CalcLines(wrapWidth);

  int lines = LineCount();
  if (topLine > lines - 1) topLine = lines - 1;
  if (topLine < 0) topLine = 0;
  CountVisibleLines();
  int maxScroll = textWidth - usableWidth + kCaretInsideRight;
  if (scrollX > maxScroll) scrollX = maxScroll;
  if (scrollX < 0 || wrap) scrollX = 0;
}

int QuorInputBoxObj::LineCount() {
  int lines = text.GetNumLines();
  const QuorString &string = text.GetString();
  // After a closing line feed the caret has an empty line of its own.
  if (Length() > 0 && string.GetChar(unsigned(Length() - 1)) == '\n') lines++;
  return lines;
}

QuorInputBoxObj::Line QuorInputBoxObj::GetLineAt(int index) {
  if (index < text.GetNumLines()) {
    const QuorTextLine *line = text.GetLine(index);
    return {line->top, line->height, line->start, line->end, !line->hard, line->width};
  }
  return {text.GetTotalHeight(), text.GetLineHeight(), Length(), Length(), false, 0};
}

int QuorInputBoxObj::AlignedLeft(const Line &line) const {
  const int spare = usableWidth - line.width;
  if (spare <= 0) return 0;  // a line wider than the area scrolls from its start
  switch (text.GetAlignment()) {
    case TEXT_ALIGN_RIGHT:
      return spare;
    case TEXT_ALIGN_CENTRE:
      return spare >> 1;  // halved toward minus infinity, as text drawing centres
    default:
      return 0;
  }
}

int QuorInputBoxObj::TextTop(const QuorRect &r) {
  const int top = r.ty + kTextTop;
  const unsigned vertical = text.GetVAlignment();
  if (vertical != TEXT_VALIGN_CENTRE && vertical != TEXT_VALIGN_BOTTOM) return top;
  if (LayoutNeeded()) Layout();
  // The lines with the gap below each, as text drawing aligns them, inside
  // the sunken frame (above a horizontal bar).
  const int lines = LineCount();
  const Line last = GetLineAt(lines - 1);
  const int block = last.top + last.height + 2;
  int inside = h - 4;
  QuorSkin *skin = Quor::GetSkin();
  if ((behaviour & INPUTFLAG_HBAR) && skin) inside -= skin->GetScrollbarHeight();
  // Lines that do not fit scroll from the top instead; a single line is
  // centred all the same, its ends cut off evenly.
  if (lines > 1 && block > inside) return top;
  const int spare = inside - block;
  return r.ty + 2 + (vertical == TEXT_VALIGN_CENTRE ? spare / 2 : spare);
}

int QuorInputBoxObj::LineTop(int index) {
  if (LayoutNeeded()) Layout();
  int lines = LineCount();
  if (index >= lines) index = lines - 1;
  if (index < 0) index = 0;
  return GetLineAt(index).top;
}

int QuorInputBoxObj::LineOf(int pos) {
  int lines = LineCount();
  if (pos >= Length()) return lines - 1;
  return text.GetLineNum(pos);
}

int QuorInputBoxObj::WidthBefore(const Line &line, int pos) {
  if (pos <= line.start) return 0;
  int width, height;
  text.GetWidth(line.start, pos - line.start, width, height);
  return width;
}

int QuorInputBoxObj::FitOnLine(const Line &line, int x) {
  if (x <= 0 || line.end <= line.start) return line.start;
  int width;
  int pos = line.start + text.CalcFit(line.start, line.end - line.start, x, width);
  // A wrapped line's end is the next line's start: the caret stays before
  // the line's last character instead.
  if (line.soft && pos >= line.end) pos = line.end - CharSizeBefore(line.end);
  return CharStart(pos);
}

void QuorInputBoxObj::CountVisibleLines() {
  // Counted from the top line with each line's own height (rich text mixes
  // sizes); below the text, lines of the base height.
  const int lines = LineCount();
  const int baseStep = text.GetLineHeight() + 2;
  int used = 0, full = 0, partial = 0;
  for (int index = topLine; used < usableHeight; index++) {
    int step = index < lines ? GetLineAt(index).height + 2 : baseStep;
    if (step <= 0) step = 1;
    used += step;
    if (used <= usableHeight)
      full++;
    else
      partial = 1;
  }
  fullLines = full < 1 ? 1 : full;
  visibleLines = full + partial < 1 ? 1 : full + partial;
}

bool QuorInputBoxObj::ShowCursor() {
  QuorObjWatch watch(this);
  CallEvent(EVENT_CURSORMOVED);
  if (!watch.Alive()) return false;
  if (LayoutNeeded()) {
    if (cursor > Length()) cursor = Length();
    Layout();
  }
  const int oldTop = topLine, oldScroll = scrollX;
  const int line = LineOf(cursor);
  const Line caretLine = GetLineAt(line);
  if (line < topLine) {
    topLine = line;
  } else {
    const int bottom = caretLine.top + caretLine.height + 2;
    while (topLine < line && bottom - GetLineAt(topLine).top > usableHeight) topLine++;
  }
  CountVisibleLines();
  const int x = AlignedLeft(caretLine) + WidthBefore(caretLine, cursor);
  const bool aligned = text.GetAlignment() == TEXT_ALIGN_CENTRE || text.GetAlignment() == TEXT_ALIGN_RIGHT;
  // Lines that fit the width (wrapped, or aligned within it) never scroll sideways.
  if (wrapWidth != kNoWrap || (aligned && textWidth <= usableWidth))
    scrollX = 0;
  else if (x < scrollX)
    scrollX = x;
  else if (x - scrollX + kCaretInsideRight > usableWidth)
    scrollX = x - usableWidth + kCaretInsideRight;
  if (scrollX < 0) scrollX = 0;
  if (topLine != oldTop || scrollX != oldScroll) Dirty();
  return true;
}

void QuorInputBoxObj::PutCursorInView() { ShowCursor(); }

bool QuorInputBoxObj::MoveLines(int n) {
  if (LayoutNeeded()) Layout();
  const int lines = LineCount();
  const int from = LineOf(cursor);
  long long target = (long long)from + n;
  if (target < 0) target = 0;
  if (target > lines - 1) target = lines - 1;
  if (target == from) return false;
  // The caret keeps its place across, aligned lines or not.
  const Line fromLine = GetLineAt(from), targetLine = GetLineAt(int(target));
  const int x = AlignedLeft(fromLine) + WidthBefore(fromLine, cursor);
  cursor = FitOnLine(targetLine, x - AlignedLeft(targetLine));
  ShowCursor();
  return true;
}

void QuorInputBoxObj::ScrollLines(int n) {
  if (LayoutNeeded()) Layout();
  const int lines = LineCount();
  long long top = (long long)topLine + n;
  if (top > lines - fullLines) top = lines - fullLines;
  if (top < 0) top = 0;
  if (top != topLine) {
    topLine = int(top);
    CountVisibleLines();
    Dirty();
  }
}

void QuorInputBoxObj::ScrollX(int pixels) {
  if (LayoutNeeded()) Layout();
  long long x = (long long)scrollX + pixels;
  if (x > textWidth - usableWidth) x = textWidth - usableWidth;
  if (x < 0) x = 0;
  if (x != scrollX) {
    scrollX = int(x);
    Dirty();
  }
}

// --- The scroll bars ----------------------------------------------------------------------

namespace {

// A bar's wanted movement scrolls its box: lines for the vertical one, pixels
// for the horizontal one.
void BarMoved(void *box, QuorEvent &event) {
  if (event.GetEvent() != EVENT_AFTERUPDATE) return;
  static_cast<QuorInputBoxObj *>(box)->ScrollByBar(event.GetObj(), event.GetDataWord(0));
}

}  // namespace

QuorScrollBarObj *QuorInputBoxObj::MakeBar(bool vertical) {
  auto *bar = new QuorScrollBarObj;
  if (vertical)
    bar->SetVert();
  else
    bar->SetHorz();
  bar->SetEventHandler(this, BarMoved);
  return bar;
}

void QuorInputBoxObj::ScrollByBar(QuorObj *bar, int amount) {
  if (bar == vbar)
    ScrollLines(amount);
  else if (bar == hbar)
    ScrollX(amount);
  UpdateBarValues();
}

bool QuorInputBoxObj::BarsShown() const {
  return (IsEditing() || (behaviour & INPUTFLAG_SHOWBARS)) && (behaviour & (INPUTFLAG_VBAR | INPUTFLAG_HBAR));
}

void QuorInputBoxObj::UpdateBarValues() {
  if (LayoutNeeded()) Layout();
  if (vbar && (behaviour & INPUTFLAG_VBAR)) {
    int after = LineCount() - topLine - fullLines;
    vbar->SetValues(topLine, fullLines, after < 0 ? 0 : after);
  }
  if (hbar && (behaviour & INPUTFLAG_HBAR)) {
    int after = textWidth - usableWidth - scrollX;
    hbar->SetValues(scrollX, usableWidth, after < 0 ? 0 : after);
  }
}

void QuorInputBoxObj::PlaceBars(QuorRect &area) {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  QuorRect r;
  GetCorners(r);
  // Inside the sunken frame, along its right and bottom edges.
  const QuorRect inside = {r.lx + 2, r.ty + 2, r.rx - 2, r.by - 2};
  const bool vertical = vbar && (behaviour & INPUTFLAG_VBAR);
  const bool horizontal = hbar && (behaviour & INPUTFLAG_HBAR);
  const int barWidth = skin->GetScrollbarWidth(), barHeight = skin->GetScrollbarHeight();
  const int bottom = horizontal ? inside.by - barHeight : inside.by;
  const int right = vertical ? inside.rx - barWidth : inside.rx;
  if (vertical) vbar->SetZone(right, inside.ty, barWidth, bottom - inside.ty);
  if (horizontal) hbar->SetZone(inside.lx, bottom, right - inside.lx, barHeight);
  if (right < area.rx) area.rx = right;
  if (bottom < area.by) area.by = bottom;
}

QuorScrollBarObj *QuorInputBoxObj::BarUnderMouse() {
  for (QuorScrollBarObj *bar : {vbar, hbar}) {
    if (!bar) continue;
    unsigned flag = bar == vbar ? INPUTFLAG_VBAR : INPUTFLAG_HBAR;
    if (!(behaviour & flag)) continue;
    QuorRect r;
    bar->GetCorners(r);
    if (bar->IsDragging() || Quor::MouseOver(r)) return bar;
  }
  return nullptr;
}
