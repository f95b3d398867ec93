// quorimage_bitstream.h: BitStream, a bit reader over a byte buffer, shared by
// the bitmap, icon and PNG decoders. Bits of each byte are taken from the top
// (msbfirst) or the bottom; each bit read is appended at the bottom of the
// result (bigendian: the first bit ends up most significant) or stored at its
// own position (the k-th bit read becomes bit k). Reads past the end of the
// buffer give zero bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class BitStream {
 public:
  void Reset() { msbfirst = bigendian = false; }
  void SetMSBFirst() { msbfirst = true; }
  void SetBigEndian() { bigendian = true; }
  // Starts at the first of length bytes; the flags are set before.
  void Start(const unsigned char *data, size_t length);
  // The next n bits (1 to 32), combined as the flags say.
  uint32_t ReadBits(int n);
  // ReadBits(n) with the order of its n bits reversed.
  uint32_t ReadBitsReversed(int n);
  // Moves to the start of the byte at offset from the buffer's start.
  void SeekByte(size_t offset);

 private:
  const unsigned char *data = nullptr;
  size_t length = 0;
  size_t at = 0;         // the byte being consumed
  unsigned mask = 0;     // the next bit to take in it
  int bitsleft = 0;
  bool msbfirst = false;
  bool bigendian = false;
};

// Expands a row of palette indices of bits (1, 2 or 4) each, packed from the
// top bit of each byte down, into width 4-byte colours of table at out: what
// a BitStream with msbfirst and bigendian set reads, a whole byte at a time.
// The row holds at least (width x bits + 7) / 8 bytes.
inline void ExpandPackedIndices(const unsigned char *row, unsigned bits, size_t width,
                                const unsigned char (*table)[4], unsigned char *out) {
  const unsigned indexmask = (1u << bits) - 1;
  size_t x = 0;
  while (x < width) {
    unsigned packed = *row++;
    for (int shift = 8 - int(bits); shift >= 0 && x < width; shift -= int(bits), x++, out += 4)
      memcpy(out, table[(packed >> shift) & indexmask], 4);
  }
}
