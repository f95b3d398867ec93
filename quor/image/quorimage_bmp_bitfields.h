// quorimage_bmp_bitfields.h: the pixels of a bit-field bitmap (compression 3,
// and 6 with an alpha mask). Each channel is one run of bits of a 16-, 24- or
// 32-bit little-endian pixel, of any width, scaled to 8 bits by
// v * 255 / max, rounded to nearest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quor_bitmap {

// The four channel masks of a bit-field bitmap and their scaling to 8 bits.
class BitFields {
 public:
  enum { RED, GREEN, BLUE, ALPHA, CHANNELS };

  // Takes the masks of pixels of bits (16, 24 or 32) bits; mask bits beyond the
  // pixel are dropped. A mask of 0 leaves its channel out: colours read 0,
  // alpha 255. False, with the reason in why, when a mask is not one run of
  // bits or two masks share a bit.
  bool Set(const uint32_t masks[CHANNELS], unsigned bits, char *why, size_t whysize);
  bool HasAlpha() const { return channels[ALPHA].mask != 0; }
  // Converts width pixels of one stored row into R, G, B, A bytes at out.
  void ConvertRow(const unsigned char *row, size_t width, unsigned char *out) const;

  // One channel's value v of a run of width bits, as 8 bits: v * 255 / max,
  // rounded (max = 2^width - 1).
  static unsigned char Scale(uint32_t value, uint32_t max);

 private:
  struct Channel {
    uint32_t mask = 0;
    unsigned shift = 0;
    uint32_t max = 0;
    // Values of channels up to 12 bits wide, looked up instead of divided.
    std::vector<unsigned char> scaled;
  };
  unsigned char ChannelValue(const Channel &channel, uint32_t pixel, unsigned char absent) const;

  Channel channels[CHANNELS];
  unsigned bytesPerPixel = 4;
};

}  // namespace quor_bitmap
