// c_array.h: prints a surface as C source: "const u16 name[]={width,height,..."
// followed by one byte-swapped RGB565 value per pixel, column by column from the
// left, each column from the bottom row up, 32 values to a line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "quor.h"

class QuorDrawSurface;

// RGB565 with its two bytes exchanged: red's top five bits in bits 3-7, green's
// top three in bits 0-2 and its next three in bits 13-15, blue's top five in 8-12.
inline uint16_t PackPixel(QuorColor pixel) {
  unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return uint16_t((r & 0xF8) | ((b & 0xF8) << 5) | ((g & 0x1C) << 11) | (g >> 5));
}

// Writes the whole array text for the surface (offsets 0) under the given name.
// Returns false when the stream refused the text.
bool PrintCArray(FILE *out, const char *name, const QuorDrawSurface &surface);
// The same text appended to a string.
void AppendCArray(std::string &text, const char *name, const QuorDrawSurface &surface);
