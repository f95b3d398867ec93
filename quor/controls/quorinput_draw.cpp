// QuorInputBoxObj's drawing: the sunken box, the shown lines with the
// selection inverted, the caret, and the forms a password or a number with
// separators is shown in.
#include <algorithm>
#include <string>
#include <vector>

#include "quorinput.h"
#include "quorinput_follower.h"
#include "quorscrollbar.h"

namespace {

constexpr int kCaretWidth = 3;
constexpr int kCaretShorter = 4;  // the caret stops this far above the line's bottom

// What drawing shows in place of the text, and where each byte offset of the
// text lies in it.
struct ShownForm {
  std::string bytes;
  std::vector<int> offsets;  // offsets[pos] for pos 0 .. the text's length
};

// One "*" per character.
void MakePasswordForm(const QuorString &string, ShownForm &form) {
  const int length = int(string.GetLen());
  form.offsets.assign(size_t(length) + 1, 0);
  int shown = 0;
  for (int pos = 0; pos < length;) {
    int size = 1;
    string.GetCodepoint(unsigned(pos), &size);
    if (size < 1) size = 1;
    for (int i = 0; i < size && pos + i <= length; i++) form.offsets[size_t(pos + i)] = shown;
    form.bytes += '*';
    shown++;
    pos += size;
  }
  form.offsets[size_t(length)] = shown;
}

// "," every three digits of the leading number, counted from its last digit;
// none after a leading "-". Offsets move past the commas before them.
bool MakeThousandsForm(const QuorString &string, ShownForm &form) {
  const char *bytes = string.GetString();
  const int length = int(string.GetLen());
  int first = length > 0 && bytes[0] == '-' ? 1 : 0;
  int last = first;
  while (last < length && bytes[last] >= '0' && bytes[last] <= '9') last++;
  const int digits = last - first;
  if (digits <= 3) return false;
  form.offsets.assign(size_t(length) + 1, 0);
  int commas = 0;
  for (int pos = 0; pos <= length; pos++) {
    if (pos > first && pos < last && (last - pos) % 3 == 0) {
      form.bytes += ',';
      commas++;
    }
    form.offsets[size_t(pos)] = pos + commas;
    if (pos < length) form.bytes += bytes[pos];
  }
  return true;
}

}  // namespace

void QuorInputBoxObj::Draw() {
  if (LayoutNeeded()) Layout();
  bool caret = false;
  if (IsEditing()) {
    caret = Quor::GetBlink() && !HasSelection();
  } else if (behaviour & INPUTFLAG_KEEPEDITLOOK) {
    // The caret kept after editing stands still: a box that is not editing
    // is not repainted when the blink flips, so a blinking caret would stay
    // in whichever state its last repaint happened to catch.
    caret = !HasSelection();
  } else if (IsCurrent()) {
    // The box with the focus shows its whole text selected, ready to be typed over.
    if (Length() > 0) {
      anchor = Length();
      cursor = 0;
      state |= INPUTSTATE_SELECTION;
    } else {
      caret = Quor::GetBlink();
    }
  } else {
    state &= ~INPUTSTATE_SELECTION;
    anchor = cursor;
  }

  QuorRect r;
  GetCorners(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  if (text.GetFlags() & QuorText::TEXT_FLAG_BACKGROUND) Quor::DrawSunkenBox(r.lx, r.ty, r.rx, r.by, text.GetBGColour());

  // A password or a number with separators is drawn from a copy.
  ShownForm form;
  bool copied = false;
  if (state & INPUTSTATE_PASSWORD) {
    MakePasswordForm(text.GetString(), form);
    copied = true;
  } else if (thousands) {
    copied = MakeThousandsForm(text.GetString(), form);
  }
  int shownCursor = cursor, shownAnchor = anchor;
  QuorString kept;
  const unsigned keptFlags = text.GetFlags();
  if (copied) {
    shownCursor = form.offsets[size_t(cursor)];
    shownAnchor = form.offsets[size_t(anchor)];
    kept.SetString(&text.GetString());
    quiet = true;
    // The copy has no style records of its own: it is drawn in the base style.
    text.SetFlags(keptFlags & ~QuorText::TEXT_FLAG_RICH);
    text.GetString().SetString(form.bytes.data(), unsigned(form.bytes.size()));
    text.CalcLines(wrapWidth);
  }

  QuorRect area = {r.lx + kTextLeft + indent, r.ty + kTextTop, r.rx - 2, r.by - 2};
  if (BarsShown()) {
    UpdateBarValues();
    PlaceBars(area);
    if (vbar && (behaviour & INPUTFLAG_VBAR)) vbar->Draw();
    if (hbar && (behaviour & INPUTFLAG_HBAR)) hbar->Draw();
  }
  DrawLines(r, area, shownCursor, shownAnchor, caret, HasSelection());

  if (copied) {
    text.GetString().SetString(&kept);
    text.SetFlags(keptFlags);
    text.CalcLines(wrapWidth);
    quiet = false;
  }
  Quor::PopClip();
}

void QuorInputBoxObj::DrawLines(const QuorRect &r, const QuorRect &area, int cursorPos, int anchorPos, bool caret,
                                bool selection) {
  // Centred lines may start above the text area's top, within the frame.
  const int textTop = TextTop(r);
  Quor::PushClip();
  Quor::ShrinkClip(area.lx, std::min(area.ty, std::max(textTop, r.ty + 2)), area.rx, area.by);
  if (selection)
    text.SetSelection(anchorPos < cursorPos ? anchorPos : cursorPos, anchorPos < cursorPos ? cursorPos : anchorPos);
  else
    text.SetSelection(0, 0);

  const int lines = LineCount();
  int shownX = scrollX;
  int shownY = GetLineAt(topLine < lines ? topLine : lines - 1).top;
  if (follower) {
    // The glide shows the way there; the box's own position is the target.
    follower->SetTarget(shownX, shownY);
    shownX = follower->GetX();
    shownY = follower->GetY();
  }

  int caretLine = LineOf(cursorPos);
  for (int index = text.GetLineNumPix(shownY); index < lines; index++) {
    const Line line = GetLineAt(index);
    const int left = area.lx - shownX + AlignedLeft(line);
    const int y = textTop + line.top - shownY;
    if (y >= area.by) break;
    if (line.end > line.start) text.DrawRun(line.start, line.end - line.start, left, left, y, line.height);
    if (caret && index == caretLine) {
      const int x = left + WidthBefore(line, cursorPos);
      Quor::DrawRect(x, y, x + kCaretWidth, y + line.height - kCaretShorter, text.GetColour());
    }
  }
  text.SetSelection(0, 0);
  Quor::PopClip();
}
