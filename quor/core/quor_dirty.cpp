// The dirty list: the areas of the root surface that the next draw pass must
// repaint. New areas are cut against the ones already listed so that the list
// never covers a pixel twice, and an area that continues a listed one exactly
// along a side is merged into it.
#include <algorithm>
#include <array>

#include "quor.h"
#include "quor_surface.h"

namespace {

constexpr int kMaxDirtyAreas = 16;

std::array<QuorRect, kMaxDirtyAreas> areas;
int areaCount = 0;

bool Contains(const QuorRect &outer, const QuorRect &inner) {
  return inner.lx >= outer.lx && inner.ty >= outer.ty && inner.rx <= outer.rx && inner.by <= outer.by;
}

bool Overlaps(const QuorRect &a, const QuorRect &b) {
  return a.lx < b.rx && b.lx < a.rx && a.ty < b.by && b.ty < a.by;
}

// Grows area to take in r when r has the same columns and touches it above or
// below, or the same rows and touches it left or right. True when it did.
bool ExtendExactly(QuorRect &area, const QuorRect &r) {
  if (r.lx == area.lx && r.rx == area.rx && (r.by == area.ty || r.ty == area.by)) {
    area.ty = std::min(r.ty, area.ty);
    area.by = std::max(r.by, area.by);
    return true;
  }
  if (r.ty == area.ty && r.by == area.by && (r.rx == area.lx || r.lx == area.rx)) {
    area.lx = std::min(r.lx, area.lx);
    area.rx = std::max(r.rx, area.rx);
    return true;
  }
  return false;
}

}  // namespace

void Quor::Dirty(const QuorRect &r) {
  // The list is in root-surface coordinates whatever surface an application
  // draws into meanwhile: the areas are checked against the root surface, and
  // a full list gives way to the whole root surface.
  const QuorDrawSurface *surface = GetRootSurface();
  int width = surface ? surface->GetWidth() : 0;
  int height = surface ? surface->GetHeight() : 0;
  Quor::Assert(r.lx >= 0 && r.ty >= 0 && r.rx <= width && r.by <= height, "Dirty area too large!");
  if (r.lx >= r.rx || r.ty >= r.by) return;

  QuorRect *first = areas.data();
  QuorRect *last = first + areaCount;
  if (std::any_of(first, last, [&r](const QuorRect &area) { return Contains(area, r); })) return;
  last = std::remove_if(first, last, [&r](const QuorRect &area) { return Contains(r, area); });
  areaCount = int(last - first);

  const QuorRect *overlapping =
      std::find_if(first, last, [&r](const QuorRect &area) { return Overlaps(area, r); });
  if (overlapping != last) {
    // Only the parts of r outside e are new; each may meet other areas in turn.
    const QuorRect e = *overlapping;
    int sideTop = std::max(r.ty, e.ty), sideBottom = std::min(r.by, e.by);
    if (r.ty < e.ty) Dirty({r.lx, r.ty, r.rx, e.ty});
    if (r.by > e.by) Dirty({r.lx, e.by, r.rx, r.by});
    if (r.lx < e.lx) Dirty({r.lx, sideTop, e.lx, sideBottom});
    if (r.rx > e.rx) Dirty({e.rx, sideTop, r.rx, sideBottom});
    return;
  }

  for (QuorRect *area = first; area != last; area++)
    if (ExtendExactly(*area, r)) return;

  // No room left: repaint the whole root surface instead.
  if (areaCount == kMaxDirtyAreas) {
    areas[0] = {0, 0, width, height};
    areaCount = 1;
    return;
  }
  areas[areaCount++] = r;
}

void Quor::ResetDirtyList(const QuorRect &whole) {
  areas[0] = whole;
  areaCount = 1;
}

void Quor::ClearDirtyList() { areaCount = 0; }

int Quor::GetDirtyCount() { return areaCount; }

const QuorRect &Quor::GetDirtyArea(int index) {
  Quor::AssertFormat(index >= 0 && index < areaCount, "Quor::GetDirtyArea(%d) (count=%d) Out of bounds!",
                     index, areaCount);
  return areas[index];
}
