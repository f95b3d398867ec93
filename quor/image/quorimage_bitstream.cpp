/*
 * Walks the buffer one bit at a time with a single-bit mask; SeekByte derives that mask from
 * msbfirst, so the flag must be set before Start.
 */
#include "quorimage_bitstream.h"

void BitStream::Start(const unsigned char *bytes, size_t count) {
  data = bytes;
  length = count;
  SeekByte(0);
}

void BitStream::SeekByte(size_t offset) {
  at = offset;
  bitsleft = 8;
  mask = msbfirst ? 0x80 : 0x01;
}

uint32_t BitStream::ReadBits(int n) {
  uint32_t result = 0;
  for (int k = 0; k < n; k++) {
    uint32_t bit = at < length && (data[at] & mask) ? 1 : 0;
    if (bigendian)
      result = (result << 1) | bit;
    else
      result |= bit << k;
    mask = msbfirst ? mask >> 1 : mask << 1;
    if (--bitsleft == 0) SeekByte(at + 1);
  }
  return result;
}

uint32_t BitStream::ReadBitsReversed(int n) {
  uint32_t bits = ReadBits(n), reversed = 0;
  // Bit k moves to n - 1 - k: with n = 3, 110 becomes 011.
  for (int k = 0; k < n; k++) reversed |= ((bits >> k) & 1u) << (n - 1 - k);
  return reversed;
}
