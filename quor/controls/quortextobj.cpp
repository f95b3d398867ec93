// quortextobj.cpp: the text label.
#include "quortextobj.h"

namespace {
constexpr int kMargin = 3;  // pixels between the label's edge and its text
}

QuorTextObj::QuorTextObj() = default;

void QuorTextObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_SKIP) {
    answer = true;
    return;
  }
  QuorObj::Control(code, answer);
}

void QuorTextObj::SizeToText() {
  int width = text.GetWidth() + 2 * kMargin;
  int height = text.GetLineHeight() + 2 * kMargin;
  SetSize(w < width ? width : w, h < height ? height : h);
  Dirty();
}

int QuorTextObj::ShrinkFontToFit() {
  const int width = w;
  const int height = h;
  int size = text.GetFontSize();
  int needed = 0;
  for (;;) {
    int widest = text.CalcLines(width);
    needed = text.GetNumLines() * text.GetLineHeight() + 2 * kMargin;
    if (widest + 2 * kMargin <= width && needed <= height) return needed;
    if (size < 2) return needed;
    size--;
    text.SetFontSize(size);
    // The new size may have grown the label to a line of the old width.
    SetSize(width, height);
  }
}

void QuorTextObj::Draw() {
  QuorRect r;
  GetCorners(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  // Selection swaps the text and background colours: a current label shows
  // as highlighted. Neither change is a change of the text.
  int length = IsCurrent() ? int(text.GetString().GetLen()) : 0;
  text.SetSelection(0, length);
  if (text.GetFlags() & QuorText::TEXT_FLAG_BACKGROUND) Quor::DrawRect(r.lx, r.ty, r.rx, r.by, text.GetBGColour());
  text.Draw(r.lx + kMargin, r.ty + kMargin, w - 2 * kMargin, h - 2 * kMargin);
  Quor::PopClip();
}

bool QuorTextObj::UpdateInput() {
  // The handler may delete the label: nothing of it is touched after an event.
  if (Quor::GetMouseDoubleClickFirst()) {
    CallEvent(EVENT_DOUBLECLICK);
  } else if (Quor::GetMouseReleaseFirst()) {
    CallEvent(EVENT_BUTTONDOWN);
  }
  return true;
}
