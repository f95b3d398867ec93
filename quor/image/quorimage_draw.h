// quorimage_draw.h: the pixel loops behind QuorImage's draws, separated from
// the placement and clipping that set them up. Internal to the picture family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quor.h"

// One clipped draw of a frame: where the first destination pixel's box starts
// in the source, the steps between boxes, and the destination rows to fill.
struct QuorFrameDraw {
  const unsigned char *pixels;  // the frame: height rows of stride bytes
  int format;                   // IMAGEFORMAT_RGB .. IMAGEFORMAT_QUORCOLOR
  unsigned width, height;
  ptrdiff_t stride;
  double stepx, stepy;   // source pixels per destination pixel
  int64_t sourceColumn;  // first source pixel across and down
  int64_t sourceRow;
  double xFraction;  // how far into that pixel the first box starts
  double yFraction;
  QuorColor *destination;  // the first destination pixel
  ptrdiff_t destinationStride;
  int columns, rows;  // destination pixels across and down, both > 0
  bool fast;          // point-sample instead of averaging
  // DrawAlpha's unscaled opacity: 0 for a plain draw, else 1..255, with the
  // alpha it came from (the per-pixel opacity of RGBA and GIF pixels).
  int opacity;
  double alpha;
};

// A colour written as it is.
inline QuorColor QuorOpaque(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Source over destination at opacity a (0..255): each channel becomes
// (source x a + destination x (255 - a)) >> 8, in integers.
inline QuorColor QuorBlend(QuorColor d, unsigned r, unsigned g, unsigned b, unsigned a) {
  unsigned keep = 255 - a;
  return QuorOpaque((r * a + ((d >> 16) & 0xFF) * keep) >> 8, (g * a + ((d >> 8) & 0xFF) * keep) >> 8,
                    (b * a + (d & 0xFF) * keep) >> 8);
}

// Through the pixel's alpha: opaque written as it is, transparent left alone,
// anything between blended.
inline void QuorComposite(QuorColor *d, unsigned r, unsigned g, unsigned b, unsigned a) {
  if (a == 255)
    *d = QuorOpaque(r, g, b);
  else if (a != 0)
    *d = QuorBlend(*d, r, g, b, a);
}

// Draws with both steps 1.0: rows of source pixels copied, composited or blended.
void QuorDrawFrameUnscaled(const QuorFrameDraw &job);
// Draws with scaling: running fractions through the source, a box average (or
// a point sample) per destination pixel. Boxes that would reach outside the
// frame are not drawn.
void QuorDrawFrameScaled(const QuorFrameDraw &job);

// The scaled loop's shortcuts (boxes of whole pixels summed in integers, boxes
// inside one pixel through a table, small boxes unrolled) give exactly the bits
// of its general path; turning them off lets tests compare both ways. On by
// default.
void QuorSetDrawShortcuts(bool enabled);
