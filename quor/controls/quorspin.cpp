// quorspin.cpp: the arrow bar shared by the spin objects, and the spin label.
#include "quorspin.h"

#include "quorskin.h"

// --- QuorArrowBar ---------------------------------------------------------------------

void QuorArrowBar::Draw(const QuorRect &r) { Quor::GetSkin()->DrawArrowBar(r); }

int QuorArrowBar::StepAt(const QuorRect &r, int x) {
  int arrow = Quor::GetSkin()->GetArrowButtonWidth();
  if (x < r.lx + arrow) return -1;
  if (x > r.rx - arrow) return 1;
  return 0;
}

bool QuorArrowBar::SendStep(QuorObj *object, int step) {
  QuorObjWatch watch(object);
  QuorEvent event;
  event.SetDataWord(0, step);
  object->CallEvent(EVENT_PRESSED, event);
  if (!watch.Alive()) return false;
  object->NotifyParents();
  return true;
}

// --- QuorSpinTextObj ------------------------------------------------------------------

QuorSpinTextObj::QuorSpinTextObj() {
  keepSize = true;
  GetText().SetAlignment(TEXT_ALIGN_CENTRE);
  GetText().SetVAlignment(TEXT_VALIGN_CENTRE);
  GetText().SetColour(0xFF000000);
  keepSize = false;
}

void QuorSpinTextObj::Draw() {
  QuorRect r;
  GetCorners(r);
  // Clipped to the label, so that a long text cannot reach its neighbours.
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  QuorArrowBar::Draw(r);
  QuorText &text = GetText();
  if (text.GetColour() != 0xFF000000) {
    keepSize = true;  // a colour is no reason to resize, least of all while drawing
    text.SetColour(0xFF000000);
    keepSize = false;
  }
  text.Draw(r.lx, r.ty, r.rx - r.lx, r.by - r.ty);
  Quor::PopClip();
}

bool QuorSpinTextObj::UpdateInput() {
  // A double click is a release, so it is looked for beside the press.
  const bool press = Quor::GetMouseClickFirst();
  const bool doubleClick = Quor::GetMouseDoubleClickFirst();
  if (!press && !doubleClick) return true;
  QuorRect r;
  GetCorners(r);
  int step = QuorArrowBar::StepAt(r, Quor::GetMouseX());
  if (step != 0) {
    // Arrows step once per press, never on the release.
    if (press) QuorArrowBar::SendStep(this, step);
    return true;
  }
  QuorObjWatch watch(this);
  CallEvent(doubleClick ? EVENT_DOUBLECLICK : EVENT_BUTTONDOWN);
  if (watch.Alive()) NotifyParents();
  return true;
}
