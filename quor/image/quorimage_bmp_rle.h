// quorimage_bmp_rle.h: run-length compressed bitmap pixels (RLE8, compression
// 1; RLE4, compression 2), with the end-of-line, end-of-bitmap and delta
// escapes and absolute runs.
#pragma once

#include <cstdint>

#include "datahandle.h"
#include "quorimage_winbitmap.h"

namespace quor_bitmap {

// Decodes the runs at offset of the open source, 8- or 4-bit palette indices
// (bits), into pixels: width x height R, G, B, A pixels, top row first, which
// the caller has cleared to 0. Stored rows run from the bottom up (from the top
// when topdown). Pixels no run writes stay transparent black; runs reaching
// past a row's end or past the last row are cut off there; data that ends early
// ends the picture with what was decoded.
void DecodeRunLength(DataHandle &source, uint64_t offset, unsigned bits, uint32_t width, uint32_t height,
                     bool topdown, const BitmapPalette &palette, unsigned char *pixels);

}  // namespace quor_bitmap
