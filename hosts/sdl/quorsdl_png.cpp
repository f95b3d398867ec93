// Screenshots of the SDL host as PNG files, through libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "quorsdl_host.h"

namespace {

// Packs a 0xAARRGGBB picture into RGB rows and has libpng write them to a file. QuorSDLWritePng
// owns the buffers and the file, and WriteRows drives libpng over them. An error inside libpng
// reaches OnPngError, which stores the message in the caller's PngFailure and jumps back to the
// setjmp in WriteRows, so the failure returns as a plain false.
struct PngFailure {
  char message[200] = "libpng failed";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto *failure = static_cast<PngFailure *>(png_get_error_ptr(png));
  snprintf(failure->message, sizeof failure->message, "%s", message);
  // libpng requires that its error handler never returns; the jump lands in WriteRows, which frees
  // the structures.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Kept apart from the function that owns the file, so that nothing longjmp
// skips over has a destructor to run.
bool WriteRows(FILE *file, png_bytep *rows, int width, int height, PngFailure &failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A null info ends the test before setjmp runs. Otherwise setjmp gives 0 at first, and a later
  // libpng error comes back here with a nonzero value, so this one branch cleans up after both.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool QuorSDLWritePng(const char *path, const uint32_t *pixels, int width, int height, std::string &error) {
  if (!pixels || width < 1 || height < 1 || width > 65535 || height > 65535) {
    error = "no picture to write";
    return false;
  }
  const size_t stride = size_t(width) * 3;
  std::vector<png_byte> bytes(stride * size_t(height));
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (size_t y = 0; y < size_t(height); y++) {
    rows[y] = &bytes[y * stride];
    for (size_t x = 0; x < size_t(width); x++) {
      const uint32_t pixel = pixels[y * size_t(width) + x];
      // The casts keep the low eight bits and alpha is dropped: 0xFF336699 becomes 0x33, 0x66,
      // 0x99.
      rows[y][x * 3] = png_byte(pixel >> 16);
      rows[y][x * 3 + 1] = png_byte(pixel >> 8);
      rows[y][x * 3 + 2] = png_byte(pixel);
    }
  }
  FILE *file = fopen(path, "wb");
  if (!file) {
    error = std::string("cannot create ") + path;
    return false;
  }
  PngFailure failure;
  const bool written = WriteRows(file, rows.data(), width, height, failure);
  // fclose flushes what stdio still buffers, so a full disk may show only here; its result counts
  // as much as libpng's.
  const bool closed = fclose(file) == 0;
  if (!written || !closed) {
    error = written ? std::string("cannot finish ") + path : std::string(failure.message);
    remove(path);
    return false;
  }
  return true;
}
