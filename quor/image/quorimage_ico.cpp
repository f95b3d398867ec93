// The ICO decoder: picks the largest picture of a Windows icon file (the last
// one of that size) and decodes it into one R, G, B, A frame: a bitmap of 1 to
// 32 bits per pixel with its transparency mask, or a PNG stream, which goes to
// the PNG reader. The pixels are always decoded, also when only the size is
// asked for.
#include <cstdio>
#include <cstring>

#include "quorimage.h"
#include "quorimage_winbitmap.h"

using namespace quor_bitmap;

namespace {

constexpr unsigned kIconHeaderBytes = 6;
constexpr unsigned kEntryBytes = 16;
// Fields of a directory entry.
constexpr unsigned kEntryWidth = 0;
constexpr unsigned kEntryHeight = 1;
constexpr unsigned kEntryColours = 2;
constexpr unsigned kEntryDataSize = 8;
constexpr unsigned kEntryDataOffset = 12;
// The bitmap info header at the start of an entry's data.
constexpr unsigned kInfoHeaderBytes = 40;
constexpr unsigned kInfoBitsField = 14;

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The entry with the largest width and height; a later entry of equal size wins.
const unsigned char *ChooseEntry(const unsigned char *directory, unsigned count) {
  const unsigned char *chosen = directory;
  unsigned bestwidth = 0, bestheight = 0;
  for (unsigned i = 0; i < count; i++) {
    const unsigned char *entry = directory + i * kEntryBytes;
    if (entry[kEntryWidth] >= bestwidth && entry[kEntryHeight] >= bestheight) {
      chosen = entry;
      bestwidth = entry[kEntryWidth];
      bestheight = entry[kEntryHeight];
    }
  }
  return chosen;
}

// Clears every pixel of a converted row whose mask bit (leftmost pixel in the
// high bit) is set: such pixels are transparent black.
void ApplyMask(const unsigned char *maskrow, size_t width, unsigned char *out) {
  for (size_t x = 0; x < width; x++, out += 4)
    if ((maskrow[x >> 3] >> (7 - (x & 7))) & 1) memset(out, 0, 4);
}

}  // namespace

bool QuorImage::LoadICO(bool justsize) {
  if (!Open()) return false;
  CloseOnExit closer(*this);

  unsigned char header[kIconHeaderBytes] = {};
  Read(header, kIconHeaderBytes);
  if (ReadLE16(header) != 0 || ReadLE16(header + 2) != 1) return false;

  // Only the entries the file holds are read.
  unsigned count = ReadLE16(header + 4);
  uint64_t size = GetSize();
  uint64_t held = size > kIconHeaderBytes ? (size - kIconHeaderBytes) / kEntryBytes : 0;
  if (count > held) count = unsigned(held);
  if (count == 0) {
    SetFailure("the icon file holds no pictures");
    return false;
  }
  Array<unsigned char> directory;
  directory.Alloc(count * kEntryBytes, false);
  ReadAt(*this, kIconHeaderBytes, directory.GetData(), count * kEntryBytes);

  const unsigned char *entry = ChooseEntry(directory.GetData(), count);
  uint64_t dataoffset = ReadLE32(entry + kEntryDataOffset);
  if (dataoffset > size) {
    SetFailure("the icon's picture lies beyond the end of the file");
    return false;
  }

  unsigned char info[kInfoHeaderBytes] = {};
  ReadAt(*this, dataoffset, info, kInfoHeaderBytes);
  if (memcmp(info, kPngSignature, sizeof kPngSignature) == 0) {
    uint64_t length = ReadLE32(entry + kEntryDataSize);
    if (length > size - dataoffset) length = size - dataoffset;
    return ReadPNGStream(justsize, dataoffset, length);
  }

  // The size comes from the directory entry (the info header holds the
  // height of the colour rows and the mask together).
  unsigned iconwidth = entry[kEntryWidth], iconheight = entry[kEntryHeight];
  unsigned bits = ReadLE16(info + kInfoBitsField);
  if (iconwidth == 0 || iconheight == 0) {
    SetFailure("icon pictures of 256 pixels (a size byte of 0) are not supported");
    return false;
  }
  if (!IsSupportedDepth(bits)) {
    char reason[80];
    snprintf(reason, sizeof reason, "icon pictures of %u bits per pixel are not supported", bits);
    SetFailure(reason);
    return false;
  }
  width = iconwidth;
  height = iconheight;

  // The colour table follows the info header, whose own size says where that
  // ends (40 bytes in nearly every icon).
  uint64_t infosize = ReadLE32(info);
  uint64_t at = dataoffset + (infosize > kInfoHeaderBytes ? infosize : kInfoHeaderBytes);
  BitmapPalette palette;
  if (bits <= 8) {
    // A count byte of 0 stands for a full table of this depth (256 at 8 bits).
    unsigned colours = entry[kEntryColours] ? entry[kEntryColours] : 1u << bits;
    unsigned char entries[256 * 4] = {};
    ReadAt(*this, at, entries, colours * 4);
    palette.Load(entries, colours);
    at += colours * 4;
  }

  // Width and height are below 256: these sizes cannot overflow.
  uint64_t stride, maskstride;
  RowStride(width, bits, stride);
  RowStride(width, 1, maskstride);
  unsigned char *pixels = NewFrameBuffer(width, height, 4);
  if (!pixels) return false;
  StoredRows colourrows, maskrows;
  colourrows.Read(*this, at, stride, height);
  bool masked = bits != 32;
  if (masked) maskrows.Read(*this, at + stride * height, maskstride, height);

  const size_t rowbytes = size_t(width) * 4;
  for (uint32_t k = 0; k < height; k++) {
    unsigned char *out = pixels + (height - 1 - k) * rowbytes;
    ConvertRow(colourrows.Row(k), bits, width, palette, out);
    if (masked) ApplyMask(maskrows.Row(k), width, out);
  }

  format = IMAGEFORMAT_RGBA;
  bytesperpixel = 4;
  StoreFrame(0, pixels);
  return true;
}
