// The unscaled pixel loop of the picture draws: rows of source pixels copied
// (QuorColor values), written opaque (RGB and JPEG layouts) or composited
// through their alpha (RGBA and GIF layouts); DrawAlpha blends them instead.
#include <cstring>

#include "quorimage.h"
#include "quorimage_draw.h"

namespace {

// Calls drawRow(source, destination) for each row of the job, the source at
// the first visible pixel of its row.
template <class DrawRow>
void ForEachRow(const QuorFrameDraw &job, int bytesPerPixel, DrawRow drawRow) {
  const unsigned char *first = job.pixels + job.sourceRow * job.stride + job.sourceColumn * bytesPerPixel;
  for (int row = 0; row < job.rows; row++)
    drawRow(first + row * job.stride, job.destination + row * job.destinationStride);
}

}  // namespace

void QuorDrawFrameUnscaled(const QuorFrameDraw &job) {
  const int count = job.columns;
  switch (job.format) {
    case IMAGEFORMAT_RGB:
    case IMAGEFORMAT_JPG:
      if (job.opacity == 0) {
        ForEachRow(job, 3, [count](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 3) d[x] = QuorOpaque(s[0], s[1], s[2]);
        });
      } else {
        // DrawAlpha blends even at full opacity.
        unsigned opacity = unsigned(job.opacity);
        ForEachRow(job, 3, [count, opacity](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 3) d[x] = QuorBlend(d[x], s[0], s[1], s[2], opacity);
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
          for (int x = 0; x < count; x++, s += 4) QuorComposite(d + x, s[0], s[1], s[2], s[3]);
        });
      } else {
        // Each pixel's opacity is trunc(alpha x its own alpha), looked up; even
        // at full opacity DrawAlpha blends.
        unsigned opacityOf[256];
        for (unsigned a = 0; a < 256; a++) opacityOf[a] = unsigned(int(job.alpha * double(a)));
        ForEachRow(job, 4, [count, &opacityOf](const unsigned char *s, QuorColor *d) {
          for (int x = 0; x < count; x++, s += 4)
            if (unsigned opacity = opacityOf[s[3]]) d[x] = QuorBlend(d[x], s[0], s[1], s[2], opacity);
        });
      }
      break;
    default:
      break;
  }
}
