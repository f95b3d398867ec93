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

// Draws with both steps 1.0: rows of source pixels copied, composited or blended.
void QuorDrawFrameUnscaled(const QuorFrameDraw &job);
// Draws with scaling: running fractions through the source, a box average (or
// a point sample) per destination pixel. Boxes that would reach outside the
// frame are not drawn.
void QuorDrawFrameScaled(const QuorFrameDraw &job);

// The scaled loop may take shortcuts that give exactly the bits of its general
// path; turning them off lets tests compare both ways. On by default.
void QuorSetDrawShortcuts(bool enabled);
