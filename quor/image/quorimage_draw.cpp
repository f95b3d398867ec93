// Drawing pictures onto the current surface: a frame placed at a point, cut to
// the current clip and to the surface's buffer, with the part cut off on the
// left and top carried into the source as whole pixels plus a fraction; then
// the pixel loops (quorimage_draw_unscaled.cpp, quorimage_draw_scaled.cpp) fill
// what is left. Also the tiled draw, which covers a rectangle with unscaled
// copies, and the band stretch, which spreads a frame's pixels over the rows or
// columns of a rectangle.
#include "quorimage_draw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "quor_surface.h"
#include "quorimage.h"
#include "quorimage_average.h"
#include "quorpc.h"

namespace {

// A frame as the draws need it.
struct FrameSource {
  const unsigned char *pixels;
  int format;
  unsigned width, height;
  double stepx, stepy;
  int BytesPerPixel() const { return format == IMAGEFORMAT_RGB || format == IMAGEFORMAT_JPG ? 3 : 4; }
  ptrdiff_t Stride() const { return ptrdiff_t(BytesPerPixel()) * ptrdiff_t(width); }
};

// The frame's pixels and layout, or false when there is nothing that can be
// drawn: a frame index out of range, a frame without a buffer, a format that
// has no drawing (above IMAGEFORMAT_QUORCOLOR), a pixel size that does not
// match the format (the buffer would be read past its end), or no pixels at all.
bool FindFrame(const QuorImage &image, int frame, double stepx, double stepy, FrameSource &source) {
  if (frame < 0) return false;
  const unsigned char *pixels = image.GetFrame(unsigned(frame));
  int format = image.GetFormat();
  if (!pixels || format < IMAGEFORMAT_RGB || format > IMAGEFORMAT_QUORCOLOR) return false;
  source = {pixels, format, image.GetImageWidth(), image.GetImageHeight(), stepx, stepy};
  return image.GetBytesPerPixel() == source.BytesPerPixel() && source.width != 0 && source.height != 0;
}

// Steps the loops can walk: finite and positive, and a box area whose
// reciprocal (the average's weight) is finite. A scale of 0 gives an infinite
// step, an infinite scale a zero step: neither is walked, nor are scales so
// large both ways that the box's area vanishes.
bool WalkableSteps(double stepx, double stepy) {
  return std::isfinite(stepx) && std::isfinite(stepy) && stepx > 0.0 && stepy > 0.0 && stepx * stepy >= DBL_MIN;
}

// Far beyond any distance between two ints, so that positions plus covered
// pixels stay exact in 64 bits.
constexpr int64_t kFarAway = int64_t(1) << 40;

// The destination pixels a frame covers along one axis: its size divided by
// the step in double and truncated toward zero (an 11-pixel row at step 11/3,
// rounded up in its last bit, covers 2 pixels, not 3); unscaled, the size.
int64_t CoveredPixels(unsigned size, double step) {
  double covered = step != 1.0 ? std::trunc(double(size) / step) : double(size);
  return covered < double(kFarAway) ? int64_t(covered) : kFarAway;
}

// Where the first visible box starts in the source when skipped destination
// pixels are cut off: whole pixels unscaled, else skipped x step as a fraction
// carried into whole pixels (one multiplication, not a sum of steps, so that a
// far cut costs nothing). With a step that binary fractions cannot hold, the
// product and the loops' running sum may part in the last bits: a picture
// repainted in part can then differ by a shade from the same picture drawn
// whole.
void SkipIntoSource(int64_t skipped, double step, int64_t &pixel, double &fraction) {
  if (step == 1.0) {
    pixel += skipped;
    return;
  }
  fraction = double(skipped) * step + fraction;
  QuorCarryWholePixels(fraction, pixel);
}

// Places a frame with its top-left at (x, y): the covered rectangle cut to the
// current clip and to the pixels the surface's buffer holds under its offsets.
// Fills the job's source start and destination; area receives the rectangle in
// buffer coordinates. False when nothing is left to draw.
bool PlaceFrame(const FrameSource &source, int x, int y, QuorDrawSurface &surface, QuorFrameDraw &job, QuorRect &area) {
  const QuorWideRect drawable = QuorDrawableArea(surface);
  int64_t lx = x, ty = y;
  int64_t rx = lx + CoveredPixels(source.width, source.stepx);
  int64_t by = ty + CoveredPixels(source.height, source.stepy);
  if (lx >= drawable.rx || rx <= drawable.lx || ty >= drawable.by || by <= drawable.ty) return false;

  job.sourceColumn = job.sourceRow = 0;
  job.xFraction = job.yFraction = 0.0;
  if (lx < drawable.lx) {
    SkipIntoSource(drawable.lx - lx, source.stepx, job.sourceColumn, job.xFraction);
    lx = drawable.lx;
  }
  rx = std::min(rx, drawable.rx);
  if (ty < drawable.ty) {
    SkipIntoSource(drawable.ty - ty, source.stepy, job.sourceRow, job.yFraction);
    ty = drawable.ty;
  }
  by = std::min(by, drawable.by);
  if (ty >= by || lx >= rx) return false;

  job.pixels = source.pixels;
  job.format = source.format;
  job.width = source.width;
  job.height = source.height;
  job.stride = source.Stride();
  job.stepx = source.stepx;
  job.stepy = source.stepy;
  job.destination = surface.GetSurfacePtr(int(lx), int(ty));
  job.destinationStride = surface.GetWidth();
  job.columns = int(rx - lx);
  job.rows = int(by - ty);
  const int64_t ox = surface.GetOffsetX(), oy = surface.GetOffsetY();
  area = {int(lx + ox), int(ty + oy), int(rx + ox), int(by + oy)};
  return true;
}

// Draw and DrawAlpha once the frame is known: place, fill, tell the listener.
// withOpacity selects DrawAlpha, whose opacity applies to unscaled pixels.
bool DrawFrame(const FrameSource &source, int x, int y, bool fast, bool withOpacity, double alpha) {
  QuorDrawSurface *surface = Quor::GetCurrentSurface();
  if (!surface || !WalkableSteps(source.stepx, source.stepy)) return false;
  QuorFrameDraw job;
  QuorRect area;
  if (!PlaceFrame(source, x, y, *surface, job, area)) return false;
  job.fast = fast;
  job.opacity = 0;
  job.alpha = 1.0;
  if (withOpacity) {
    // Outside 0..1 the blend would carry into the neighbouring channel.
    alpha = alpha > 0.0 ? std::min(alpha, 1.0) : 0.0;
    job.opacity = int(alpha * 255.0);
    if (job.opacity == 0) return false;
    job.alpha = alpha;
  }
  if (source.stepx != 1.0 || source.stepy != 1.0)
    QuorDrawFrameScaled(job);
  else
    QuorDrawFrameUnscaled(job);
  if (QuorPrintJob *listener = surface->GetRectListener())
    listener->PrintSurfaceBand(area.lx, area.rx, area.ty, area.by);
  return true;
}

// The colour of a frame's first pixel; its alpha is not looked at.
QuorColor FirstPixelColour(const FrameSource &source) {
  unsigned r, g, b;
  switch (source.format) {
    case IMAGEFORMAT_RGB:
    case IMAGEFORMAT_JPG:
      QuorPixelBytes3::Read(source.pixels, r, g, b);
      break;
    case IMAGEFORMAT_QUORCOLOR:
      QuorPixelColor::Read(source.pixels, r, g, b);
      break;
    default:
      QuorPixelBytes4::Read(source.pixels, r, g, b);
      break;
  }
  return QuorRGB(r, g, b);
}

// Spreads the frame's pixels, taken as one sequence in memory order, over
// bands of the rectangle {lx, ty, rx, by}: one-pixel rows when horizontal, else
// one-pixel columns. Each band shows the average of its share of the sequence,
// which runs on from where the previous band's share ended.
template <class Pixel>
void StretchBands(const FrameSource &source, int lx, int ty, int rx, int by, bool horizontal) {
  int64_t bands = horizontal ? int64_t(by) - ty : int64_t(rx) - lx;
  uint64_t count = uint64_t(source.width) * source.height;
  if (bands <= 0 || count == 0) return;
  double perBand = double(count) / double(bands);
  double weight = 1.0 / perBand;
  const QuorBoxSpan onePixel = {1, 1.0, 1.0};
  const QuorRect &clip = Quor::GetClip();

  double fraction = 0.0;
  int64_t next = 0;  // the sequence's pixel where the band's share starts
  for (int64_t band = 0; band < bands; band++) {
    int64_t at = (horizontal ? ty : lx) + band;
    // Later bands lie beyond the clip too; earlier ones only move the sequence on.
    if (horizontal ? at >= clip.by : at >= clip.rx) break;
    bool visible =
        horizontal ? !Quor::OffClip(lx, int(at), rx, int(at) + 1) : !Quor::OffClip(int(at), ty, int(at) + 1, by);
    if (visible) {
      // Each row of the box is one pixel of the sequence when horizontal.
      QuorBoxSpan share = horizontal ? QuorMeasureBoxSpan(fraction, perBand, kQuorRowsLeftLimit)
                                     : QuorMeasureBoxSpan(fraction, perBand, kQuorColumnsLeftLimit);
      if (next < 0 || uint64_t(next + share.count) > count) return;
      const unsigned char *start = source.pixels + next * Pixel::kBytes;
      unsigned r, g, b;
      if (horizontal)
        QuorAverageBox<Pixel>(start, Pixel::kBytes, onePixel, share, weight, r, g, b);
      else
        QuorAverageBox<Pixel>(start, Pixel::kBytes, share, onePixel, weight, r, g, b);
      if (horizontal)
        Quor::DrawRect(lx, int(at), rx, int(at) + 1, QuorRGB(r, g, b));
      else
        Quor::DrawRect(int(at), ty, int(at) + 1, by, QuorRGB(r, g, b));
    }
    fraction += perBand;
    QuorCarryWholePixels(fraction, next);
  }
}

}  // namespace

bool QuorImage::Draw(int frame, int x, int y) {
  bool fast = GetFastDraw();
  if (!LoadPixels()) return false;
  FrameSource source = {};
  if (!FindFrame(*this, frame, stepx, stepy, source)) return false;
  if (!memimage && !imagelocked && !pinned) MoveToFrontOfDrawnList();
  return DrawFrame(source, x, y, fast, false, 1.0);
}

bool QuorImage::DrawAlpha(int frame, int x, int y, double alpha) {
  bool fast = GetFastDraw();
  if (!LoadPixels()) return false;
  FrameSource source = {};
  if (!FindFrame(*this, frame, stepx, stepy, source)) return false;
  if (!memimage && !imagelocked && !pinned) MoveToFrontOfDrawnList();
  return DrawFrame(source, x, y, fast, true, alpha);
}

bool QuorImage::TileDraw(int frame, int lx, int ty, int rx, int by) {
  Quor::Assert(stepx == 1.0 && stepy == 1.0, "This is an unscaled tiledraw only!");
  Quor::PushClip();
  Quor::ShrinkClip(lx, ty, rx, by);
  const QuorRect clip = Quor::GetClip();
  FrameSource source = {};
  bool drawn = clip.lx < clip.rx && clip.ty < clip.by && LoadPixels() && FindFrame(*this, frame, stepx, stepy, source);
  if (drawn) {
    if (!memimage && !imagelocked && !pinned) MoveToFrontOfDrawnList();
    if (width == 1 && height == 1) {
      Quor::DrawRectAlpha(lx, ty, rx, by, FirstPixelColour(source), 1.0);
    } else {
      // Tiles before the clip's left and top edges would draw nothing: start
      // at the first one that reaches into it, and stop at its far edges.
      int64_t firstX = lx + (clip.lx - int64_t(lx)) / width * width;
      int64_t firstY = ty + (clip.ty - int64_t(ty)) / height * height;
      for (int64_t tileY = firstY; tileY < clip.by; tileY += height)
        for (int64_t tileX = firstX; tileX < clip.rx; tileX += width) Draw(frame, int(tileX), int(tileY));
    }
  }
  Quor::PopClip();
  return drawn;
}

void QuorImage::DrawStretchBands(int frame, int lx, int ty, int rx, int by, bool horizontal) {
  if (Quor::OffClip(lx, ty, rx, by)) return;
  if (!LoadPixels()) return;
  FrameSource source = {};
  if (!FindFrame(*this, frame, stepx, stepy, source)) return;
  if (!memimage && !pinned) MoveToFrontOfDrawnList();
  switch (format) {
    case IMAGEFORMAT_RGB:
    case IMAGEFORMAT_JPG:
      StretchBands<QuorPixelBytes3>(source, lx, ty, rx, by, horizontal);
      break;
    case IMAGEFORMAT_QUORCOLOR:
      StretchBands<QuorPixelColor>(source, lx, ty, rx, by, horizontal);
      break;
    default:
      StretchBands<QuorPixelBytes4>(source, lx, ty, rx, by, horizontal);
      break;
  }
}
