// The clip stack and the current clip that every primitive reads.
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
