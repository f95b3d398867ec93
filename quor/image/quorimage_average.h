// quorimage_average.h: reading the pixels of a picture frame and averaging a
// box of them, shared by the picture draws (plain, tiled and banded). Internal
// to the picture family.
//
// A box starts a fraction of the way into a source pixel and extends a number
// of source pixels (not necessarily whole) across and down. Along each axis it
// covers a run of pixels: the first partly or wholly, those in between wholly,
// the last partly or wholly. The average adds every covered pixel's channels
// times the covered area, row by row, in double precision, and scales the sums
// by a weight (one over the box's area) before truncating them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "quor.h"

// Pixel readers, one per frame layout: kBytes per pixel, Read gives the colour.
struct QuorPixelBytes3 {  // R, G, B
  static constexpr int kBytes = 3;
  static void Read(const unsigned char *p, unsigned &r, unsigned &g, unsigned &b) { r = p[0], g = p[1], b = p[2]; }
};

struct QuorPixelBytes4 {  // R, G, B, A; the alpha is read on its own
  static constexpr int kBytes = 4;
  static void Read(const unsigned char *p, unsigned &r, unsigned &g, unsigned &b) { r = p[0], g = p[1], b = p[2]; }
  static unsigned Alpha(const unsigned char *p) { return p[3]; }
};

struct QuorPixelColor {  // one QuorColor, possibly unaligned in the frame
  static constexpr int kBytes = 4;
  static QuorColor Load(const unsigned char *p) {
    QuorColor value;
    memcpy(&value, p, sizeof value);
    return value;
  }
  static void Read(const unsigned char *p, unsigned &r, unsigned &g, unsigned &b) {
    QuorColor value = Load(p);
    r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
  }
};

// A box stops taking columns once less than this is left across, and rows once
// less than the second is left down. Both are written as the single-precision
// numbers nearest 0.001 and 0.0001 and compared as doubles.
constexpr double kQuorColumnsLeftLimit = 0.0010000000474974513;
constexpr double kQuorRowsLeftLimit = 0.00009999999747378752;

// The run of source pixels a box covers along one axis: count pixels, the first
// covered by first, the last by last (the same pixel when count is 1), every one
// in between by exactly 1.0.
struct QuorBoxSpan {
  int64_t count;
  double first;
  double last;
};

// Measures one axis of a box that starts fraction (0 <= fraction < 1) into its
// first pixel and extends extent pixels, exactly as the average walks it: the
// first part is what is left of the first pixel (or the whole extent if it ends
// there), then whole pixels while more than 1.0 is left, then the remainder,
// until no more than limit is left. The walk is counted in closed form: taking
// 1.0 away from a double below 2^53 is exact, so subtracting the whole pixels
// at once leaves the same remainder as one at a time. The extent must be finite
// and small enough to count in pixels.
inline QuorBoxSpan QuorMeasureBoxSpan(double fraction, double extent, double limit) {
  double first = (extent > 1.0 - fraction) ? 1.0 - fraction : extent;
  double left = extent - first;
  if (!(left > limit)) return {1, first, first};
  double whole = left > 1.0 ? std::ceil(left - 1.0) : 0.0;
  double rest = left - whole;
  if (rest > limit) return {2 + int64_t(whole), first, rest};
  return {1 + int64_t(whole), first, whole > 0.0 ? 1.0 : first};
}

// The running sums of one box: every pixel adds channel x its covered area.
// The order of the additions is part of the result and must not change.
template <class Pixel>
struct QuorBoxSums {
  double r = 0.0, g = 0.0, b = 0.0;

  void Add(const unsigned char *p, double area) {
    unsigned red, green, blue;
    Pixel::Read(p, red, green, blue);
    r += double(red) * area;
    g += double(green) * area;
    b += double(blue) * area;
  }
  // The sums times weight, truncated toward zero.
  void Result(double weight, unsigned &red, unsigned &green, unsigned &blue) const {
    red = unsigned(int(r * weight));
    green = unsigned(int(g * weight));
    blue = unsigned(int(b * weight));
  }
};

// Averages the box whose top-left pixel is topLeft: rows stride bytes apart,
// columns Pixel::kBytes apart. Every pixel adds channel x (column part x row
// part) to its sum; the sums, times weight, are truncated toward zero. The
// order of the additions is part of the result and must not change.
template <class Pixel>
inline void QuorAverageBox(const unsigned char *topLeft, ptrdiff_t stride, const QuorBoxSpan &columns,
                           const QuorBoxSpan &rows, double weight, unsigned &r, unsigned &g, unsigned &b) {
  QuorBoxSums<Pixel> sums;
  // A whole column's area is 1.0 x the row's part: the part itself, exactly.
  auto addRow = [&](const unsigned char *p, double rowPart) {
    sums.Add(p, columns.first * rowPart);
    if (columns.count == 1) return;
    for (int64_t middle = columns.count - 2; middle > 0; middle--) {
      p += Pixel::kBytes;
      sums.Add(p, rowPart);
    }
    sums.Add(p + Pixel::kBytes, columns.last * rowPart);
  };
  addRow(topLeft, rows.first);
  if (rows.count > 1) {
    const unsigned char *row = topLeft;
    for (int64_t middle = rows.count - 2; middle > 0; middle--) {
      row += stride;
      addRow(row, 1.0);
    }
    addRow(row + stride, rows.last);
  }
  sums.Result(weight, r, g, b);
}

// Moves whole pixels out of a running fraction: the same as subtracting 1.0
// (and stepping one pixel) while the fraction is at least 1.0, since every such
// subtraction is exact for fractions below 2^53, which the draws stay under.
inline void QuorCarryWholePixels(double &fraction, int64_t &pixel) {
  if (fraction >= 1.0) {
    int64_t whole = int64_t(fraction);
    pixel += whole;
    fraction -= double(whole);
  }
}
