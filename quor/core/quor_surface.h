// quor_surface.h: QuorDrawSurface, the 32-bit pixel buffer that all drawing
// targets. The framework draws into one current surface (Quor::SetCurrentSurface).
#pragma once

#include <cstddef>
#include <cstdint>

#include "quor.h"

class QuorPrintJob;

class QuorDrawSurface {
 public:
  QuorDrawSurface() = default;
  QuorDrawSurface(const QuorDrawSurface &) = delete;
  QuorDrawSurface &operator=(const QuorDrawSurface &) = delete;
  ~QuorDrawSurface();

  // Replaces the buffer by width x height pixels of 0 and resets the offsets.
  void Init(int width, int height);
  void Clear(QuorColor colour);

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  void SetOffsets(int x, int y) {
    offsetX = x;
    offsetY = y;
  }
  int GetOffsetX() const { return offsetX; }
  int GetOffsetY() const { return offsetY; }

  // Pixel (x, y) in drawing coordinates, shifted by the offsets. No bounds check:
  // callers clip first or stay inside the surface.
  QuorColor *GetSurfacePtr(int x, int y) const {
    return pixels + (ptrdiff_t(y) + offsetY) * width + x + offsetX;
  }
  // Pixel (x, y) of the buffer, ignoring the offsets. No bounds check.
  QuorColor *GetRawPtr(int x, int y) const { return pixels + ptrdiff_t(y) * width + x; }

  // Copies columns lx..rx-1 and rows ty..by-1 of source here with rows and columns
  // exchanged: source (x, y) lands on (y - ty, x - lx).
  void CopyTransposed(const QuorDrawSurface &source, int lx, int rx, int ty, int by);

  // The print job told of every rectangle fill and picture band drawn here; may be null.
  void SetRectListener(QuorPrintJob *job) { listener = job; }
  QuorPrintJob *GetRectListener() const { return listener; }

 private:
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  QuorColor *pixels = nullptr;
  QuorPrintJob *listener = nullptr;
};

// A rectangle in 64 bits, for bounds that surface offsets may push past int.
struct QuorWideRect {
  int64_t lx, ty, rx, by;
};

// What drawing onto surface may touch, in drawing coordinates: the current clip
// cut to the pixels the buffer holds under the surface's offsets.
QuorWideRect QuorDrawableArea(const QuorDrawSurface &surface);
