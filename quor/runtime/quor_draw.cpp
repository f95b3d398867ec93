// The draw pass: every dirty area of the root surface repainted by the object
// tree, with the tooltip drawn over it, under the framework lock.
#include <algorithm>

#include "quor_runtime.h"
#include "quor_surface.h"
#include "quorobj_window.h"

namespace {

constexpr int kMaxAreas = 16;  // the dirty list never holds more

int drawCount = 0;
bool verbose = false;
bool forcedRedraw = false;

void Merge(QuorRect &changed, const QuorRect &area) {
  if (changed.lx == changed.rx || changed.ty == changed.by) {
    changed = area;
    return;
  }
  changed.lx = std::min(changed.lx, area.lx);
  changed.ty = std::min(changed.ty, area.ty);
  changed.rx = std::max(changed.rx, area.rx);
  changed.by = std::max(changed.by, area.by);
}

}  // namespace

void QuorResetDrawState() {
  drawCount = 0;
  verbose = false;
  forcedRedraw = false;
}

QuorColor *Quor::Draw(QuorRect &changed) {
  // The system layer repaints at the framework's request while the framework
  // holds the lock already.
  const bool locked = !forcedRedraw;
  if (locked && !TryAccess()) return nullptr;
  drawCount++;

  QuorRect areas[kMaxAreas];
  int count = GetDirtyCount();
  for (int i = 0; i < count; i++) areas[i] = GetDirtyArea(i);
  ClearDirtyList();

  QuorDrawSurface *root = GetRootSurface();
  SetCurrentSurface(root);
  if (verbose) Trace("Start Draw\n");
  QuorBackgroundObj *background = GetBackground();
  for (int i = 0; i < count; i++) {
    const QuorRect &area = areas[i];
    SetClipCount(1);
    ResetClip();
    ShrinkClip(area.lx, area.ty, std::min(area.rx, root->GetWidth()), std::min(area.by, root->GetHeight()));
    Merge(changed, area);
    if (verbose) Trace("Draw (%d,%d,%d,%d)\n", area.lx, area.rx, area.ty, area.by);
    if (background) background->Draw();
    QuorDrawToolTip();
  }
  root->SetOffsets(0, 0);
  if (verbose) Trace("End Draw\n");
  if (locked) ReleaseAccess();
  return root->GetRawPtr(0, 0);
}

int Quor::GetDrawCount() { return drawCount; }

void Quor::SetVerboseDraw(bool on) { verbose = on; }

void Quor::SetForcedRedraw(bool on) { forcedRedraw = on; }

bool Quor::GetForcedRedraw() { return forcedRedraw; }
