// quorimage_winbitmap.h: what the BMP and ICO decoders share. Little-endian
// header fields, checked size arithmetic, reading a block of a source without
// reading past its end, the colour table, and the conversion of one stored
// bitmap row (1 to 32 bits per pixel) into R, G, B, A bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "datahandle.h"
#include "quorarray.h"

namespace quor_bitmap {

inline unsigned ReadLE16(const unsigned char *bytes) { return unsigned(bytes[0]) | unsigned(bytes[1]) << 8; }

inline uint32_t ReadLE32(const unsigned char *bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// a * b and a + b, false when the result does not fit in 64 bits.
inline bool CheckedMultiply(uint64_t a, uint64_t b, uint64_t &product) {
  return !__builtin_mul_overflow(a, b, &product);
}
inline bool CheckedAdd(uint64_t a, uint64_t b, uint64_t &sum) { return !__builtin_add_overflow(a, b, &sum); }

// Bytes of one stored row: width pixels of bits each, padded to 32 bits.
// False when the size does not fit in 64 bits.
bool RowStride(uint64_t width, unsigned bits, uint64_t &stride);

// Reads up to count bytes at offset into buffer, never past the end of the
// source; returns how many arrived. The rest of the buffer is left as it was.
uint64_t ReadAt(DataHandle &source, uint64_t offset, unsigned char *buffer, uint64_t count);

// Closes the source on every way out of a decoder.
class CloseOnExit {
 public:
  explicit CloseOnExit(DataHandle &opened) : source(opened) {}
  ~CloseOnExit() { source.Close(); }
  CloseOnExit(const CloseOnExit &) = delete;
  CloseOnExit &operator=(const CloseOnExit &) = delete;

 private:
  DataHandle &source;
};

// A colour table of up to 256 entries, stored blue, green, red, reserved. An
// index beyond the entries read gives opaque black.
class BitmapPalette {
 public:
  BitmapPalette();
  // Takes count (at most 256) entries of 4 bytes each.
  void Load(const unsigned char *entries, unsigned count);
  const unsigned char *Colour(unsigned index) const { return rgba[index]; }
  const unsigned char (*Table() const)[4] { return rgba; }

 private:
  unsigned char rgba[256][4];
};

// The rows of a bitmap block as stored in a file: rows of stride bytes each.
// Only the bytes the file holds are read; rows, or parts of rows, beyond its
// end read as zero.
class StoredRows {
 public:
  // Reads the block at offset. False when the block is too large to hold.
  bool Read(DataHandle &source, uint64_t offset, uint64_t rowstride, uint64_t rows);
  // The stride bytes of stored row index (index < rows).
  const unsigned char *Row(uint64_t index);

 private:
  Array<unsigned char> bytes;    // what the file holds of the block
  Array<unsigned char> missing;  // one row, for rows the file holds only in part
  uint64_t held = 0;
  uint64_t stride = 0;
};

// Whether rows of this many bits per pixel can be converted.
bool IsSupportedDepth(unsigned bits);

// Converts width pixels of one stored row into R, G, B, A bytes at out. 1, 2, 4
// and 8 bits: palette indices, the leftmost pixel in the high bits of a byte;
// 16 bits: little-endian x R5 G5 B5 (the low three bits of each channel 0); 24
// bits: blue, green, red; 32 bits: blue, green, red, alpha. Every colour but a
// 32-bit one is opaque.
void ConvertRow(const unsigned char *row, unsigned bits, size_t width, const BitmapPalette &palette,
                unsigned char *out);

}  // namespace quor_bitmap
