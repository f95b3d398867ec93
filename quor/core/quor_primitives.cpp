// The drawing primitives: opaque, blended and dithered rectangle fills, boxes
// and bevelled frames built from them, colour strips, single pixels and lines.
// All of them draw into the current surface and stay within the current clip.
//
// Rectangles are compared with the clip in drawing coordinates, before the
// surface offsets apply; single pixels (and so lines) compare their offset
// position. Either way nothing is written outside the surface's buffer, even
// when the clip was computed for another surface or the offsets push part of a
// rectangle beyond the buffer.
#include <algorithm>
#include <cstdlib>

#include "quor.h"
#include "quor_surface.h"
#include "quorpc.h"

namespace {

constexpr QuorColor kBlack = 0xFF000000;
constexpr QuorColor kWhite = 0xFFFFFFFF;
constexpr QuorColor kShadow = 0xFFACA899;
constexpr QuorColor kFace = 0xFFECE9D8;
constexpr QuorColor kFocusDark = 0xFF404040;

// A rectangle in drawing coordinates that lies inside both the current clip and
// the current surface's buffer; it may have no area (lx == rx or ty == by).
struct ClampedRect {
  QuorDrawSurface *surface;
  int lx, ty, rx, by;
};

// Clamps a rectangle to the current clip and to the buffer under the surface's
// offsets. False when there is no surface or the result is inverted: then
// nothing may be drawn, nor a listener told.
bool ClampToClip(int lx, int ty, int rx, int by, ClampedRect &out) {
  QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!surface) return false;
  // Every bound that survives the inversion test lies within the buffer and
  // fits an int again.
  const QuorWideRect area = QuorDrawableArea(*surface);
  int64_t left = std::max<int64_t>(lx, area.lx), top = std::max<int64_t>(ty, area.ty);
  int64_t right = std::min<int64_t>(rx, area.rx), bottom = std::min<int64_t>(by, area.by);
  if (right < left || bottom < top) return false;
  out = {surface, int(left), int(top), int(right), int(bottom)};
  return true;
}

// Calls fillRow(row, width, y) for each row of a clamped rectangle, stepping
// one buffer row at a time.
template <typename FillRow>
void ForEachRow(const ClampedRect &area, FillRow fillRow) {
  int width = area.rx - area.lx;
  if (width == 0 || area.by == area.ty) return;
  QuorColor *row = area.surface->GetSurfacePtr(area.lx, area.ty);
  ptrdiff_t stride = area.surface->GetWidth();
  for (int y = area.ty; y < area.by; y++, row += stride) fillRow(row, width, y);
}

// Blends one colour over pixels with a fixed weight. The colour's share of each
// channel is truncated once, the pixel's share per pixel, both toward zero, and
// the two are added: the sum is deliberately not rounded (white over black at
// 0.5 gives 127, white over white 254).
class AlphaBlend {
 public:
  AlphaBlend(QuorColor colour, double alpha)
      : inverse(1.0 - alpha),
        red(int(alpha * double((colour >> 16) & 0xFF))),
        green(int(alpha * double((colour >> 8) & 0xFF))),
        blue(int(alpha * double(colour & 0xFF))) {}

  // The pixel's share of a channel value.
  int PixelShare(uint32_t channel) const { return int(inverse * double(channel)); }

  QuorColor Over(QuorColor pixel) const {
    return Pack(red + PixelShare((pixel >> 16) & 0xFF), green + PixelShare((pixel >> 8) & 0xFF),
                blue + PixelShare(pixel & 0xFF));
  }

  // The same blend through a table of the pixel's shares, for large areas.
  struct Table {
    int share[256];
  };
  void FillTable(Table &table) const {
    for (uint32_t value = 0; value < 256; value++) table.share[value] = PixelShare(value);
  }
  QuorColor Over(QuorColor pixel, const Table &table) const {
    return Pack(red + table.share[(pixel >> 16) & 0xFF], green + table.share[(pixel >> 8) & 0xFF],
                blue + table.share[pixel & 0xFF]);
  }

 private:
  static QuorColor Pack(int r, int g, int b) {
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
  }

  double inverse;
  int red, green, blue;
};

// Below this many pixels filling the table costs more than it saves.
constexpr long long kBlendTableMinPixels = 64;

// The current clip intersected with the buffer, in buffer coordinates, for
// plotting single pixels at their offset positions.
class PixelWindow {
 public:
  explicit PixelWindow(QuorDrawSurface &target) : surface(target) {
    const QuorRect &clip = Quor::GetClip();
    ox = surface.GetOffsetX();
    oy = surface.GetOffsetY();
    lx = std::max(clip.lx, 0);
    ty = std::max(clip.ty, 0);
    rx = std::min(clip.rx, surface.GetWidth());
    by = std::min(clip.by, surface.GetHeight());
  }

  // The pixel at drawing position (x, y), or null when it lies outside.
  QuorColor *At(long long x, long long y) const {
    x += ox;
    y += oy;
    if (x < lx || x >= rx || y < ty || y >= by) return nullptr;
    return surface.GetRawPtr(int(x), int(y));
  }

  // The drawing x at which a walk in the given direction has left the window
  // for good.
  long long FarEdgeX(int direction) const { return direction > 0 ? rx - ox : lx - ox - 1; }
  long long FarEdgeY(int direction) const { return direction > 0 ? by - oy : ty - oy - 1; }

 private:
  QuorDrawSurface &surface;
  long long ox, oy;
  int lx, ty, rx, by;
};

// Walks from (x1, y1) toward (x2, y2), one pixel per step along the longer
// axis, never plotting the end point, and calls plot(pixel) for each pixel
// inside the clip. The other coordinate adds a double step on every pass and
// is truncated toward zero: the accumulated rounding is part of the result
// (from (0, 0) to (30, 3) the pixel at x = 10 is on row 0), so it must not be
// replaced by a multiplication. False when the line lies wholly off the clip.
template <typename Plot>
bool WalkLine(int x1, int y1, int x2, int y2, Plot plot) {
  // The off-clip test of the bounding box, in 64 bits so that max + 1 cannot overflow.
  const QuorRect &clip = Quor::GetClip();
  long long minX = std::min(x1, x2), maxX = std::max(x1, x2);
  long long minY = std::min(y1, y2), maxY = std::max(y1, y2);
  if (minX >= clip.rx || maxX + 1 <= clip.lx || minY >= clip.by || maxY + 1 <= clip.ty) return false;
  QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!surface) return true;
  PixelWindow window(*surface);

  long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
  if (std::llabs(dx) > std::llabs(dy)) {
    int direction = dx > 0 ? 1 : -1;
    double step = double(dy) / double(std::llabs(dx));
    double y = y1;
    // Past the clip's far edge every pixel would be skipped: stop there.
    long long end = direction > 0 ? std::min<long long>(x2, window.FarEdgeX(direction))
                                  : std::max<long long>(x2, window.FarEdgeX(direction));
    long long x = x1;
    for (long long count = (end - x) * direction; count > 0; count--, x += direction) {
      if (QuorColor *pixel = window.At(x, (long long)y)) plot(pixel);
      y += step;
    }
  } else {
    int direction = dy > 0 ? 1 : -1;
    double step = dy == 0 ? 0.0 : double(dx) / double(std::llabs(dy));
    double x = x1;
    long long end = direction > 0 ? std::min<long long>(y2, window.FarEdgeY(direction))
                                  : std::max<long long>(y2, window.FarEdgeY(direction));
    long long y = y1;
    for (long long count = (end - y) * direction; count > 0; count--, y += direction) {
      if (QuorColor *pixel = window.At((long long)x, y)) plot(pixel);
      x += step;
    }
  }
  return true;
}

}  // namespace

void Quor::DrawRect(int lx, int ty, int rx, int by, QuorColor c) {
  if (OffClip(lx, ty, rx, by)) return;
  ClampedRect area;
  if (!ClampToClip(lx, ty, rx, by, area)) return;
  ForEachRow(area, [c](QuorColor *row, int width, int) { std::fill_n(row, width, c); });
  // A print job repeats every fill, even one without area, in buffer coordinates.
  if (QuorPrintJob *job = area.surface->GetRectListener()) {
    int ox = area.surface->GetOffsetX(), oy = area.surface->GetOffsetY();
    job->DrawRect(area.lx + ox, area.rx + ox, area.ty + oy, area.by + oy, c);
  }
}

void Quor::DrawRectAlpha(int lx, int ty, int rx, int by, QuorColor c, double alpha) {
  if (OffClip(lx, ty, rx, by)) return;
  ClampedRect area;
  if (!ClampToClip(lx, ty, rx, by, area)) return;
  const AlphaBlend blend(c, alpha);
  long long pixels = (long long)(area.rx - area.lx) * (area.by - area.ty);
  if (pixels < kBlendTableMinPixels) {
    ForEachRow(area, [&blend](QuorColor *row, int width, int) {
      for (QuorColor *end = row + width; row != end; row++) *row = blend.Over(*row);
    });
    return;
  }
  AlphaBlend::Table table;
  blend.FillTable(table);
  ForEachRow(area, [&blend, &table](QuorColor *row, int width, int) {
    for (QuorColor *end = row + width; row != end; row++) *row = blend.Over(*row, table);
  });
}

void Quor::DrawDotRect(int lx, int ty, int rx, int by, QuorColor c1, QuorColor c2) {
  if (OffClip(lx, ty, rx, by)) return;
  ClampedRect area;
  if (!ClampToClip(lx, ty, rx, by, area)) return;
  // Diagonal steps two pixels wide, anchored to the drawing coordinates so that
  // neighbouring rectangles continue the same pattern.
  int left = area.lx;
  ForEachRow(area, [left, c1, c2](QuorColor *row, int width, int y) {
    for (int i = 0; i < width; i++) row[i] = ((left + i + y) & 2) ? c2 : c1;
  });
}

void Quor::DrawBox(int lx, int ty, int rx, int by, QuorColor fill, QuorColor border, double alpha) {
  if (OffClip(lx, ty, rx, by)) return;
  // With a blend the corner pixels are covered twice, by a row and a column.
  auto part = [alpha](int l, int t, int r, int b, QuorColor c) {
    if (alpha == 1.0)
      DrawRect(l, t, r, b, c);
    else
      DrawRectAlpha(l, t, r, b, c, alpha);
  };
  part(lx, ty, rx, ty + 1, border);
  part(lx, by - 1, rx, by, border);
  part(lx, ty, lx + 1, by, border);
  part(rx - 1, ty, rx, by, border);
  part(lx + 1, ty + 1, rx - 1, by - 1, fill);
}

// The bevelled frames leave the top-right corner pixel and one or two inner
// corner pixels untouched, so that the background shows through there.
void Quor::DrawRaisedBox(int lx, int ty, int rx, int by, bool pressed) {
  if (OffClip(lx, ty, rx, by)) return;
  if (!pressed) {
    DrawRect(lx, ty, rx - 1, ty + 1, kWhite);
    DrawRect(lx, ty + 1, lx + 1, by - 1, kWhite);
    DrawRect(rx - 2, ty + 1, rx - 1, by - 1, kShadow);
    DrawRect(lx + 1, by - 2, rx - 1, by - 1, kShadow);
    DrawRect(rx - 1, ty + 1, rx, by - 1, kBlack);
    DrawRect(lx, by - 1, rx, by, kBlack);
    DrawRect(lx + 1, ty + 1, rx - 2, by - 2, kFace);
  } else {
    DrawRect(lx, ty, rx - 1, ty + 1, kBlack);
    DrawRect(lx + 1, ty + 1, rx - 2, ty + 2, kShadow);
    DrawRect(lx, ty + 1, lx + 1, by - 1, kBlack);
    DrawRect(lx + 1, ty + 2, lx + 2, by - 2, kShadow);
    DrawRect(rx - 1, ty + 1, rx, by - 1, kWhite);
    DrawRect(lx, by - 1, rx, by, kWhite);
    DrawRect(lx + 2, ty + 2, rx - 1, by - 1, kFace);
  }
}

void Quor::DrawSunkenBox(int lx, int ty, int rx, int by, QuorColor fill) {
  if (OffClip(lx, ty, rx, by)) return;
  DrawRect(lx, ty, rx - 1, ty + 1, kShadow);
  DrawRect(lx + 1, ty + 1, rx - 2, ty + 2, kBlack);
  DrawRect(lx, ty + 1, lx + 1, by - 1, kShadow);
  DrawRect(lx + 1, ty + 2, lx + 2, by - 2, kBlack);
  DrawRect(rx - 2, ty + 1, rx - 1, by - 1, kFace);
  DrawRect(lx + 1, by - 2, rx - 1, by - 1, kFace);
  DrawRect(rx - 1, ty + 1, rx, by - 1, kWhite);
  DrawRect(lx, by - 1, rx, by, kWhite);
  DrawRect(lx + 2, ty + 2, rx - 2, by - 2, fill);
}

void Quor::DrawFocusRect(int lx, int ty, int rx, int by) {
  if (OffClip(lx, ty, rx, by)) return;
  DrawDotRect(lx, ty, rx, ty + 1, kFocusDark, kWhite);
  DrawDotRect(lx, by - 1, rx, by, kFocusDark, kWhite);
  DrawDotRect(lx, ty, lx + 1, by, kFocusDark, kWhite);
  DrawDotRect(rx - 1, ty, rx, by, kFocusDark, kWhite);
}

// The strip is a width byte, a height byte and red, green, blue triplets. Only
// as many triplets are read as the rectangle has rows (or columns); rows off
// the clip still take their triplet, so the ramp stays anchored to ty (or lx).
void Quor::DrawColourStrip(int lx, int ty, int rx, int by, const unsigned char *strip) {
  if (OffClip(lx, ty, rx, by)) return;
  int stripWidth = strip[0], stripHeight = strip[1];
  const unsigned char *rgb = strip + 2;
  if (stripWidth == 1 && stripHeight >= (long long)by - ty) {
    for (int y = ty; y < by; y++, rgb += 3) DrawRect(lx, y, rx, y + 1, QuorRGB(rgb[0], rgb[1], rgb[2]));
  } else if (stripHeight == 1 && stripWidth >= (long long)rx - lx) {
    for (int x = lx; x < rx; x++, rgb += 3) DrawRect(x, ty, x + 1, by, QuorRGB(rgb[0], rgb[1], rgb[2]));
  } else {
    Quor::Assert(false, "Unknown graphics format");
  }
}

QuorColor *Quor::GetClippedPixel(int x, int y) {
  QuorDrawSurface *surface = GetCurrentSurface();
  if (!surface) return nullptr;
  return PixelWindow(*surface).At(x, y);
}

void Quor::DrawPixel(int x, int y, QuorColor c) {
  if (QuorColor *pixel = GetClippedPixel(x, y)) *pixel = c;
}

bool Quor::DrawLine(int x1, int y1, int x2, int y2, QuorColor c) {
  return WalkLine(x1, y1, x2, y2, [c](QuorColor *pixel) { *pixel = c; });
}

bool Quor::DrawLineAlpha(int x1, int y1, int x2, int y2, QuorColor c, double alpha) {
  const AlphaBlend blend(c, alpha);
  return WalkLine(x1, y1, x2, y2, [&blend](QuorColor *pixel) { *pixel = blend.Over(*pixel); });
}
