// The clip stack and the current clip that every primitive reads: pushing,
// popping and shrinking zones, and clamping the top zone to the current surface.
#include <algorithm>

#include "quor.h"
#include "quor_surface.h"

namespace {

constexpr int kMaxClipZones = 1024;

QuorRect zones[kMaxClipZones];
int zoneCount = 0;

// The top zone clamped to the current surface, also as floats and doubles for
// the sub-pixel drawing code.
QuorRect clip;
float clipF[4];
double clipD[4];

void SetCurrentClip(const QuorRect &rect) {
  clip = rect;
  clipF[0] = float(rect.lx);
  clipF[1] = float(rect.ty);
  clipF[2] = float(rect.rx);
  clipF[3] = float(rect.by);
  clipD[0] = rect.lx;
  clipD[1] = rect.ty;
  clipD[2] = rect.rx;
  clipD[3] = rect.by;
}

// The zone on top of the stack; every operation that reads or changes it needs
// one to exist.
QuorRect &TopZone() {
  Quor::Assert(zoneCount > 0, "Stack Underflow error!");
  return zones[zoneCount - 1];
}

}  // namespace

void Quor::ResetClip() {
  Quor::Assert(zoneCount > 0, "Should never be zero!");
  QuorDrawSurface *surface = GetCurrentSurface();
  QuorRect whole = {0, 0, surface ? surface->GetWidth() : 0, surface ? surface->GetHeight() : 0};
  zones[zoneCount - 1] = whole;
  SetCurrentClip(whole);
}

const QuorRect &Quor::GetClip() { return clip; }

void Quor::GetClip(float &lx, float &ty, float &rx, float &by) {
  lx = clipF[0];
  ty = clipF[1];
  rx = clipF[2];
  by = clipF[3];
}

void Quor::GetClip(double &lx, double &ty, double &rx, double &by) {
  lx = clipD[0];
  ty = clipD[1];
  rx = clipD[2];
  by = clipD[3];
}

int Quor::GetClipCount() { return zoneCount; }

void Quor::SetClipCount(int count) {
  Quor::Assert(count >= 0 && count <= kMaxClipZones, "Clip zone buffer overflow.");
  zoneCount = count;
}

void Quor::PushClip() {
  const QuorRect &top = TopZone();
  Quor::Assert(zoneCount < kMaxClipZones, "Clip zone buffer overflow.");
  zones[zoneCount] = top;
  zoneCount++;
}

void Quor::PopClip() {
  Quor::Assert(zoneCount > 1, "No clip zones to pop.");
  zoneCount--;
  UpdateClip();
}

void Quor::ShrinkClip(int lx, int ty, int rx, int by) {
  QuorRect &top = TopZone();
  top.lx = std::max(top.lx, lx);
  top.ty = std::max(top.ty, ty);
  top.rx = std::min(top.rx, rx);
  top.by = std::min(top.by, by);
  UpdateClip();
}

void Quor::ShrinkClipLX(int x) {
  QuorRect &top = TopZone();
  top.lx = std::max(top.lx, x);
  UpdateClip();
}

void Quor::ShrinkClipRX(int x) {
  QuorRect &top = TopZone();
  top.rx = std::min(top.rx, x);
  UpdateClip();
}

void Quor::ShrinkClipTY(int y) {
  QuorRect &top = TopZone();
  top.ty = std::max(top.ty, y);
  UpdateClip();
}

void Quor::ShrinkClipBY(int y) {
  QuorRect &top = TopZone();
  top.by = std::min(top.by, y);
  UpdateClip();
}

// The clamped clip may still be empty or inverted (a zone shrunk past itself, or
// one lying beyond the surface); the primitives treat that as nothing to draw.
void Quor::UpdateClip() {
  QuorRect current = TopZone();
  const QuorDrawSurface *surface = GetCurrentSurface();
  int width = surface ? surface->GetWidth() : 0;
  int height = surface ? surface->GetHeight() : 0;
  current.lx = std::max(current.lx, 0);
  current.ty = std::max(current.ty, 0);
  current.rx = std::min(current.rx, width);
  current.by = std::min(current.by, height);
  SetCurrentClip(current);
}

QuorWideRect QuorDrawableArea(const QuorDrawSurface &surface) {
  int64_t ox = surface.GetOffsetX(), oy = surface.GetOffsetY();
  return {std::max<int64_t>(clip.lx, -ox), std::max<int64_t>(clip.ty, -oy),
          std::min<int64_t>(clip.rx, surface.GetWidth() - ox), std::min<int64_t>(clip.by, surface.GetHeight() - oy)};
}

bool Quor::OffClip(int lx, int ty, int rx, int by) {
  return lx >= clip.rx || rx <= clip.lx || ty >= clip.by || by <= clip.ty;
}
