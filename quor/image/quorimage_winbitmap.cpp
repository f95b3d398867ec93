// The helpers the BMP and ICO decoders share: bounded reads, the colour table,
// stored rows and the conversion of one row into R, G, B, A bytes.
#include "quorimage_winbitmap.h"

#include <cstring>

#include "quorimage_bitstream.h"

namespace quor_bitmap {

// Adding 31 before the division rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits,
// 103 after the addition, so 3 words or 12 bytes.
bool RowStride(uint64_t width, unsigned bits, uint64_t &stride) {
  uint64_t rowbits, padded;
  if (!CheckedMultiply(width, bits, rowbits) || !CheckedAdd(rowbits, 31, padded)) return false;
  stride = padded / 32 * 4;
  return true;
}

uint64_t ReadAt(DataHandle &source, uint64_t offset, unsigned char *buffer, uint64_t count) {
  if (offset >= source.GetSize()) return 0;
  source.Seek(offset);
  uint64_t delivered = 0;
  while (delivered < count) {
    uint64_t left = count - delivered;
    // Read takes its length as an unsigned, so a 64-bit count is split into pieces of at most 1
    // GiB; a short piece ends the loop.
    unsigned chunk = left > (1u << 30) ? (1u << 30) : unsigned(left);
    unsigned got = source.Read(buffer + delivered, chunk);
    delivered += got;
    if (got < chunk) break;
  }
  return delivered;
}

BitmapPalette::BitmapPalette() {
  for (auto &entry : rgba) {
    entry[0] = entry[1] = entry[2] = 0;
    entry[3] = 255;
  }
}

// The fourth byte of an entry is skipped, so alpha keeps the 255 set by the constructor.
void BitmapPalette::Load(const unsigned char *entries, unsigned count) {
  for (unsigned i = 0; i < count && i < 256; i++, entries += 4) {
    rgba[i][0] = entries[2];
    rgba[i][1] = entries[1];
    rgba[i][2] = entries[0];
  }
}

bool StoredRows::Read(DataHandle &source, uint64_t offset, uint64_t rowstride, uint64_t rows) {
  uint64_t wanted;
  // Row narrows the stride to 32 bits when it allocates, hence the limit on rowstride here.
  if (!CheckedMultiply(rowstride, rows, wanted) || rowstride > UINT32_MAX) return false;
  uint64_t size = source.GetSize();
  uint64_t available = offset < size ? size - offset : 0;
  if (wanted > available) wanted = available;  // the rest of the block reads as zero
  // Tested after the clipping, so a block declared huge in a small file still loads, allocating
  // only what the file holds.
  if (wanted > UINT32_MAX) return false;
  stride = rowstride;
  bytes.Alloc(uint32_t(wanted), false);
  held = ReadAt(source, offset, bytes.GetData(), wanted);
  return true;
}

const unsigned char *StoredRows::Row(uint64_t index) {
  uint64_t start = index * stride;  // within the block, whose size was checked
  // Testing held >= stride first keeps the subtraction from wrapping. With stride 12 and held 30,
  // row 1 (start 12) is returned in place, while row 2 (start 24) gets 6 stored bytes and 6 zeros.
  if (held >= stride && start <= held - stride) return bytes.GetData() + start;
  // This buffer is reused by the next incomplete row, so a pointer returned earlier must not be
  // kept across calls.
  missing.Alloc(uint32_t(stride), false);
  unsigned char *row = missing.GetData();
  memset(row, 0, size_t(stride));
  if (start < held) memcpy(row, bytes.GetData() + start, size_t(held - start));
  return row;
}

bool IsSupportedDepth(unsigned bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void ConvertRow(const unsigned char *row, unsigned bits, size_t width, const BitmapPalette &palette,
                unsigned char *out) {
  switch (bits) {
    case 1:
    case 2:
    case 4:
      ExpandPackedIndices(row, bits, width, palette.Table(), out);
      break;
    case 8:
      for (size_t x = 0; x < width; x++, out += 4) memcpy(out, palette.Colour(row[x]), 4);
      break;
    case 16:
      for (size_t x = 0; x < width; x++, row += 2, out += 4) {
        unsigned value = ReadLE16(row);
        // Five bits shifted up by three reach 248 at most: 0x7C00 gives 248, 0, 0.
        out[0] = (unsigned char)(((value >> 10) & 31) << 3);
        out[1] = (unsigned char)(((value >> 5) & 31) << 3);
        out[2] = (unsigned char)((value & 31) << 3);
        out[3] = 255;
      }
      break;
    case 24:
      for (size_t x = 0; x < width; x++, row += 3, out += 4) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        out[3] = 255;
      }
      break;
    case 32:
      for (size_t x = 0; x < width; x++, row += 4, out += 4) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        // Alpha is copied as stored, so a row zero-filled by StoredRows comes out fully
        // transparent here, but opaque black at 24 bits.
        out[3] = row[3];
      }
      break;
    // Other depths leave out unwritten.
    default:
      break;
  }
}

}  // namespace quor_bitmap
