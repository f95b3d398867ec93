// QuorRadioGroupObj: the choices, their rows, the radios drawn through the
// skin, and the clicks and arrow keys that select.
#include "quorradio.h"

#include <algorithm>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

constexpr int kGap = 5;

// The 13 by 13 set first stands when there is no skin, so rows can still be measured then.
void RadioSize(int &w, int &h) {
  w = h = 13;
  if (QuorSkin *skin = Quor::GetSkin()) skin->GetRadioSize(w, h);
}

}  // namespace

void QuorRadioGroupObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = enabled && NextEnabled(-1, 1) >= 0;
    return;
  }
  QuorObj::Control(code, answer);
}

int QuorRadioGroupObj::AddChoice(const char *caption) {
  choices.push_back({std::make_unique<QuorText>(), true});
  choices.back().caption->SetString(caption);
  choices.back().caption->SetVAlignment(TEXT_VALIGN_CENTRE);
  Dirty();
  return int(choices.size()) - 1;
}

void QuorRadioGroupObj::CheckIndex(int index) const {
  Quor::AssertFormat(index >= 0 && index < int(choices.size()), "Radio choice %d out of range!", index);
}

QuorText &QuorRadioGroupObj::GetCaption(int index) {
  CheckIndex(index);
  return *choices[size_t(index)].caption;
}

void QuorRadioGroupObj::SetChoiceEnabled(int index, bool on) {
  CheckIndex(index);
  Choice &choice = choices[size_t(index)];
  if (choice.enabled == on) return;
  choice.enabled = on;
  // Disabling the row being pressed drops the press and the hold, so the coming release selects
  // nothing.
  if (!on && pressedRow == index) {
    pressedRow = -1;
    LetGo(this);
  }
  Dirty();
}

bool QuorRadioGroupObj::IsChoiceEnabled(int index) const {
  CheckIndex(index);
  return choices[size_t(index)].enabled;
}

// Step n comes back to from itself, so a lone enabled choice finds itself. The added n keeps the
// remainder from going negative: of four choices, from 0 backwards gives -1 % 4 = -1, then 3.
// Passing -1 forwards starts at the first choice, n backwards at the last. With no choices the
// loop never runs, so nothing is divided by zero.
int QuorRadioGroupObj::NextEnabled(int from, int direction) const {
  const int n = int(choices.size());
  for (int step = 1; step <= n; step++) {
    const int index = ((from + direction * step) % n + n) % n;
    if (choices[size_t(index)].enabled) return index;
  }
  return -1;
}

void QuorRadioGroupObj::SetSelected(int index) {
  if (index < 0 || index >= int(choices.size())) index = -1;
  if (index == selected) return;
  selected = index;
  Dirty();
}

void QuorRadioGroupObj::SetEnabled(bool on) {
  if (on == enabled) return;
  enabled = on;
  if (!on) {
    pressedRow = -1;
    LetGo(this);
  }
  Dirty();
}

// The first caption's line height stands for every row, which lets RowAt and Draw find a row by
// plain division and multiplication. A 13 pixel radio beside a 16 pixel line gives rows of 20.
int QuorRadioGroupObj::GetRowHeight() const {
  int rw, rh;
  RadioSize(rw, rh);
  int line = 0;
  if (!choices.empty()) line = choices.front().caption->GetLineHeight();
  return std::max(rh, line) + 4;
}

void QuorRadioGroupObj::SizeToContents() {
  int rw, rh;
  RadioSize(rw, rh);
  int widest = 0;
  for (auto &choice : choices) widest = std::max(widest, choice.caption->GetWidth());
  SetSize(rw + kGap + widest + 2, GetRowHeight() * int(choices.size()));
}

int QuorRadioGroupObj::RowAt(int px, int py) const {
  QuorRect r;
  GetCorners(r);
  // Points above the top must go here: the division below truncates toward zero and would put them
  // in row 0.
  if (px < r.lx || px > r.rx || py < r.ty || py >= r.by) return -1;
  const int row = (py - r.ty) / GetRowHeight();
  return row < int(choices.size()) ? row : -1;
}

void QuorRadioGroupObj::Choose(int index) {
  if (index == selected) return;
  selected = index;
  Dirty();
  // Sent last, with the new selection already in place: the handler may delete the group, so no
  // member may be touched afterwards.
  SendChange(this, index);
}

bool QuorRadioGroupObj::UpdateInput() {
  // Past this test some choice is enabled, so the NextEnabled calls below cannot return -1.
  if (!enabled || NextEnabled(-1, 1) < 0) return false;
  const int n = int(choices.size());
  // Where each key goes: over disabled choices, wrapping round.
  int target = -2;
  switch (Quor::GetKey()) {
    case QUORKEY_UP:
    case QUORKEY_LEFT:
      // With nothing selected, starting from 0 wraps to the last choice; starting from -1 would
      // pass over it.
      target = NextEnabled(selected < 0 ? 0 : selected, -1);
      break;
    case QUORKEY_DOWN:
    case QUORKEY_RIGHT:
      target = NextEnabled(selected, 1);
      break;
    case QUORKEY_HOME:
      target = NextEnabled(-1, 1);
      break;
    case QUORKEY_END:
      target = NextEnabled(n, -1);
      break;
    case ' ':
      // With a row already selected, Choose does nothing, but the key is still used up.
      target = selected < 0 ? NextEnabled(-1, 1) : selected;
      break;
    default:
      break;
  }
  if (target != -2) {
    // Cleared before Choose, whose handler may delete the group.
    Quor::ClearKey();
    Choose(target);
    return true;
  }

  const int row = RowAt(Quor::GetMouseX(), Quor::GetMouseY());
  const bool rowEnabled = row >= 0 && choices[size_t(row)].enabled;
  if (Quor::GetMouseClickFirst() && rowEnabled) {
    pressedRow = row;
    SetCurrent();
    Hold(this);
    return true;
  }
  // The press is forgotten and the hold released before Choose can run a handler. A release over
  // another row selects nothing but is still used up.
  if (Quor::GetMouseReleaseFirst() && pressedRow >= 0) {
    const int pressed = pressedRow;
    pressedRow = -1;
    LetGo(this);
    if (row == pressed && rowEnabled) Choose(row);
    return true;
  }
  return pressedRow >= 0;
}

void QuorRadioGroupObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  const QuorRect &r = clipped.Corners();
  const QuorRect &clip = Quor::GetClip();
  int rw, rh;
  RadioSize(rw, rh);
  const int rowHeight = GetRowHeight();
  const bool focus = IsCurrent() && enabled;
  const int focusRow = selected >= 0 ? selected : NextEnabled(-1, 1);
  for (int i = 0; i < int(choices.size()); i++) {
    const int y = r.ty + i * rowHeight;
    // Rows run downward, so the first one below the clip ends the loop, while those above it are
    // only skipped.
    if (y >= clip.by) break;
    if (y + rowHeight <= clip.ty) continue;
    const int ry = y + (rowHeight - rh) / 2;
    const QuorRect radio = {r.lx, ry, r.lx + rw, ry + rh};
    const bool greyed = !enabled || !choices[size_t(i)].enabled;
    skin->DrawRadio(radio, false, i == selected, focus && i == focusRow);
    if (greyed) Quor::DrawRectAlpha(radio.lx + 2, radio.ty + 2, radio.rx - 2, radio.by - 2, kFace, 0.5);
    QuorText &caption = *choices[size_t(i)].caption;
    caption.DrawColour(radio.rx + kGap, y, 0, rowHeight, greyed ? kDisabledText : caption.GetColour());
  }
}
