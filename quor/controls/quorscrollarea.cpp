// QuorScrollAreaObj: a container of one group over a content plane, scrolled
// by its QuorScroller.
#include "quorscrollarea.h"

namespace {
constexpr int kArrowStep = 10;  // pixels a press on a bar's arrow scrolls
constexpr QuorColor kBackground = 0xFFFFFFFF;
}  // namespace

QuorScrollAreaObj::QuorScrollAreaObj() : scroller(this, kArrowStep) { SetNumGroups(1); }

void QuorScrollAreaObj::CalcChildZone() {
  childZone.SetZone(0, 0, w, h);
  // A larger view may leave the target past the content's new last view.
  scroller.ScrollX(0);
  scroller.ScrollY(0);
  scroller.FollowerMoved();
}

void QuorScrollAreaObj::Draw() {
  QuorRect r;
  GetCorners(r);
  scroller.DrawBars(r);
  Quor::PushClip();
  Quor::ShrinkClip(r.lx, r.ty, r.rx, r.by);
  Quor::DrawRect(r.lx, r.ty, r.rx, r.by, kBackground);
  DrawChildren(0);
  Quor::PopClip();
}

bool QuorScrollAreaObj::UpdateInput() {
  QuorRect r;
  GetCorners(r);
  if (!Quor::MouseOver(r)) return false;
  if (scroller.UpdateInput(r)) return true;
  return UpdateChildren(0);
}
