// QuorSpinInputObj: the input box narrowed between the arrows for drawing and
// input, and presses on the arrows sent as steps.
#include "quorspininput.h"

#include "quorskin.h"
#include "quorspin.h"

QuorSpinInputObj::QuorSpinInputObj() {
  GetText().SetAlignment(TEXT_ALIGN_CENTRE);
  GetText().SetVAlignment(TEXT_VALIGN_CENTRE);
}

void QuorSpinInputObj::Draw() {
  Quor::PushClip();
  QuorRect r;
  GetCorners(r);
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  const QuorRect &clip = Quor::GetClip();
  if (clip.lx < clip.rx && clip.ty < clip.by) {
    QuorArrowBar::Draw(r);
    // Narrowed in place, without the zone hooks: nothing moved, and a
    // dirtied area here would be repainted for ever.
    x += kMargin;
    w -= 2 * kMargin;
    QuorInputBoxObj::Draw();
    x -= kMargin;
    w += 2 * kMargin;
  }
  Quor::PopClip();
}

bool QuorSpinInputObj::UpdateInput() {
  // The input box's handlers may delete this object while it takes the input.
  QuorObjWatch self(this);
  x += kMargin;
  w -= 2 * kMargin;
  const bool used = QuorInputBoxObj::UpdateInput();
  if (!self.Alive()) return true;
  x -= kMargin;
  w += 2 * kMargin;
  if (used) return true;

  if (!Quor::GetMouseClickFirst()) return false;
  QuorRect r;
  GetCorners(r);
  const int step = QuorArrowBar::StepAt(r, Quor::GetMouseX());
  if (step == 0) return false;
  QuorArrowBar::SendStep(this, step);
  return true;
}
