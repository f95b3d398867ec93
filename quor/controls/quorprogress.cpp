// QuorProgressObj: the fraction shown in blocks, and the busy stripes moved
// by an update callback only while the bar is on screen.
#include "quorprogress.h"

#include <cmath>

#include "quorcontrol_parts.h"
#include "quorskin.h"

using namespace QuorControlParts;

namespace {

// Tick time per pixel of stripe movement.
constexpr int kStepTime = 40;
// Frame plus the white margin inside it.
constexpr int kInset = 3;

}  // namespace

QuorProgressObj::~QuorProgressObj() { StopAnimation(); }

void QuorProgressObj::Control(int code, bool &answer) {
  if (code == OBJCONTROL_CANCURRENT) {
    answer = false;
    return;
  }
  if (code == OBJCONTROL_SKIP) {
    answer = true;
    return;
  }
  QuorObj::Control(code, answer);
}

void QuorProgressObj::SetFraction(double value) {
  if (!(value > 0)) value = 0;  // also a value that is not a number
  if (value > 1) value = 1;
  if (value == fraction) return;
  const int before = GetFilledWidth();
  fraction = value;
  if (GetFilledWidth() != before && !busy) Dirty();
}

void QuorProgressObj::SetProgress(int64_t done, int64_t total) {
  if (total <= 0) {
    SetFraction(0);
    return;
  }
  if (done < 0) done = 0;
  if (done > total) done = total;
  SetFraction(double(done) / double(total));
}

void QuorProgressObj::SetBusy(bool on) {
  if (on == busy) return;
  busy = on;
  if (!on) StopAnimation();
  // The callback starts on the next draw, when the bar is known to be shown.
  Dirty();
}

int QuorProgressObj::GetFilledWidth() const {
  const int inside = w - 2 * kInset;
  return inside > 0 ? int(inside * fraction) : 0;
}

void QuorProgressObj::StopAnimation() {
  if (!animating) return;
  animating = false;
  if (Quor::HasUpdateCallback(this, AnimationTick)) Quor::DelUpdateCallback(this, AnimationTick);
}

void QuorProgressObj::AnimationTick(void *object) {
  QuorProgressObj *self = static_cast<QuorProgressObj *>(object);
  if (!self->busy || !Shown(*self)) {
    self->StopAnimation();
    return;
  }
  self->stepTime += Quor::GetTickTime();
  if (self->stepTime < kStepTime) return;
  // A long tick moves the stripes once: they only show that work goes on.
  self->stepTime = 0;
  self->offset = (self->offset + 1) % 22000;
  self->Dirty();
}

void QuorProgressObj::Draw() {
  QuorSkin *skin = Quor::GetSkin();
  if (!skin) return;
  const ClipToObject clipped(*this);
  if (!clipped.Visible()) return;
  const QuorRect &r = clipped.Corners();
  Quor::DrawSunkenBox(r.lx, r.ty, r.rx, r.by, kWhite);
  if (busy) {
    skin->DrawBusyStripes({r.lx + 2, r.ty + 2, r.rx - 2, r.by - 2}, offset);
    if (!animating && Shown(*this)) {
      animating = true;
      Quor::AddUpdateCallback(this, AnimationTick);
    }
  } else if (const int filled = GetFilledWidth()) {
    skin->DrawProgressBlocks({r.lx + kInset, r.ty + kInset, r.lx + kInset + filled, r.by - kInset});
  }
}
