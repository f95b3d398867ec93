/*
 * Makes pictures from a seed and encodes RGBA pictures as whole BMP, ICO, PNG, GIF and JPEG files,
 * returned as byte strings. BMP, ICO and GIF are assembled byte by byte with Put16 and Put32,
 * while PNG and JPEG go through libpng and libjpeg. Alpha survives in full only in the 32-bit
 * formats and PNG; GIF keeps just fully clear pixels, and 24-bit BMP and JPEG drop it. JPEG also
 * changes colours, so DecodeJpegIndependently supplies the pixels that libjpeg itself reads back.
 */
#include "picture_writers.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

void Put16(std::string &out, unsigned v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

// The low half goes first, which keeps the whole value little-endian: 54 is stored as the hex
// bytes 36 00 00 00.
void Put32(std::string &out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rows bottom first, BGRA or BGR, each padded to 4 bytes.
std::string BitmapRows(const TestPicture &picture, bool withAlpha) {
  std::string rows;
  for (int y = picture.height - 1; y >= 0; y--) {
    // Padding is counted from the row's own start. A 24-bit row of 3 pixels has 9 bytes and gets 3
    // more; 32-bit rows need none.
    size_t start = rows.size();
    for (int x = 0; x < picture.width; x++) {
      const uint8_t *p = picture.At(x, y);
      rows += char(p[2]);
      rows += char(p[1]);
      rows += char(p[0]);
      if (withAlpha) rows += char(p[3]);
    }
    while ((rows.size() - start) % 4) rows += '\0';
  }
  return rows;
}

// The height is passed separately because an icon stores twice the picture's height. The fields
// add up to the 40 bytes declared first.
std::string InfoHeader(const TestPicture &picture, int bits, int storedHeight) {
  std::string header;
  Put32(header, 40);
  Put32(header, uint32_t(picture.width));
  Put32(header, uint32_t(storedHeight));
  Put16(header, 1);
  Put16(header, unsigned(bits));
  for (int i = 0; i < 6; i++) Put32(header, 0);  // no compression, sizes and colours unset
  return header;
}

// Pixel data starts at byte 54, after the 14-byte file header and the 40-byte info header. A 2 x 2
// picture at 24 bits has two rows of 8 bytes, so the size field says 70.
std::string WriteBmp(const TestPicture &picture, int bits) {
  std::string rows = BitmapRows(picture, bits == 32);
  std::string file = "BM";
  Put32(file, uint32_t(14 + 40 + rows.size()));
  Put32(file, 0);
  Put32(file, 14 + 40);
  return file + InfoHeader(picture, bits, picture.height) + rows;
}

void PngWrite(png_structp png, png_bytep data, size_t n) {
  static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<char *>(data), n);
}

void PngFlush(png_structp) {}

// LZW data for 8-bit indices: every index as a literal 9-bit code, with a clear
// code often enough that the code width never grows.
std::string LzwLiterals(const std::vector<uint8_t> &indices) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  // Codes are packed from the lowest bit up. At most 7 bits wait from the call before, so 16 is
  // the most that bits ever holds.
  auto emit = [&](unsigned code) {
    bits |= code << count;
    count += 9;
    while (count >= 8) {
      out += char(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  int sinceClear = 0;
  emit(256);
  for (uint8_t index : indices) {
    // After a clear, each literal but the first adds a table entry, starting at 258. 250 literals
    // reach entry 506, short of the 512 at which a decoder would go to 10-bit codes.
    if (sinceClear == 250) {
      emit(256);
      sinceClear = 0;
    }
    emit(index);
    sinceClear++;
  }
  emit(257);
  // The end code rarely finishes on a byte boundary; without this its last bits would be lost.
  if (count) out += char(bits & 0xFF);
  return out;
}

}  // namespace

TestPicture MakeTestPicture(int width, int height, bool withAlpha, uint32_t seed) {
  TestPicture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(size_t(width) * height * 4);
  // The sequence depends only on the seed and wraps at 32 bits, so the same arguments give the
  // same picture.
  uint32_t state = seed;
  for (int i = 0; i < width * height; i++) {
    state = state * 1664525u + 1013904223u;
    uint8_t *p = &picture.rgba[size_t(i) * 4];
    p[0] = uint8_t(state >> 24);
    p[1] = uint8_t(state >> 16);
    p[2] = uint8_t(state >> 8);
    p[3] = 255;
    if (withAlpha && i % 7 == 3) p[3] = 128;
    // This comes second, so 0 wins where both patterns meet, first at pixel 38.
    if (withAlpha && i % 11 == 5) p[3] = 0;
  }
  return picture;
}

std::string WriteBmp32(const TestPicture &picture) { return WriteBmp(picture, 32); }

std::string WriteBmp24(const TestPicture &picture) { return WriteBmp(picture, 24); }

std::string WriteIco32(const TestPicture &picture) {
  std::string rows = BitmapRows(picture, true);
  // One mask bit per pixel, each row padded to 4 bytes: a width of 33 takes 8 bytes. The zero bits
  // mask nothing out, leaving transparency to the alpha channel.
  std::string mask(size_t((picture.width + 31) / 32 * 4) * picture.height, '\0');
  std::string image = InfoHeader(picture, 32, picture.height * 2) + rows + mask;
  std::string file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 1);
  // Width and height have one byte each, so 256 is stored as 0, which the format reads as 256.
  file += char(picture.width);
  file += char(picture.height);
  file += '\0';  // colour count
  file += '\0';
  Put16(file, 1);
  Put16(file, 32);
  Put32(file, uint32_t(image.size()));
  Put32(file, 6 + 16);
  return file + image;
}

std::string WritePng(const TestPicture &picture) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this must be set before the first call that
  // writes.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png write failed");
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; y++) png_write_row(png, const_cast<png_bytep>(picture.At(0, y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string WriteGif(const TestPicture &picture) {
  std::map<uint32_t, uint8_t> colours;
  std::vector<uint8_t> table;
  std::vector<uint8_t> indices;
  bool transparent = false;
  for (int i = 0; i < picture.width * picture.height; i++) {
    const uint8_t *p = &picture.rgba[size_t(i) * 4];
    // Index 255 is kept for clear pixels, whatever their colour. Partly transparent ones are
    // written as opaque.
    if (p[3] == 0) {
      indices.push_back(255);
      transparent = true;
      continue;
    }
    uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    auto found = colours.find(key);
    if (found == colours.end()) {
      // Colours take indices 0 to 254, so the 256th distinct one throws.
      if (colours.size() == 255) throw std::runtime_error("too many colours for the GIF writer");
      found = colours.emplace(key, uint8_t(colours.size())).first;
      table.insert(table.end(), {p[0], p[1], p[2]});
    }
    indices.push_back(found->second);
  }
  table.resize(256 * 3, 0);
  std::string file = "GIF89a";
  Put16(file, unsigned(picture.width));
  Put16(file, unsigned(picture.height));
  file += char(0xF7);  // global table of 256 entries
  file += '\0';
  file += '\0';
  file.append(reinterpret_cast<const char *>(table.data()), table.size());
  if (transparent) {
    file += "\x21\xF9\x04";
    file += char(0x01);
    Put16(file, 0);
    file += char(0xFF);
    file += '\0';
  }
  file += ',';
  Put32(file, 0);
  Put16(file, unsigned(picture.width));
  Put16(file, unsigned(picture.height));
  file += '\0';
  file += char(8);
  std::string data = LzwLiterals(indices);
  // GIF data goes in blocks of at most 255 bytes, each after its length: 600 bytes become 255, 255
  // and 90. The zero length after the loop ends them.
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = data.size() - at < 255 ? data.size() - at : 255;
    file += char(n);
    file += data.substr(at, n);
  }
  file += '\0';
  file += ';';
  return file;
}

std::string WriteJpeg(const TestPicture &picture, int quality) {
  jpeg_compress_struct compressor;
  jpeg_error_mgr errors;
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = JDIMENSION(picture.width);
  compressor.image_height = JDIMENSION(picture.height);
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  // The defaults are derived from in_color_space, so that must be set before this call.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  std::vector<uint8_t> row(size_t(picture.width) * 3);
  for (int y = 0; y < picture.height; y++) {
    for (int x = 0; x < picture.width; x++)
      for (int c = 0; c < 3; c++) row[size_t(x) * 3 + c] = picture.At(x, y)[c];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  // The buffer and size are final only after jpeg_finish_compress. libjpeg allocated the memory,
  // and the caller has to free it once copied.
  std::string out(reinterpret_cast<char *>(buffer), size);
  free(buffer);
  return out;
}

TestPicture DecodeJpegIndependently(const std::string &bytes) {
  jpeg_decompress_struct decompressor;
  jpeg_error_mgr errors;
  decompressor.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&decompressor);
  jpeg_mem_src(&decompressor, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
  jpeg_read_header(&decompressor, TRUE);
  jpeg_start_decompress(&decompressor);
  TestPicture picture;
  picture.width = int(decompressor.output_width);
  picture.height = int(decompressor.output_height);
  picture.rgba.resize(size_t(picture.width) * picture.height * 4);
  // The output size and component count are known only once decompression has started.
  std::vector<uint8_t> row(size_t(picture.width) * decompressor.output_components);
  for (int y = 0; y < picture.height; y++) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&decompressor, rows, 1);
    for (int x = 0; x < picture.width; x++) {
      uint8_t *p = &picture.rgba[(size_t(y) * picture.width + x) * 4];
      // A grey JPEG has one component, which is repeated into red, green and blue.
      for (int c = 0; c < 3; c++) p[c] = row[size_t(x) * decompressor.output_components + (decompressor.output_components == 3 ? c : 0)];
      p[3] = 255;
    }
  }
  jpeg_finish_decompress(&decompressor);
  jpeg_destroy_decompress(&decompressor);
  return picture;
}
