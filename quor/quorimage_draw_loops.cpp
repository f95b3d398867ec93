// The pixel loops of the picture draws. The unscaled loop copies, composites or
// blends rows of source pixels; the scaled loop walks the source with running
// fractions and gives each destination pixel the average of its box, or a
// point sample. Each draw picks one instantiation for its format and mode.
#include <cstring>

#include "quorimage.h"
#include "quorimage_average.h"
#include "quorimage_draw.h"

namespace {

bool shortcutsEnabled = true;

QuorColor Opaque(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Source over destination at opacity a: each channel becomes
// (source x a + destination x (255 - a)) >> 8, in integers.
QuorColor Blend(QuorColor d, unsigned r, unsigned g, unsigned b, unsigned a) {
  unsigned keep = 255 - a;
  return Opaque((r * a + ((d >> 16) & 0xFF) * keep) >> 8, (g * a + ((d >> 8) & 0xFF) * keep) >> 8,
                (b * a + (d & 0xFF) * keep) >> 8);
}

// Through the pixel's alpha: opaque written as it is, transparent left alone.
void Composite(QuorColor *d, unsigned r, unsigned g, unsigned b, unsigned a) {
  if (a == 255)
    *d = Opaque(r, g, b);
  else if (a != 0)
    *d = Blend(*d, r, g, b, a);
}

// Calls drawRow(source, destination) for each row of the job, the source at
// the first visible pixel of its row.
template <class DrawRow>
void ForEachRow(const QuorFrameDraw &job, int bytesPerPixel, DrawRow drawRow) {
  const unsigned char *first = job.pixels + job.sourceRow * job.stride + job.sourceColumn * bytesPerPixel;
  for (int row = 0; row < job.rows; row++)
    drawRow(first + row * job.stride, job.destination + row * job.destinationStride);
}

// How a scaled draw gets each destination pixel from its box.
enum class Sample {
  kAverageOpaque,     // averaged colour, written opaque
  kAverageComposite,  // averaged colour, composited by the top-left pixel's alpha
  kPointOpaque,       // the top-left pixel's colour, written opaque
  kPointComposite,    // the top-left pixel's colour and alpha, composited
  kPointCopy,         // the top-left pixel's 32-bit value, unchanged
};

template <class Pixel, Sample kSample>
void DrawScaled(const QuorFrameDraw &job) {
  constexpr bool kAverage = kSample == Sample::kAverageOpaque || kSample == Sample::kAverageComposite;
  const double weight = 1.0 / (job.stepx * job.stepy);
  double yFraction = job.yFraction;
  int64_t row = job.sourceRow;
  for (int y = 0; y < job.rows; y++) {
    QuorBoxSpan rows = {1, job.stepy, job.stepy};
    if (kAverage) rows = QuorMeasureBoxSpan(yFraction, job.stepy, kQuorRowsLeftLimit);
    if (row >= int64_t(job.height) || row + rows.count > int64_t(job.height)) return;
    const unsigned char *rowStart = job.pixels + row * job.stride;
    QuorColor *d = job.destination + y * job.destinationStride;
    double xFraction = job.xFraction;
    int64_t column = job.sourceColumn;
    for (int x = 0; x < job.columns; x++, d++) {
      QuorBoxSpan columns = {1, job.stepx, job.stepx};
      if (kAverage) columns = QuorMeasureBoxSpan(xFraction, job.stepx, kQuorColumnsLeftLimit);
      if (column >= int64_t(job.width) || column + columns.count > int64_t(job.width)) break;
      const unsigned char *p = rowStart + column * Pixel::kBytes;
      unsigned r, g, b;
      if (kSample == Sample::kPointCopy) {
        *d = QuorPixelColor::Load(p);
      } else if (kSample == Sample::kPointOpaque) {
        Pixel::Read(p, r, g, b);
        *d = Opaque(r, g, b);
      } else if (kSample == Sample::kPointComposite) {
        Pixel::Read(p, r, g, b);
        Composite(d, r, g, b, QuorPixelBytes4::Alpha(p));
      } else if (kSample == Sample::kAverageOpaque) {
        QuorAverageBox<Pixel>(p, job.stride, columns, rows, weight, r, g, b);
        *d = Opaque(r, g, b);
      } else {
        unsigned a = QuorPixelBytes4::Alpha(p);
        if (a != 0) {
          QuorAverageBox<Pixel>(p, job.stride, columns, rows, weight, r, g, b);
          Composite(d, r, g, b, a);
        }
      }
      xFraction += job.stepx;
      QuorCarryWholePixels(xFraction, column);
    }
    yFraction += job.stepy;
    QuorCarryWholePixels(yFraction, row);
  }
}

}  // namespace

void QuorSetDrawShortcuts(bool enabled) { shortcutsEnabled = enabled; }

void QuorDrawFrameUnscaled(const QuorFrameDraw &job) {
  const int count = job.columns;
  switch (job.format) {
    case IMAGEFORMAT_RGB:
    case IMAGEFORMAT_JPG:
      if (job.opacity == 0) {
        ForEachRow(job, 3, [count](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 3) d[x] = Opaque(s[0], s[1], s[2]);
        });
      } else {
        // DrawAlpha blends even at full opacity.
        unsigned opacity = unsigned(job.opacity);
        ForEachRow(job, 3, [count, opacity](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 3) d[x] = Blend(d[x], s[0], s[1], s[2], opacity);
        });
      }
      break;
    case IMAGEFORMAT_QUORCOLOR:
      ForEachRow(job, 4, [count](const unsigned char *s, QuorColor *d) { memcpy(d, s, size_t(count) * 4); });
      break;
    case IMAGEFORMAT_GIF:
    case IMAGEFORMAT_RGBA:
      if (job.opacity == 0) {
        ForEachRow(job, 4, [count](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 4) Composite(d + x, s[0], s[1], s[2], s[3]);
        });
      } else {
        // Each pixel's opacity is trunc(alpha x its own alpha); DrawAlpha blends
        // even at full opacity.
        unsigned opacityOf[256];
        for (unsigned a = 0; a < 256; a++) opacityOf[a] = unsigned(int(job.alpha * double(a)));
        ForEachRow(job, 4, [count, &opacityOf](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 4)
            if (unsigned opacity = opacityOf[s[3]]) d[x] = Blend(d[x], s[0], s[1], s[2], opacity);
        });
      }
      break;
    default:
      break;
  }
}

void QuorDrawFrameScaled(const QuorFrameDraw &job) {
  switch (job.format) {
    case IMAGEFORMAT_RGB:
      DrawScaled<QuorPixelBytes3, Sample::kPointOpaque>(job);
      break;
    case IMAGEFORMAT_JPG:
      if (job.fast)
        DrawScaled<QuorPixelBytes3, Sample::kPointOpaque>(job);
      else
        DrawScaled<QuorPixelBytes3, Sample::kAverageOpaque>(job);
      break;
    case IMAGEFORMAT_QUORCOLOR:
      if (job.fast)
        DrawScaled<QuorPixelColor, Sample::kPointCopy>(job);
      else
        DrawScaled<QuorPixelColor, Sample::kAverageOpaque>(job);
      break;
    case IMAGEFORMAT_GIF:
    case IMAGEFORMAT_RGBA:
      if (job.fast)
        DrawScaled<QuorPixelBytes4, Sample::kPointComposite>(job);
      else
        DrawScaled<QuorPixelBytes4, Sample::kAverageComposite>(job);
      break;
    default:
      break;
  }
}
