// The scaled pixel loop of the picture draws. It walks the source with running
// fractions, one step per destination pixel, and gives each destination pixel
// the average of its box of source pixels (or, point-sampling, the box's
// top-left pixel). Each draw picks one instantiation for its layout and mode.
//
// The x fraction starts every row at the same value, so where each column's box
// starts and how it covers a source row is worked out once per draw. Three kinds
// of box take a shortcut with exactly the general average's bits:
// - a box of whole pixels (every share exactly 1.0) adds each channel times 1.0, so its
//   double sums are integers and are summed exactly in integers instead;
// - a box inside one pixel adds one term, channel x (step x x step y), so its
//   result depends on the channel alone and comes from a table of 256;
// - any other box over at most two pixels each way adds its terms in the
//   general order, but without the general loops.
#include <vector>

#include "quorimage.h"
#include "quorimage_average.h"
#include "quorimage_draw.h"

namespace {

bool shortcutsEnabled = true;

// How a box covers the source along one axis, as far as the shortcuts care.
enum : unsigned char {
  kWholePixels = 1,  // every share exactly 1.0, and few enough pixels to sum in 32 bits
  kInsidePixel = 2,  // one pixel, covered by the whole step
  kSmallBox = 4,     // at most two pixels
};

// 255 x 4096 x 4096 still fits 32 bits.
constexpr int64_t kMaxWholeSpan = 4096;

unsigned char ShortcutKind(const QuorBoxSpan &span, double step) {
  unsigned char kind = 0;
  if (span.first == 1.0 && span.last == 1.0 && span.count <= kMaxWholeSpan) kind |= kWholePixels;
  if (span.count == 1 && span.first == step) kind |= kInsidePixel;
  if (span.count <= 2) kind |= kSmallBox;
  return kind;
}

// One destination column: where its box starts in a source row, in bytes, and
// how it covers the row.
struct ColumnPlan {
  ptrdiff_t offset;
  QuorBoxSpan span;
  unsigned char kind;
};

// How a scaled draw gets each destination pixel from its box.
enum class Sample {
  kAverageOpaque,     // averaged colour, written opaque
  kAverageComposite,  // averaged colour, composited by the top-left pixel's alpha
  kPointOpaque,       // the top-left pixel's colour, written opaque
  kPointComposite,    // the top-left pixel's colour and alpha, composited
  kPointCopy,         // the top-left pixel's 32-bit value, unchanged
};

constexpr bool Averages(Sample sample) {
  return sample == Sample::kAverageOpaque || sample == Sample::kAverageComposite;
}

// Works out the columns of a draw into plan; returns how many can be drawn.
// Stops early at a box that would reach past the frame's right edge, which the
// arithmetic never produces but the reads must not depend on.
int PlanColumns(const QuorFrameDraw &job, int bytesPerPixel, bool averaging, std::vector<ColumnPlan> &plan) {
  if (plan.size() < size_t(job.columns)) plan.resize(size_t(job.columns));
  double fraction = job.xFraction;
  int64_t column = job.sourceColumn;
  for (int x = 0; x < job.columns; x++) {
    QuorBoxSpan span = {1, job.stepx, job.stepx};
    if (averaging) span = QuorMeasureBoxSpan(fraction, job.stepx, kQuorColumnsLeftLimit);
    if (column < 0 || column + span.count > int64_t(job.width)) return x;
    plan[size_t(x)] = {ptrdiff_t(column) * bytesPerPixel, span, ShortcutKind(span, job.stepx)};
    fraction += job.stepx;
    QuorCarryWholePixels(fraction, column);
  }
  return job.columns;
}

// The sum of a box of whole pixels, in integers, scaled as the average scales
// its (then integral) double sums.
template <class Pixel>
inline void SumWholePixels(const unsigned char *topLeft, ptrdiff_t stride, int64_t across, int64_t down, double weight,
                           unsigned &r, unsigned &g, unsigned &b) {
  uint32_t sumR = 0, sumG = 0, sumB = 0;
  const unsigned char *row = topLeft;
  for (int64_t k = 0;;) {
    const unsigned char *p = row;
    for (int64_t j = 0; j < across; j++, p += Pixel::kBytes) {
      unsigned red, green, blue;
      Pixel::Read(p, red, green, blue);
      sumR += red, sumG += green, sumB += blue;
    }
    if (++k == down) break;
    row += stride;
  }
  r = unsigned(int(double(sumR) * weight));
  g = unsigned(int(double(sumG) * weight));
  b = unsigned(int(double(sumB) * weight));
}

// The general average of a box over at most two pixels each way, unrolled:
// the same terms, added in the same order.
template <class Pixel>
inline void AverageSmallBox(const unsigned char *topLeft, ptrdiff_t stride, const QuorBoxSpan &columns,
                            const QuorBoxSpan &rows, double weight, unsigned &r, unsigned &g, unsigned &b) {
  QuorBoxSums<Pixel> sums;
  sums.Add(topLeft, columns.first * rows.first);
  if (columns.count == 2) sums.Add(topLeft + Pixel::kBytes, columns.last * rows.first);
  if (rows.count == 2) {
    sums.Add(topLeft + stride, columns.first * rows.last);
    if (columns.count == 2) sums.Add(topLeft + stride + Pixel::kBytes, columns.last * rows.last);
  }
  sums.Result(weight, r, g, b);
}

// Everything one scaled draw needs per pixel.
struct ScaledDraw {
  const QuorFrameDraw &job;
  const ColumnPlan *plan;
  int columns;
  unsigned char everyColumn;  // the shortcut kinds all columns share
  double weight;
  unsigned char insideTable[256];
};

// Writes a destination pixel from a colour, as the sampling mode says.
template <Sample kSample>
inline void Put(QuorColor *d, unsigned r, unsigned g, unsigned b, const unsigned char *topLeft) {
  if (kSample == Sample::kAverageComposite || kSample == Sample::kPointComposite)
    QuorComposite(d, r, g, b, QuorPixelBytes4::Alpha(topLeft));
  else
    *d = QuorOpaque(r, g, b);
}

// Transparent top-left pixels leave the destination as it is: nothing to average.
template <Sample kSample>
inline bool Transparent(const unsigned char *topLeft) {
  return kSample == Sample::kAverageComposite && QuorPixelBytes4::Alpha(topLeft) == 0;
}

// One destination row, its boxes starting in the source row rowStart and
// covering rows as rowSpan says.
template <class Pixel, Sample kSample>
void DrawRow(const ScaledDraw &draw, const unsigned char *rowStart, const QuorBoxSpan &rowSpan, unsigned char rowKind,
             QuorColor *d) {
  const ColumnPlan *plan = draw.plan;
  const int columns = draw.columns;
  const ptrdiff_t stride = draw.job.stride;
  unsigned r, g, b;
  if (!Averages(kSample)) {
    for (int x = 0; x < columns; x++) {
      const unsigned char *p = rowStart + plan[x].offset;
      if (kSample == Sample::kPointCopy) {
        d[x] = QuorPixelColor::Load(p);
      } else {
        Pixel::Read(p, r, g, b);
        Put<kSample>(d + x, r, g, b, p);
      }
    }
    return;
  }
  const unsigned char shared = rowKind & draw.everyColumn;
  if (shared & kInsidePixel) {
    for (int x = 0; x < columns; x++) {
      const unsigned char *p = rowStart + plan[x].offset;
      if (Transparent<kSample>(p)) continue;
      Pixel::Read(p, r, g, b);
      Put<kSample>(d + x, draw.insideTable[r], draw.insideTable[g], draw.insideTable[b], p);
    }
  } else if (shared & kWholePixels) {
    for (int x = 0; x < columns; x++) {
      const unsigned char *p = rowStart + plan[x].offset;
      if (Transparent<kSample>(p)) continue;
      SumWholePixels<Pixel>(p, stride, plan[x].span.count, rowSpan.count, draw.weight, r, g, b);
      Put<kSample>(d + x, r, g, b, p);
    }
  } else {
    for (int x = 0; x < columns; x++) {
      const unsigned char *p = rowStart + plan[x].offset;
      if (Transparent<kSample>(p)) continue;
      unsigned char kind = plan[x].kind & rowKind;
      if (kind & kInsidePixel) {
        Pixel::Read(p, r, g, b);
        r = draw.insideTable[r], g = draw.insideTable[g], b = draw.insideTable[b];
      } else if (kind & kWholePixels) {
        SumWholePixels<Pixel>(p, stride, plan[x].span.count, rowSpan.count, draw.weight, r, g, b);
      } else if (kind & kSmallBox) {
        AverageSmallBox<Pixel>(p, stride, plan[x].span, rowSpan, draw.weight, r, g, b);
      } else {
        QuorAverageBox<Pixel>(p, stride, plan[x].span, rowSpan, draw.weight, r, g, b);
      }
      Put<kSample>(d + x, r, g, b, p);
    }
  }
}

template <class Pixel, Sample kSample>
void DrawScaled(const QuorFrameDraw &job) {
  static thread_local std::vector<ColumnPlan> planStore;
  ScaledDraw draw = {job, nullptr, 0, 0, 1.0 / (job.stepx * job.stepy), {}};
  draw.columns = PlanColumns(job, Pixel::kBytes, Averages(kSample), planStore);
  draw.plan = planStore.data();
  if (draw.columns == 0) return;

  if (Averages(kSample) && shortcutsEnabled) {
    draw.everyColumn = kWholePixels | kInsidePixel | kSmallBox;
    unsigned char anyColumn = 0;
    for (int x = 0; x < draw.columns; x++) {
      draw.everyColumn &= draw.plan[x].kind;
      anyColumn |= draw.plan[x].kind;
    }
    // The one term of a box inside a pixel, made exactly as the average makes it.
    if (anyColumn & kInsidePixel) {
      const double area = job.stepx * job.stepy;
      for (unsigned channel = 0; channel < 256; channel++) {
        double sum = 0.0;
        sum += double(channel) * area;
        draw.insideTable[channel] = (unsigned char)int(sum * draw.weight);
      }
    }
  }

  double fraction = job.yFraction;
  int64_t row = job.sourceRow;
  for (int y = 0; y < job.rows; y++) {
    QuorBoxSpan rowSpan = {1, job.stepy, job.stepy};
    if (Averages(kSample)) rowSpan = QuorMeasureBoxSpan(fraction, job.stepy, kQuorRowsLeftLimit);
    // Never reached by the arithmetic; the reads must not depend on it.
    if (row < 0 || row + rowSpan.count > int64_t(job.height)) return;
    unsigned char rowKind = shortcutsEnabled ? ShortcutKind(rowSpan, job.stepy) : 0;
    DrawRow<Pixel, kSample>(draw, job.pixels + row * job.stride, rowSpan, rowKind,
                            job.destination + y * job.destinationStride);
    fraction += job.stepy;
    QuorCarryWholePixels(fraction, row);
  }
}

}  // namespace

void QuorSetDrawShortcuts(bool enabled) { shortcutsEnabled = enabled; }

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
