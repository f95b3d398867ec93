// picture_writers.h: small writers for test pictures in every format the
// converter reads, from RGBA pixels the test chose itself, and an independent
// JPEG decode (through libjpeg directly) for the lossy format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels row by row from the top, 4 bytes each: R, G, B, A.
struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t *At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// A picture of varied colours; every seventh pixel half transparent and every
// eleventh fully transparent when withAlpha is set.
TestPicture MakeTestPicture(int width, int height, bool withAlpha, uint32_t seed);

std::string WriteBmp32(const TestPicture &picture);  // BGRA, bottom row first
std::string WriteBmp24(const TestPicture &picture);  // alpha dropped
std::string WriteIco32(const TestPicture &picture);  // one 32-bit entry
std::string WritePng(const TestPicture &picture);    // 8-bit RGBA
// A GIF with a palette of the picture's colours (at most 255) and index 255
// transparent for pixels of alpha 0; other alphas are treated as opaque.
std::string WriteGif(const TestPicture &picture);
std::string WriteJpeg(const TestPicture &picture, int quality);
// libjpeg's own decode of a JPEG file into RGBA with alpha 255.
TestPicture DecodeJpegIndependently(const std::string &bytes);
