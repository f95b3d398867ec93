// The BMP decoder: Windows bitmaps with the 12-byte core header, the 16- and
// 64-byte OS/2 headers and the Windows info headers (40, 52, 56, 108 and 124
// bytes). Uncompressed pixels of 1, 2, 4, 8, 16, 24 and 32 bits, bit fields
// (compression 3, and 6 with alpha) and run-length compressed indices (RLE8,
// RLE4), stored bottom row first (or top row first when the height is
// negative), into one R, G, B, A frame. The pixels are always decoded, also
// when only the size is asked for. Anything a file holds that cannot be
// decoded is refused with a reason; nothing read from a file ends the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quorimage.h"
#include "quorimage_bmp_bitfields.h"
#include "quorimage_bmp_rle.h"
#include "quorimage_winbitmap.h"

using namespace quor_bitmap;

namespace {

// The file header and the longest info header, then the 16 bytes of masks that
// may follow a 40-byte one: every field the decoder reads lies in here.
constexpr unsigned kFileHeaderBytes = 14;
constexpr unsigned kHeaderBytes = kFileHeaderBytes + 124 + 16;
constexpr unsigned kDataOffsetField = 10;
constexpr unsigned kInfoSizeField = 14;
constexpr unsigned kWidthField = 18;
constexpr unsigned kHeightField = 22;
constexpr unsigned kBitsField = 28;
constexpr unsigned kCompressionField = 30;
constexpr unsigned kColoursUsedField = 46;
// The 12-byte core header: 16-bit width and height, then planes and bits.
constexpr unsigned kCoreWidthField = 18;
constexpr unsigned kCoreHeightField = 20;
constexpr unsigned kCoreBitsField = 24;
constexpr uint32_t kCoreHeaderBytes = 12;
// Red, green, blue and alpha masks: inside a header of 52 bytes or more, or
// right after a 40-byte one. Either way they start here.
constexpr unsigned kMasksField = 54;
constexpr uint32_t kInfoHeaderBytes = 40;

enum Compression : uint32_t {
  kNone = 0,
  kRunLength8 = 1,
  kRunLength4 = 2,
  kBitFields = 3,      // OS/2 headers: Huffman 1D
  kJpegOrRle24 = 4,    // OS/2 headers: 24-bit run-length
  kPng = 5,
  kAlphaBitFields = 6,
};

enum HeaderFamily { kCore, kOs2, kWindows };

// What the headers say, the fields a shorter header lacks being 0.
struct BmpHeader {
  HeaderFamily family = kWindows;
  uint32_t infosize = 0;
  uint32_t dataoffset = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  bool topdown = false;
  unsigned bits = 0;
  uint32_t compression = kNone;
  uint32_t colours = 0;           // colour table entries to read
  unsigned entrybytes = 4;        // 3 in a core header's table
  uint64_t tableoffset = 0;
  uint32_t masks[BitFields::CHANNELS] = {};
};

// Colours in the table when the header's count is 0: a full table for the
// indexed depths, none otherwise.
unsigned DefaultColourCount(unsigned bits) { return bits <= 8 && IsSupportedDepth(bits) ? 1u << bits : 0; }

// A field of the info header; 0 when the header is too short to hold it.
uint32_t InfoField32(const unsigned char *header, uint32_t infosize, unsigned offset) {
  return uint64_t(offset) + 4 <= uint64_t(kFileHeaderBytes) + infosize ? ReadLE32(header + offset) : 0;
}
unsigned InfoField16(const unsigned char *header, uint32_t infosize, unsigned offset) {
  return uint64_t(offset) + 2 <= uint64_t(kFileHeaderBytes) + infosize ? ReadLE16(header + offset) : 0;
}

// Reads the header fields of any family. False, with the reason, for an info
// header of a size no family has.
bool ParseHeader(const unsigned char *header, BmpHeader &info, char *why, size_t whysize) {
  info.infosize = ReadLE32(header + kInfoSizeField);
  info.dataoffset = ReadLE32(header + kDataOffsetField);
  info.tableoffset = uint64_t(kFileHeaderBytes) + info.infosize;
  if (info.infosize == kCoreHeaderBytes) {
    // Unsigned 16-bit sizes, always bottom-up, never compressed, and a table
    // of 3-byte entries, as many as the depth has indices.
    info.family = kCore;
    info.width = ReadLE16(header + kCoreWidthField);
    info.height = ReadLE16(header + kCoreHeightField);
    info.bits = ReadLE16(header + kCoreBitsField);
    info.entrybytes = 3;
    info.colours = DefaultColourCount(info.bits);
    // Only the entries that lie before the pixels belong to the table.
    if (info.dataoffset >= info.tableoffset) {
      uint64_t room = (info.dataoffset - info.tableoffset) / 3;
      if (room < info.colours) info.colours = uint32_t(room);
    }
    return true;
  }
  if (info.infosize == 16 || info.infosize == 64) {
    info.family = kOs2;
  } else if (info.infosize >= kInfoHeaderBytes) {
    info.family = kWindows;
  } else {
    snprintf(why, whysize, "BMP info headers of %u bytes are not supported", unsigned(info.infosize));
    return false;
  }
  // The stored height is signed: a negative one means the top row comes first.
  int32_t storedheight = int32_t(ReadLE32(header + kHeightField));
  info.topdown = storedheight < 0;
  info.width = ReadLE32(header + kWidthField);
  info.height = info.topdown ? uint32_t(0) - uint32_t(storedheight) : uint32_t(storedheight);
  info.bits = InfoField16(header, info.infosize, kBitsField);
  info.compression = InfoField32(header, info.infosize, kCompressionField);
  info.colours = InfoField32(header, info.infosize, kColoursUsedField);
  if (info.colours == 0) info.colours = DefaultColourCount(info.bits);
  if (info.family == kWindows && (info.compression == kBitFields || info.compression == kAlphaBitFields)) {
    for (int c = 0; c < BitFields::ALPHA; c++) info.masks[c] = ReadLE32(header + kMasksField + 4 * c);
    // A 40- or 52-byte header with compression 3 has no alpha mask; what follows
    // the colour masks there is other data.
    if (info.infosize >= 56 || info.compression == kAlphaBitFields)
      info.masks[BitFields::ALPHA] = ReadLE32(header + kMasksField + 4 * BitFields::ALPHA);
  }
  return true;
}

// True, with the reason, when pixels of this compression and depth cannot be
// decoded.
bool CompressionRefused(const BmpHeader &info, char *why, size_t whysize) {
  const unsigned bits = info.bits;
  switch (info.compression) {
    case kNone:
      if (IsSupportedDepth(bits)) return false;
      snprintf(why, whysize, "BMP files of %u bits per pixel are not supported", bits);
      return true;
    case kRunLength8:
    case kRunLength4: {
      unsigned needed = info.compression == kRunLength8 ? 8 : 4;
      if (bits == needed) return false;
      snprintf(why, whysize, "BMP run-length compression type %u is for %u-bit pixels, not %u-bit ones",
               unsigned(info.compression), needed, bits);
      return true;
    }
    case kBitFields:
      if (info.family == kOs2) {
        snprintf(why, whysize, "Huffman-compressed OS/2 BMP files are not supported");
        return true;
      }
      [[fallthrough]];
    case kAlphaBitFields:
      if (info.family == kWindows && (bits == 16 || bits == 24 || bits == 32)) return false;
      snprintf(why, whysize, "BMP bit fields are for 16-, 24- or 32-bit pixels, not %u-bit ones", bits);
      return true;
    case kJpegOrRle24:
      if (info.family == kOs2)
        snprintf(why, whysize, "24-bit run-length compressed OS/2 BMP files are not supported");
      else
        snprintf(why, whysize, "BMP files holding a JPEG picture are not supported");
      return true;
    case kPng:
      if (info.family == kWindows) {
        snprintf(why, whysize, "BMP files holding a PNG picture are not supported");
        return true;
      }
      break;
    default:
      break;
  }
  snprintf(why, whysize, "BMP compression type %u is not supported", unsigned(info.compression));
  return true;
}

// Many programs write 32-bit bitmaps with 0 in every fourth byte, which is
// padding for them rather than alpha, and some declare an alpha mask they never
// fill: such a picture is opaque, not invisible.
void MakeOpaqueWhenNoAlpha(unsigned char *pixels, size_t count) {
  for (size_t i = 0; i < count; i++)
    if (pixels[i * 4 + 3] != 0) return;
  for (size_t i = 0; i < count; i++) pixels[i * 4 + 3] = 255;
}

// The colour table: 4-byte entries, or 3-byte ones (core header) widened to 4.
void ReadColourTable(DataHandle &source, const BmpHeader &info, BitmapPalette &palette) {
  unsigned char entries[256 * 4] = {};
  if (info.entrybytes == 4) {
    ReadAt(source, info.tableoffset, entries, uint64_t(info.colours) * 4);
  } else {
    unsigned char packed[256 * 3] = {};
    ReadAt(source, info.tableoffset, packed, uint64_t(info.colours) * 3);
    for (uint32_t i = 0; i < info.colours; i++) memcpy(entries + 4 * i, packed + 3 * i, 3);
  }
  palette.Load(entries, info.colours);
}

}  // namespace

bool QuorImage::LoadBMP(bool) {
  if (!Open()) return false;
  CloseOnExit closer(*this);

  unsigned char header[kHeaderBytes] = {};
  Read(header, kHeaderBytes);
  if (header[0] != 'B' || header[1] != 'M') return false;

  char reason[128];
  BmpHeader info;
  if (!ParseHeader(header, info, reason, sizeof reason)) {
    SetFailure(reason);
    return false;
  }
  if (info.colours > 256) {
    snprintf(reason, sizeof reason, "the BMP's colour table announces %u colours; at most 256 are possible",
             unsigned(info.colours));
    SetFailure(reason);
    return false;
  }
  width = info.width;
  height = info.height;

  if (CompressionRefused(info, reason, sizeof reason)) {
    SetFailure(reason);
    return false;
  }
  if (width == 0 || height == 0) {
    SetFailure("the picture has no pixels (its width or height is 0)");
    return false;
  }
  BitFields fields;
  const bool bitfields = info.compression == kBitFields || info.compression == kAlphaBitFields;
  if (bitfields && !fields.Set(info.masks, info.bits, reason, sizeof reason)) {
    SetFailure(reason);
    return false;
  }
  BitmapPalette palette;
  if (info.colours) ReadColourTable(*this, info, palette);

  unsigned char *pixels = NewFrameBuffer(width, height, 4);
  if (!pixels) return false;
  const size_t pixelcount = size_t(width) * height;
  if (info.compression == kRunLength8 || info.compression == kRunLength4) {
    memset(pixels, 0, pixelcount * 4);
    DecodeRunLength(*this, info.dataoffset, info.bits, width, height, info.topdown, palette, pixels);
  } else {
    uint64_t stride;
    StoredRows rows;
    if (!RowStride(width, info.bits, stride) || !rows.Read(*this, info.dataoffset, stride, height)) {
      free(pixels);
      SetFailure("the picture is too large");
      return false;
    }
    const size_t rowbytes = size_t(width) * 4;
    for (uint32_t k = 0; k < height; k++) {
      unsigned char *out = pixels + (info.topdown ? k : height - 1 - k) * rowbytes;
      if (bitfields)
        fields.ConvertRow(rows.Row(k), width, out);
      else
        ConvertRow(rows.Row(k), info.bits, width, palette, out);
    }
    if (bitfields ? fields.HasAlpha() : info.bits == 32) MakeOpaqueWhenNoAlpha(pixels, pixelcount);
  }

  format = IMAGEFORMAT_RGBA;
  bytesperpixel = 4;
  StoreFrame(0, pixels);
  return true;
}
