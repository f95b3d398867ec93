// QuorTickBoxObj: its states, drawing through the skin's tick box, and the
// clicks and the space key that move it on.
#include "quortickbox.h"

#include <algorithm>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

// Between the box and the caption.
constexpr int kGap = 5;

}  // namespace

QuorTickBoxObj::QuorTickBoxObj() : caption(this) { caption.SetVAlignment(TEXT_VALIGN_CENTRE); }

void QuorTickBoxObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = enabled;
    return;
  }
  QuorObj::Control(code, answer);
}

void QuorTickBoxObj::SetState(int value) {
  if (value == TICK_MIXED && !threeState) value = TICK_ON;
  if (value != TICK_ON && value != TICK_MIXED) value = TICK_OFF;
  if (value == state) return;
  state = value;
  Dirty();
}

void QuorTickBoxObj::SetThreeState(bool on) {
  threeState = on;
  if (!on && state == TICK_MIXED) SetState(TICK_ON);
}

void QuorTickBoxObj::SetEnabled(bool on) {
  if (on == enabled) return;
  enabled = on;
  if (!on) {
    armed = false;
    LetGo(this);
  }
  Dirty();
}

void QuorTickBoxObj::SizeToContents() {
  int bw = 13, bh = 13;
  if (QuorSkin *skin = Quor::GetSkin()) skin->GetTickBoxSize(bw, bh);
  SetSize(bw + kGap + caption.GetWidth() + 2, std::max(bh, caption.GetLineHeight()) + 2);
}

void QuorTickBoxObj::Advance() {
  int next = state == TICK_OFF ? TICK_ON : (state == TICK_ON && threeState) ? TICK_MIXED : TICK_OFF;
  state = next;
  Dirty();
  SendChange(this, next);
}

bool QuorTickBoxObj::UpdateInput() {
  if (!enabled) return false;
  QuorRect r;
  GetCorners(r);
  const bool over = Quor::MouseOver(r);

  if (Quor::GetKey() == ' ') {
    Quor::ClearKey();
    Advance();
    return true;
  }
  if (Quor::GetMouseClickFirst() && over) {
    armed = true;
    SetCurrent();
    // Held until the release, wherever the pointer goes meanwhile.
    Hold(this);
    return true;
  }
  if (Quor::GetMouseReleaseFirst() && armed) {
    armed = false;
    LetGo(this);
    if (over) Advance();
    return true;
  }
  return armed;
}

void QuorTickBoxObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  const QuorRect &r = clipped.Corners();
  int bw = 13, bh = 13;
  skin->GetTickBoxSize(bw, bh);
  const int by = r.ty + (r.by - r.ty - bh) / 2;
  const QuorRect box = {r.lx, by, r.lx + bw, by + bh};
  skin->DrawTickBox(box, false, state == TICK_ON, IsCurrent() && enabled);
  if (state == TICK_MIXED) Quor::DrawRect(box.lx + 4, box.ty + 4, box.rx - 4, box.by - 4, kText);
  // Greyed: the window face laid half over the white inside.
  if (!enabled) Quor::DrawRectAlpha(box.lx + 2, box.ty + 2, box.rx - 2, box.by - 2, kFace, 0.6);
  const QuorColor colour = enabled ? caption.GetColour() : kDisabledText;
  caption.DrawColour(box.rx + kGap, r.ty, 0, r.by - r.ty, colour);
  // The focus shows round the caption too: the mark inside the box is small.
  if (IsCurrent() && enabled && caption.GetString().GetLen() > 0) {
    const int line = caption.GetLineHeight(), top = r.ty + (r.by - r.ty - line) / 2;
    Quor::DrawFocusRect(box.rx + kGap - 2, top - 1, box.rx + kGap + caption.GetWidth() + 1, top + line);
  }
}
