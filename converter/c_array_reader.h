// c_array_reader.h: reads back the arrays the converter prints. C source text
// holding "const u16 NAME[]={width,height,value,...};" arrays (any white space
// and comments between the parts; other C text around them is passed over),
// and turns each value back into the colour it packs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CArray {
  std::string name;
  int line = 0;  // where "const u16" stands
  int width = 0;
  int height = 0;
  // The pixel values in the order printed: column by column from the left,
  // each column from the bottom row up. Exactly width x height of them.
  std::vector<uint16_t> values;
};

// Reads every array of text. False with the first fault in error ("LINE:
// what"), and then no array, when an array is malformed: a missing part, a
// value that is not a number below 65536, a size that is negative or too
// large, or a value count other than width x height. Values are stored only
// up to the declared count; no array at all is a fault too.
bool ReadCArrays(const std::string &text, std::vector<CArray> &arrays, std::string &error);

// The largest picture an array may describe, in pixels.
constexpr uint64_t kMaxArrayPixels = uint64_t(1) << 28;

// The colour a value packs, as 8-bit R, G, B: the RGB565 value with its two
// bytes exchanged (swapped, as the converter prints), or as it stands. Each
// channel's bits are repeated into the low bits, so that packing the colour
// again gives the value back.
void UnpackValue(uint16_t value, bool swapped, unsigned char rgb[3]);
