/*
 * Decodes a PNG through libpng's simplified API; BGRA bytes read as little-endian 32-bit words
 * give 0xAARRGGBB.
 */
#include "png_reader.h"

#include <png.h>

bool ReadPng(const char *path, std::vector<uint32_t> &pixels, int &w, int &h) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_BGRA;
  pixels.assign(size_t(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  w = int(image.width);
  h = int(image.height);
  return true;
}
