// QuorRadioGroupObj: the choices, their rows, the radios drawn through the
// skin, and the clicks and arrow keys that select.
#include "quorradio.h"

#include <algorithm>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

constexpr int kGap = 5;

void RadioSize(int &w, int &h) {
  w = h = 13;
  if (QuorSkin *skin = Quor::GetSkin()) skin->GetRadioSize(w, h);
}

}  // namespace

void QuorRadioGroupObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = enabled && !choices.empty();
    return;
  }
  QuorObj::Control(code, answer);
}

int QuorRadioGroupObj::AddChoice(const char *caption) {
  choices.push_back(std::make_unique<QuorText>());
  choices.back()->SetString(caption);
  choices.back()->SetVAlignment(TEXT_VALIGN_CENTRE);
  Dirty();
  return int(choices.size()) - 1;
}

QuorText &QuorRadioGroupObj::GetCaption(int index) {
  Quor::AssertFormat(index >= 0 && index < int(choices.size()), "Radio choice %d out of range!", index);
  return *choices[size_t(index)];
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

int QuorRadioGroupObj::GetRowHeight() const {
  int rw, rh;
  RadioSize(rw, rh);
  int line = 0;
  if (!choices.empty()) line = choices.front()->GetLineHeight();
  return std::max(rh, line) + 4;
}

void QuorRadioGroupObj::SizeToContents() {
  int rw, rh;
  RadioSize(rw, rh);
  int widest = 0;
  for (auto &choice : choices) widest = std::max(widest, choice->GetWidth());
  SetSize(rw + kGap + widest + 2, GetRowHeight() * int(choices.size()));
}

int QuorRadioGroupObj::RowAt(int px, int py) const {
  QuorRect r;
  GetCorners(r);
  if (px < r.lx || px > r.rx || py < r.ty || py >= r.by) return -1;
  const int row = (py - r.ty) / GetRowHeight();
  return row < int(choices.size()) ? row : -1;
}

void QuorRadioGroupObj::Choose(int index) {
  if (index == selected) return;
  selected = index;
  Dirty();
  SendChange(this, index);
}

bool QuorRadioGroupObj::UpdateInput() {
  if (!enabled || choices.empty()) return false;
  const int n = int(choices.size());
  switch (Quor::GetKey()) {
    case QUORKEY_UP:
    case QUORKEY_LEFT:
      Quor::ClearKey();
      Choose(selected <= 0 ? n - 1 : selected - 1);
      return true;
    case QUORKEY_DOWN:
    case QUORKEY_RIGHT:
      Quor::ClearKey();
      Choose(selected < 0 || selected >= n - 1 ? 0 : selected + 1);
      return true;
    case QUORKEY_HOME:
      Quor::ClearKey();
      Choose(0);
      return true;
    case QUORKEY_END:
      Quor::ClearKey();
      Choose(n - 1);
      return true;
    case ' ':
      Quor::ClearKey();
      if (selected < 0) Choose(0);
      return true;
    default:
      break;
  }

  const int row = RowAt(Quor::GetMouseX(), Quor::GetMouseY());
  if (Quor::GetMouseClickFirst() && row >= 0) {
    pressedRow = row;
    SetCurrent();
    Hold(this);
    return true;
  }
  if (Quor::GetMouseReleaseFirst() && pressedRow >= 0) {
    const int pressed = pressedRow;
    pressedRow = -1;
    LetGo(this);
    if (row == pressed) Choose(row);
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
  const int focusRow = selected >= 0 ? selected : 0;
  for (int i = 0; i < int(choices.size()); i++) {
    const int y = r.ty + i * rowHeight;
    if (y >= clip.by) break;
    if (y + rowHeight <= clip.ty) continue;
    const int ry = y + (rowHeight - rh) / 2;
    const QuorRect radio = {r.lx, ry, r.lx + rw, ry + rh};
    skin->DrawRadio(radio, false, i == selected, focus && i == focusRow);
    if (!enabled) Quor::DrawRectAlpha(radio.lx + 2, radio.ty + 2, radio.rx - 2, radio.by - 2, kFace, 0.5);
    QuorText &caption = *choices[size_t(i)];
    caption.DrawColour(radio.rx + kGap, y, 0, rowHeight, enabled ? caption.GetColour() : kDisabledText);
  }
}
