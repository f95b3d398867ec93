/*
 * Gives font tests their inputs and a yardstick: it locates the Vera fonts, builds a copy of a
 * font under another name, and measures and renders glyphs directly with FreeType. A ReferenceFace
 * needs SetSize before its glyphs are measured or rendered, and glyph results are at the size set
 * last.
 */
#include "font_files.h"

#include <cstdint>
#include <cstring>
#include <fstream>

// Empty if the directory is not configured or either of the two probed files is missing.
std::string VeraFontDir() {
  std::string dir = QUOR_VERA_FONT_DIR;
  if (dir.empty() || !std::ifstream(dir + "/VeraMoIt.ttf") || !std::ifstream(dir + "/VeraMoBd.ttf")) return "";
  return dir;
}

std::string VeraFont(const char *file) { return VeraFontDir() + "/" + file; }

namespace {

// Font files store numbers high byte first.
void Put16(std::vector<unsigned char> &b, unsigned value) {
  b.push_back((unsigned char)(value >> 8));
  b.push_back((unsigned char)value);
}

void Write32(std::vector<unsigned char> &b, size_t at, uint32_t value) {
  for (int i = 0; i < 4; i++) b[at + i] = (unsigned char)(value >> (24 - 8 * i));
}

}  // namespace

std::vector<unsigned char> RenamedFont(const std::vector<unsigned char> &font, const std::string &family,
                                       const std::string &style) {
  // A new name table (format 0): family (name 1) and style (name 2) for the
  // Windows platform in UTF-16BE, appended to the file; the table directory's
  // record for "name" is pointed at it.
  std::vector<unsigned char> table;
  Put16(table, 0);
  Put16(table, 2);
  // Where the strings start: a 6-byte header and two records of 12 bytes, so 30.
  Put16(table, 6 + 2 * 12);
  unsigned offset = 0;
  const std::string *texts[2] = {&family, &style};
  for (unsigned id = 1; id <= 2; id++) {
    // Two bytes for each character. With family "Ab" and style "C" the lengths are 4 and 2 and the
    // offsets 0 and 4.
    unsigned length = unsigned(texts[id - 1]->size() * 2);
    Put16(table, 3);      // platform: Windows
    Put16(table, 1);      // Unicode BMP
    Put16(table, 0x409);  // English (US)
    Put16(table, id);
    Put16(table, length);
    Put16(table, offset);
    offset += length;
  }
  // Each char becomes one 16-bit unit with a high byte of 0, so 'A' is written as 00 41;
  // multi-byte text is not converted.
  for (const std::string *text : texts)
    for (char c : *text) Put16(table, (unsigned char)c);

  std::vector<unsigned char> out = font;
  while (out.size() % 4) out.push_back(0);
  // Table offsets must be multiples of 4, hence the padding before this.
  size_t at = out.size();
  out.insert(out.end(), table.begin(), table.end());
  unsigned numTables = unsigned(font[4]) << 8 | font[5];
  for (unsigned i = 0; i < numTables; i++) {
    // A 12-byte header comes before the 16-byte table records; a record holds its table's offset
    // at 8 and length at 12.
    size_t record = 12 + 16 * size_t(i);
    if (memcmp(&out[record], "name", 4) == 0) {
      Write32(out, record + 8, uint32_t(at));
      Write32(out, record + 12, uint32_t(table.size()));
    }
  }
  return out;
}

#include <ft2build.h>
#include FT_FREETYPE_H

ReferenceFace::ReferenceFace(const std::string &path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return;
  // Stored before the font is opened, so the destructor releases the library even if that fails.
  library = lib;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) face = nullptr;
}

ReferenceFace::~ReferenceFace() {
  // The face goes first, because FT_Done_FreeType also destroys the faces still open.
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

// FreeType takes sizes in 1/64 point, and a resolution of 0 means 72 dpi, so one point is one
// pixel: size 12 is passed as 768.
void ReferenceFace::SetSize(int size) { FT_Set_Char_Size(face, 0, size * 64, 0, 0); }

int ReferenceFace::Advance(unsigned code) {
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return 0;
  // The advance is in 1/64 pixel: 448 gives 7.
  return int(face->glyph->advance.x >> 6);
}

ReferenceFace::Glyph ReferenceFace::Render(unsigned code) {
  Glyph glyph;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return glyph;
  const FT_Bitmap &bitmap = face->glyph->bitmap;
  glyph.ok = true;
  glyph.width = int(bitmap.width);
  glyph.rows = int(bitmap.rows);
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.advance = int(face->glyph->advance.x >> 6);
  // Rows in the bitmap lie pitch bytes apart, which can be more than width; copying width bytes of
  // each packs them without gaps.
  for (unsigned y = 0; y < bitmap.rows; y++)
    glyph.coverage.insert(glyph.coverage.end(), bitmap.buffer + y * bitmap.pitch,
                          bitmap.buffer + y * bitmap.pitch + bitmap.width);
  return glyph;
}

// Measured from the rendered letters, not taken from the font's own metrics.
int ReferenceFace::Ascent() {
  int ascent = 0;
  for (char c : std::string("QWpqjy")) {
    Glyph glyph = Render((unsigned char)c);
    if (glyph.ok && glyph.top > ascent) ascent = glyph.top;
  }
  return ascent;
}

int ReferenceFace::Descent() {
  int descent = 0;
  for (char c : std::string("QWpqjy")) {
    Glyph glyph = Render((unsigned char)c);
    // The rows below the baseline: 12 rows with a top of 7 leave 5.
    if (glyph.ok && glyph.rows - glyph.top > descent) descent = glyph.rows - glyph.top;
  }
  return descent;
}

bool ReferenceFace::HasKerning() const { return FT_HAS_KERNING(face); }
