// Bit-field pixels: the masks checked, each channel's run of bits found and its
// values scaled to 8 bits.
#include "quorimage_bmp_bitfields.h"

#include <cstdio>

namespace quor_bitmap {

namespace {

const char *const kChannelNames[BitFields::CHANNELS] = {"red", "green", "blue", "alpha"};

// Narrow channels (up to 4096 values) are scaled once into a table.
constexpr unsigned kWidestTabledChannel = 12;

}  // namespace

// Rounds to nearest by adding half of max: 16 of 31 gives (4080 + 15) / 31 = 132. The product
// needs 64 bits for wide channels, and max must not be 0.
unsigned char BitFields::Scale(uint32_t value, uint32_t max) {
  return (unsigned char)((uint64_t(value) * 255 + max / 2) / max);
}

bool BitFields::Set(const uint32_t masks[CHANNELS], unsigned bits, char *why, size_t whysize) {
  bytesPerPixel = bits / 8;
  // Shifting a 32-bit value by 32 is undefined, so full-width pixels get their own case; mask bits
  // above the pixel are dropped.
  const uint32_t pixelbits = bits >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << bits) - 1;
  for (int c = 0; c < CHANNELS; c++) {
    Channel &channel = channels[c];
    channel = Channel();
    channel.mask = masks[c] & pixelbits;
    // A zero mask means the channel is absent; __builtin_ctz is undefined for 0.
    if (channel.mask == 0) continue;
    channel.shift = unsigned(__builtin_ctz(channel.mask));
    // Mask 0x07E0 gives shift 5 and run 0x3F, which passes since 0x3F & 0x40 is 0; a run of 5
    // fails since 5 & 6 is 4.
    uint32_t run = channel.mask >> channel.shift;
    // One run of ones: adding 1 carries through all of it (0xFFFFFFFF wraps to 0).
    if ((run & (run + 1)) != 0) {
      snprintf(why, whysize, "the BMP's %s mask (0x%08X) is not one run of bits", kChannelNames[c],
               unsigned(channel.mask));
      return false;
    }
    channel.max = run;
    for (int earlier = 0; earlier < c; earlier++) {
      if (channels[earlier].mask & channel.mask) {
        snprintf(why, whysize, "the BMP's %s and %s masks overlap (0x%08X and 0x%08X)", kChannelNames[earlier],
                 kChannelNames[c], unsigned(channels[earlier].mask), unsigned(channel.mask));
        return false;
      }
    }
    // Wider channels keep an empty table, which tells ChannelValue to call Scale for each pixel.
    if (run < (uint32_t(1) << kWidestTabledChannel)) {
      channel.scaled.resize(size_t(run) + 1);
      for (uint32_t v = 0; v <= run; v++) channel.scaled[v] = Scale(v, run);
    }
  }
  return true;
}

unsigned char BitFields::ChannelValue(const Channel &channel, uint32_t pixel, unsigned char absent) const {
  if (channel.mask == 0) return absent;
  uint32_t value = (pixel & channel.mask) >> channel.shift;
  return channel.scaled.empty() ? Scale(value, channel.max) : channel.scaled[value];
}

void BitFields::ConvertRow(const unsigned char *row, size_t width, unsigned char *out) const {
  for (size_t x = 0; x < width; x++, row += bytesPerPixel, out += 4) {
    uint32_t pixel = 0;
    // Pixels are stored low byte first: 0x34, 0x12 becomes 0x1234.
    for (unsigned i = 0; i < bytesPerPixel; i++) pixel |= uint32_t(row[i]) << (8 * i);
    out[0] = ChannelValue(channels[RED], pixel, 0);
    out[1] = ChannelValue(channels[GREEN], pixel, 0);
    out[2] = ChannelValue(channels[BLUE], pixel, 0);
    // Without an alpha mask the pixel is opaque, whereas missing colours read as 0.
    out[3] = ChannelValue(channels[ALPHA], pixel, 255);
  }
}

}  // namespace quor_bitmap
