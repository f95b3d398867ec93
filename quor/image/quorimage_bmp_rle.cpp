// Run-length compressed bitmap pixels. The runs are read through a small
// buffer, so a file of any length needs no more memory than its frame.
#include "quorimage_bmp_rle.h"

#include <cstring>

namespace quor_bitmap {

namespace {

// The source's bytes from a given offset on; -1 once they run out.
class RunReader {
 public:
  RunReader(DataHandle &source, uint64_t offset) : source(source) {
    ended = offset >= source.GetSize();
    if (!ended) source.Seek(offset);
  }

  int Next() {
    if (at == count) {
      if (ended) return -1;
      at = 0;
      count = source.Read(buffer, sizeof buffer);
      if (count == 0) {
        ended = true;
        return -1;
      }
    }
    return buffer[at++];
  }

 private:
  DataHandle &source;
  unsigned char buffer[4096];
  unsigned at = 0;
  unsigned count = 0;
  bool ended = false;
};

// Where the decoded indices go. Positions outside the picture are dropped.
class RunCanvas {
 public:
  RunCanvas(uint32_t width, uint32_t height, bool topdown, const BitmapPalette &palette, unsigned char *pixels)
      : width(width), height(height), topdown(topdown), palette(palette), pixels(pixels) {}

  bool PastTheEnd(uint64_t y) const { return y >= height; }

  // Writes one index at (x, stored row y).
  void Put(uint64_t x, uint64_t y, unsigned index) {
    if (x >= width || y >= height) return;
    uint64_t row = topdown ? y : height - 1 - y;
    memcpy(pixels + (row * width + x) * 4, palette.Colour(index), 4);
  }

  // How many of count pixels from x on lie inside a row.
  uint64_t Inside(uint64_t x, uint64_t count) const {
    if (x >= width) return 0;
    return count < width - x ? count : width - x;
  }

 private:
  uint64_t width, height;
  bool topdown;
  const BitmapPalette &palette;
  unsigned char *pixels;
};

enum Escape { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

}  // namespace

void DecodeRunLength(DataHandle &source, uint64_t offset, unsigned bits, uint32_t width, uint32_t height,
                     bool topdown, const BitmapPalette &palette, unsigned char *pixels) {
  RunReader input(source, offset);
  RunCanvas canvas(width, height, topdown, palette, pixels);
  const bool nibbles = bits == 4;
  // x may run far past the row through deltas and long runs: 64 bits hold any
  // sum the file's bytes can make.
  uint64_t x = 0, y = 0;
  while (!canvas.PastTheEnd(y)) {
    int count = input.Next();
    int value = input.Next();
    if (count < 0 || value < 0) return;
    if (count > 0) {
      // An encoded run: one index, or two alternating ones (high nibble first).
      unsigned first = nibbles ? unsigned(value) >> 4 : unsigned(value);
      unsigned second = nibbles ? unsigned(value) & 15 : unsigned(value);
      uint64_t inside = canvas.Inside(x, uint64_t(count));
      for (uint64_t i = 0; i < inside; i++) canvas.Put(x + i, y, (i & 1) ? second : first);
      x += uint64_t(count);
      continue;
    }
    switch (value) {
      case kEndOfLine:
        x = 0;
        y++;
        break;
      case kEndOfBitmap:
        return;
      case kDelta: {
        int right = input.Next();
        int up = input.Next();
        if (right < 0 || up < 0) return;
        x += uint64_t(right);
        y += uint64_t(up);
        break;
      }
      default: {
        // An absolute run of value indices, its bytes padded to a 16-bit boundary.
        unsigned runlength = unsigned(value);
        unsigned bytes = nibbles ? (runlength + 1) / 2 : runlength;
        unsigned done = 0;
        for (unsigned b = 0; b < bytes; b++) {
          int packed = input.Next();
          if (packed < 0) return;
          if (nibbles) {
            canvas.Put(x + done, y, unsigned(packed) >> 4);
            if (++done < runlength) canvas.Put(x + done, y, unsigned(packed) & 15);
            done++;
          } else {
            canvas.Put(x + done++, y, unsigned(packed));
          }
        }
        x += runlength;
        if (bytes & 1) input.Next();
        break;
      }
    }
  }
}

}  // namespace quor_bitmap
