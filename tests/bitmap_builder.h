// bitmap_builder.h: builds tiny BMP and ICO files as bytes for the decoder and
// loading tests, and reads back pixels of a decoded picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "quorimage.h"

using Bytes = std::vector<uint8_t>;

inline void PutLE16(Bytes &bytes, size_t at, unsigned value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

inline void PutLE32(Bytes &bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; i++) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// Colour table entries as 0xRRGGBB, written blue, green, red, reserved.
inline void AppendPalette(Bytes &bytes, const std::vector<uint32_t> &palette) {
  for (uint32_t colour : palette) {
    bytes.push_back(uint8_t(colour));
    bytes.push_back(uint8_t(colour >> 8));
    bytes.push_back(uint8_t(colour >> 16));
    bytes.push_back(0x5A);  // reserved: ignored by readers
  }
}

// A BMP file: the 14-byte file header, an info header of infosize bytes (12:
// the core header with 16-bit sizes and 3-byte table entries; 16 and up: the
// fields that fit), the masks, the colour table and then the pixel rows exactly
// as given (already padded, or run-length data). The masks go where readers
// look for them, at offset 54: inside a header of 52 bytes or more, else right
// after it.
struct BmpLayout {
  uint32_t width = 1;
  int32_t height = 1;
  unsigned bits = 24;
  uint32_t compression = 0;
  uint32_t coloursused = 0;
  std::vector<uint32_t> palette;
  Bytes rows;
  uint32_t infosize = 40;
  std::vector<uint32_t> masks;
};

inline Bytes BuildBmp(const BmpLayout &layout) {
  Bytes bytes(14 + layout.infosize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLE32(bytes, 14, layout.infosize);
  auto fits = [&](size_t at, size_t size) { return at + size <= 14 + layout.infosize; };
  if (layout.infosize == 12) {
    PutLE16(bytes, 18, layout.width);
    PutLE16(bytes, 20, unsigned(layout.height));
    PutLE16(bytes, 22, 1);
    PutLE16(bytes, 24, layout.bits);
  } else if (layout.infosize >= 16) {
    PutLE32(bytes, 18, layout.width);
    PutLE32(bytes, 22, uint32_t(layout.height));
    PutLE16(bytes, 26, 1);
    PutLE16(bytes, 28, layout.bits);
    if (fits(30, 4)) PutLE32(bytes, 30, layout.compression);
    if (fits(46, 4)) PutLE32(bytes, 46, layout.coloursused);
  }
  if (!layout.masks.empty()) {
    bytes.resize(std::max(bytes.size(), 54 + 4 * layout.masks.size()), 0);
    for (size_t i = 0; i < layout.masks.size(); i++) PutLE32(bytes, 54 + 4 * i, layout.masks[i]);
  }
  if (layout.infosize == 12) {
    for (uint32_t colour : layout.palette) {
      bytes.push_back(uint8_t(colour));
      bytes.push_back(uint8_t(colour >> 8));
      bytes.push_back(uint8_t(colour >> 16));
    }
  } else {
    AppendPalette(bytes, layout.palette);
  }
  PutLE32(bytes, 10, uint32_t(bytes.size()));
  bytes.insert(bytes.end(), layout.rows.begin(), layout.rows.end());
  PutLE32(bytes, 2, uint32_t(bytes.size()));
  return bytes;
}

// One picture of an icon file. With data set, the entry's data is exactly
// those bytes (a PNG stream, say); otherwise a 40-byte info header of bits per
// pixel, the colour table, the colour rows and the mask rows (both padded).
struct IconPicture {
  uint8_t width = 1;
  uint8_t height = 1;
  uint8_t colourcount = 0;
  unsigned bits = 32;
  std::vector<uint32_t> palette;
  Bytes rows;
  Bytes mask;
  Bytes data;
};

inline Bytes BuildIco(const std::vector<IconPicture> &pictures) {
  Bytes bytes(6 + 16 * pictures.size(), 0);
  PutLE16(bytes, 2, 1);
  PutLE16(bytes, 4, unsigned(pictures.size()));
  for (size_t i = 0; i < pictures.size(); i++) {
    const IconPicture &picture = pictures[i];
    Bytes data = picture.data;
    if (data.empty()) {
      data.assign(40, 0);
      PutLE32(data, 0, 40);
      PutLE32(data, 4, picture.width);
      PutLE32(data, 8, 2u * picture.height);
      PutLE16(data, 12, 1);
      PutLE16(data, 14, picture.bits);
      AppendPalette(data, picture.palette);
      data.insert(data.end(), picture.rows.begin(), picture.rows.end());
      data.insert(data.end(), picture.mask.begin(), picture.mask.end());
    }
    size_t entry = 6 + 16 * i;
    bytes[entry + 0] = picture.width;
    bytes[entry + 1] = picture.height;
    bytes[entry + 2] = picture.colourcount;
    PutLE16(bytes, entry + 4, 1);
    PutLE16(bytes, entry + 6, picture.bits);
    PutLE32(bytes, entry + 8, uint32_t(data.size()));
    PutLE32(bytes, entry + 12, uint32_t(bytes.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  return bytes;
}

// Pixel (x, y) of frame 0 as 0xRRGGBBAA.
inline uint32_t PixelAt(const QuorImage &image, unsigned x, unsigned y) {
  const unsigned char *pixel = image.GetFrame(0) + (size_t(y) * image.GetImageWidth() + x) * 4;
  return uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | pixel[3];
}

