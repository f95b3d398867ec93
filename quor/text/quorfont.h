// quorfont.h: the font engine on FreeType. A fixed table of 32 faces, addressed
// by index, each with its metric caches per pixel size, quick advance widths
// and a cache of rendered glyphs for the small sizes interface text uses; the
// catalogue of a folder's TrueType files. Starting the engine loads no font:
// the table stays empty until the application calls LoadFont.
//
// A font file is outside input: FreeType's refusals are results (-1, a width
// of 0, a glyph not drawn), never crashes. Misuse (a size above 512, a 33rd
// font, a name that reads nothing) is fatal through Quor::Assert.
#pragma once

#include "quor.h"
#include "quorarray.h"
#include "quorstring.h"

// FreeType's face record; FT_Face is a pointer to it.
struct FT_FaceRec_;

// One rendered glyph of a face's cache: the bitmap's width and rows, its left
// and top bearings from the pen position on the baseline, and the advance in
// whole pixels, followed in the same block by width x rows coverage bytes, row
// by row from the top.
struct QuorGlyph {
  int width;
  int rows;
  int left;
  int top;
  int advance;

  const unsigned char *GetCoverage() const { return reinterpret_cast<const unsigned char *>(this + 1); }
};

// One loaded font file.
class QuorFace {
 public:
  static constexpr int kMaxSize = 512;     // the largest pixel size measured
  static constexpr int kQuickSizes = 24;   // sizes 1..23 have quick widths and cached glyphs
  static constexpr int kQuickChars = 128;  // ... for character codes 0..127

  QuorFace();
  ~QuorFace();
  QuorFace(const QuorFace &) = delete;
  QuorFace &operator=(const QuorFace &) = delete;

  // Reads the file (registered archives first, then disk) and opens it. 0 on
  // success, -1 when FreeType rejects the bytes. A name that reads nothing is
  // fatal: "Couldn't find font!".
  int Load(const char *name);
  // The same over bytes already in memory (a copy is kept).
  int LoadData(const void *bytes, unsigned size);
  // Closes the FreeType face and frees the file's bytes. The name and the
  // cached glyphs stay until the face is loaded again or destroyed.
  void Purge();
  bool IsLoaded() const { return face != nullptr; }
  FT_FaceRec_ *GetFTFace() const { return face; }
  // The family name, then a blank and the style unless the style is "Regular".
  const QuorString &GetName() const { return name; }
  // The face reports kerning information.
  bool HasKerning() const { return kerning; }

  // Measures ascent and descent at a pixel size (0..512) unless already known.
  void CacheMetrics(int size);
  int GetAscent(int size);
  int GetDescent(int size);
  // Ascent + descent: the height of a line of text at that size.
  int GetPixHeight(int size);
  // Advance in whole pixels of a character at the currently selected size
  // (Quor::SelectFace first); 0 without a glyph.
  int GetCharWidth(unsigned code);
  // The advances of characters 0..127 at a size below 24; null from 24 up.
  const int *GetQuickWidths(int size) const;

  // The cached rendering of a character below 128 at a size below 24, or null.
  const QuorGlyph *GetGlyph(int size, unsigned code) const {
    return size > 0 && size < kQuickSizes && code < unsigned(kQuickChars) ? glyphs[size][code] : nullptr;
  }
  // Keeps a copy of a rendering (coverage rows `pitch` bytes apart) for that
  // size and character and returns it; null when the pair is not cached.
  const QuorGlyph *StoreGlyph(int size, unsigned code, const QuorGlyph &metrics, const unsigned char *coverage,
                              int pitch);
  // Frees every cached glyph.
  void PurgeGlyphs();

 private:
  void FillQuickWidths();

  unsigned char *bytes = nullptr;  // the whole file; FreeType reads it in place
  FT_FaceRec_ *face = nullptr;
  QuorString name;
  int ascent[kMaxSize + 1] = {};   // -1: not measured yet; size 0 always reads 0
  int descent[kMaxSize + 1] = {};
  int quickWidths[kQuickSizes][kQuickChars] = {};
  QuorGlyph *glyphs[kQuickSizes][kQuickChars] = {};
  bool kerning = false;
};

// A TrueType file found by ScanFonts.
struct QuorFontInfo {
  QuorString path;
  QuorString family;
  QuorString style;
};

// Starts FreeType; true when the library is ready. Loads no font.
bool InitFontEngine();
// Releases every loaded font, then the library.
void CloseFontEngine();
// The library's version as "major.minor.patch"; empty until the engine starts.
const QuorString &GetFreeTypeVersion();

// Loads a font file into the next free record: its index, or -1 when FreeType
// cannot read it (the record is then used by the next attempt). A name that
// reads nothing is fatal ("Couldn't find font!"), and so is a 33rd font.
int LoadFont(const char *name);
// The same for a font already in memory (a copy is kept).
int LoadFontData(const void *bytes, unsigned size);
// Number of fonts loaded; index 0, the first, is the framework's default font.
unsigned GetNumFonts();
// The record of a font index (0..31); an index outside the table is fatal.
QuorFace *GetFace(int index);
// out := the display name of font index.
void GetFontName(int index, QuorString &out);

// Fills the font catalogue from the TrueType files (names ending in "ttf", in
// any case) of one folder, not recursively, tracing each font found. Files
// that cannot be read or opened are skipped.
void ScanFonts(const char *path);
// Entries of the catalogue: 0 .. GetNumCatalogueFonts() - 1.
int GetNumCatalogueFonts();
const QuorFontInfo *GetCatalogueFont(int index);
