// QuorDrawSurface and the framework's current surface.
#include "quor_surface.h"

#include <algorithm>
#include <cstdlib>

#include "quor_memory.h"

namespace {
// Borrowed, not owned: nothing here frees it, so a surface has to stop being current before it is
// destroyed.
QuorDrawSurface *currentSurface = nullptr;
}

QuorDrawSurface::~QuorDrawSurface() { free(pixels); }

void QuorDrawSurface::Init(int newWidth, int newHeight) {
  free(pixels);
  // An empty size allocates nothing, so the freed pointer must not linger for Clear or the
  // destructor.
  pixels = nullptr;
  width = newWidth;
  height = newHeight;
  offsetX = 0;
  offsetY = 0;
  if (width > 0 && height > 0) {
    pixels = static_cast<QuorColor *>(QuorAllocPixels(size_t(width) * size_t(height) * sizeof(QuorColor)));
    Quor::Assert(pixels != nullptr, "QuorDrawSurface::Init out of memory!");
  }
  Clear(0);
}

void QuorDrawSurface::Clear(QuorColor colour) {
  if (pixels) std::fill_n(pixels, size_t(width) * size_t(height), colour);
}

// Source rows become columns here: with lx = 10 and ty = 20, source pixel (12, 25) lands at (5,
// 2). This surface needs by - ty columns and rx - lx rows.
void QuorDrawSurface::CopyTransposed(const QuorDrawSurface &source, int lx, int rx, int ty, int by) {
  for (int y = ty; y < by; y++) {
    const QuorColor *from = source.GetRawPtr(lx, y);
    for (int x = lx; x < rx; x++) *GetRawPtr(y - ty, x - lx) = *from++;
  }
}

void Quor::SetCurrentSurface(QuorDrawSurface *surface) { currentSurface = surface; }

QuorDrawSurface *Quor::GetCurrentSurface() { return currentSurface; }
