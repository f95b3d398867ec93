// Glyphs rendered by FreeType, as 8-bit coverage whatever form the font stores
// them in: outlines come back as 256 grey levels; embedded bitmaps may be 1-,
// 2- or 4-bit, or colour, and are widened to bytes here.
#include "quorfont_render.h"

#include FT_OUTLINE_H

#include <cstdint>
#include <vector>

namespace {

constexpr FT_Pos kMaxAdvance = FT_Pos(1) << 24;

// The widened coverage of the last glyph that needed it.
std::vector<unsigned char> &Scratch() {
  static std::vector<unsigned char> *scratch = new std::vector<unsigned char>;  // kept to the end of the program
  return *scratch;
}

// A glyph's bitmap may be at most this many pixels across or down: four times
// the em size and a margin, far more than any real glyph needs.
int64_t MaxExtent(int size) { return int64_t(size > 0 ? size : 1) * 4 + 64; }

bool OutlineFits(const FT_Outline &outline, int size) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  int64_t limit = MaxExtent(size) * 64;
  return int64_t(box.xMax) - box.xMin <= limit && int64_t(box.yMax) - box.yMin <= limit;
}

// The coverage byte of pixel x in one row of a bitmap of another form than
// 256 grey levels.
unsigned char WidenedPixel(const FT_Bitmap &bitmap, const unsigned char *row, unsigned x) {
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    case FT_PIXEL_MODE_GRAY2: return (unsigned char)(((row[x >> 2] >> (6 - 2 * (x & 3))) & 3) * 85);
    case FT_PIXEL_MODE_GRAY4: return (unsigned char)(((row[x >> 1] >> (4 - 4 * (x & 1))) & 15) * 17);
    case FT_PIXEL_MODE_GRAY: {
      unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1;
      unsigned value = row[x] * 255u / levels;
      return (unsigned char)(value > 255 ? 255 : value);
    }
    case FT_PIXEL_MODE_BGRA: return row[x * 4 + 3];  // the glyph's alpha
    default: return 0;
  }
}

}  // namespace

int QuorAdvancePixels(FT_Pos advance) {
  FT_Pos pixels = advance >> 6;  // arithmetic shift: toward minus infinity
  if (pixels > kMaxAdvance) pixels = kMaxAdvance;
  if (pixels < -kMaxAdvance) pixels = -kMaxAdvance;
  return int(pixels);
}

bool QuorRenderGlyph(FT_Face face, unsigned code, int size, QuorRenderedGlyph &out) {
  if (!face) return false;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE && !OutlineFits(slot->outline, size)) return false;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;

  const FT_Bitmap &bitmap = slot->bitmap;
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_GRAY2:
    case FT_PIXEL_MODE_GRAY4:
    case FT_PIXEL_MODE_BGRA:
      break;
    default:
      if (bitmap.width != 0 && bitmap.rows != 0) return false;  // no coverage form this engine reads
  }
  if (int64_t(bitmap.width) > MaxExtent(size) || int64_t(bitmap.rows) > MaxExtent(size)) return false;

  out.metrics.width = int(bitmap.width);
  out.metrics.rows = int(bitmap.rows);
  out.metrics.left = slot->bitmap_left;
  out.metrics.top = slot->bitmap_top;
  out.metrics.advance = QuorAdvancePixels(slot->advance.x);
  out.coverage = nullptr;
  out.pitch = 0;
  if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer) {
    out.metrics.width = out.metrics.rows = 0;
    return true;
  }

  // The pitch steps down one row; with an upward flow the buffer starts at
  // the bottom row.
  const unsigned char *top = bitmap.buffer;
  if (bitmap.pitch < 0) top -= ptrdiff_t(bitmap.pitch) * (ptrdiff_t(bitmap.rows) - 1);
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays == 256) {
    out.coverage = top;
    out.pitch = bitmap.pitch;
    return true;
  }
  std::vector<unsigned char> &widened = Scratch();
  widened.resize(size_t(bitmap.width) * bitmap.rows);
  unsigned char *to = widened.data();
  for (unsigned y = 0; y < bitmap.rows; y++) {
    const unsigned char *row = top + ptrdiff_t(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; x++) *to++ = WidenedPixel(bitmap, row, x);
  }
  out.coverage = widened.data();
  out.pitch = int(bitmap.width);
  return true;
}
