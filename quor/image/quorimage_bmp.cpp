// The BMP decoder: uncompressed Windows bitmaps of 1, 2, 4, 8, 16, 24 and 32
// bits per pixel, stored bottom row first (or top row first when the height is
// negative), into one R, G, B, A frame. The pixels are always decoded, also
// when only the size is asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quorimage.h"
#include "quorimage_winbitmap.h"

using namespace quor_bitmap;

namespace {

// Offsets of the fields read from the file and its info header.
constexpr unsigned kHeaderBytes = 50;
constexpr unsigned kDataOffsetField = 10;
constexpr unsigned kInfoSizeField = 14;
constexpr unsigned kWidthField = 18;
constexpr unsigned kHeightField = 22;
constexpr unsigned kBitsField = 28;
constexpr unsigned kCompressionField = 30;
constexpr unsigned kColoursUsedField = 46;
constexpr unsigned kFileHeaderBytes = 14;
// The fields above lie inside an info header of at least this size; the OS/2
// headers are smaller and lay their fields out differently.
constexpr uint32_t kSmallestInfoHeader = 40;

// Colours in the table when the header's count is 0: a full table for the
// indexed depths, none otherwise.
unsigned DefaultColourCount(unsigned bits) { return bits <= 8 && IsSupportedDepth(bits) ? 1u << bits : 0; }

void DescribeCompression(uint32_t compression, char *text, size_t size) {
  if (compression == 1 || compression == 2)
    snprintf(text, size, "run-length compressed BMP files are not supported");
  else
    snprintf(text, size, "BMP compression type %u is not supported", unsigned(compression));
}

// Many programs write 32-bit bitmaps with 0 in every fourth byte, which is
// padding for them rather than alpha: such a picture is opaque, not invisible.
void MakeOpaqueWhenNoAlpha(unsigned char *pixels, size_t count) {
  for (size_t i = 0; i < count; i++)
    if (pixels[i * 4 + 3] != 0) return;
  for (size_t i = 0; i < count; i++) pixels[i * 4 + 3] = 255;
}

}  // namespace

bool QuorImage::LoadBMP(bool) {
  if (!Open()) return false;
  CloseOnExit closer(*this);

  unsigned char header[kHeaderBytes] = {};
  Read(header, kHeaderBytes);
  if (header[0] != 'B' || header[1] != 'M') return false;

  uint32_t infosize = ReadLE32(header + kInfoSizeField);
  if (infosize < kSmallestInfoHeader) {
    SetFailure("OS/2 bitmaps (headers shorter than 40 bytes) are not supported");
    return false;
  }

  // The stored height is signed: a negative one means the top row comes first.
  int32_t storedheight = int32_t(ReadLE32(header + kHeightField));
  bool topdown = storedheight < 0;
  width = ReadLE32(header + kWidthField);
  height = topdown ? uint32_t(0) - uint32_t(storedheight) : uint32_t(storedheight);
  unsigned bits = ReadLE16(header + kBitsField);
  uint32_t compression = ReadLE32(header + kCompressionField);
  uint32_t dataoffset = ReadLE32(header + kDataOffsetField);

  uint32_t colours = ReadLE32(header + kColoursUsedField);
  if (colours == 0) colours = DefaultColourCount(bits);
  Quor::Assert(colours <= 256, "Too many colors in the palette!");
  BitmapPalette palette;
  if (colours) {
    unsigned char entries[256 * 4] = {};
    ReadAt(*this, uint64_t(kFileHeaderBytes) + infosize, entries, uint64_t(colours) * 4);
    palette.Load(entries, colours);
  }

  if (compression != 0) {
    char reason[80];
    DescribeCompression(compression, reason, sizeof reason);
    SetFailure(reason);
    return false;
  }
  if (!IsSupportedDepth(bits)) {
    char reason[80];
    snprintf(reason, sizeof reason, "BMP files of %u bits per pixel are not supported", bits);
    SetFailure(reason);
    return false;
  }
  if (width == 0 || height == 0) {
    SetFailure("the picture has no pixels (its width or height is 0)");
    return false;
  }

  unsigned char *pixels = NewFrameBuffer(width, height, 4, "Error: unable to allocate space for BMP image!");
  if (!pixels) return false;
  uint64_t stride;
  StoredRows rows;
  if (!RowStride(width, bits, stride) || !rows.Read(*this, dataoffset, stride, height)) {
    free(pixels);
    SetFailure("the picture is too large");
    return false;
  }

  const size_t rowbytes = size_t(width) * 4;
  for (uint32_t k = 0; k < height; k++) {
    uint32_t imagerow = topdown ? k : height - 1 - k;
    ConvertRow(rows.Row(k), bits, width, palette, pixels + imagerow * rowbytes);
  }
  if (bits == 32) MakeOpaqueWhenNoAlpha(pixels, size_t(width) * height);

  format = IMAGEFORMAT_RGBA;
  bytesperpixel = 4;
  StoreFrame(0, pixels);
  return true;
}
