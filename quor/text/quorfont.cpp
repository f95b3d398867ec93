// The font engine: FreeType's library, the table of 32 faces, the face and size
// FreeType currently measures with, the faces' metric caches and quick widths,
// and the catalogue that ScanFonts fills.
#include "quorfont.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "quorfont_dir.h"
#include "quorfont_render.h"
#include "quorpc.h"

namespace {

constexpr int kTableSize = 32;

FT_Library library = nullptr;
unsigned fontsLoaded = 0;

// What FreeType was last told: the face and the pixel size.
QuorFace *selectedFace = nullptr;
int selectedSize = 0;

int defaultTextSize = 16;

QuorString &VersionText() {
  static QuorString *text = new QuorString;  // read until the end of the program
  return *text;
}

// The table is made on first use, so that a program that loads no font never
// touches its megabyte, and destroyed with the program.
QuorFace *Table() {
  static QuorFace table[kTableSize];
  return table;
}

struct Catalogue {
  ObjectArray<QuorFontInfo> entries;
  int used = 0;
};

Catalogue &TheCatalogue() {
  static Catalogue *catalogue = new Catalogue;  // kept to the end of the program
  return *catalogue;
}

// FreeType's texts may be missing in a damaged font.
const char *OrEmpty(const char *text) { return text ? text : ""; }

// The sample characters whose extremes give a size's ascent and descent.
const char kMetricSamples[] = "QWpqjy";

}  // namespace

FT_Library QuorFontLibrary() { return library; }

// --- The engine --------------------------------------------------------------------

bool InitFontEngine() {
  fontsLoaded = 0;
  selectedFace = nullptr;
  selectedSize = 0;
  FT_Error error = FT_Init_FreeType(&library);
  if (error) library = nullptr;
  FT_Int major = 0, minor = 0, patch = 0;
  if (library) FT_Library_Version(library, &major, &minor, &patch);
  VersionText().Format("%d.%d.%d", int(major), int(minor), int(patch));
  Catalogue &catalogue = TheCatalogue();
  catalogue.entries.Init(32, 16);
  catalogue.used = 0;
  return error == 0;
}

void CloseFontEngine() {
  for (unsigned i = 0; i < fontsLoaded; i++) Table()[i].Purge();
  fontsLoaded = 0;
  if (library) FT_Done_FreeType(library);
  library = nullptr;
}

const QuorString &GetFreeTypeVersion() { return VersionText(); }

unsigned GetNumFonts() { return fontsLoaded; }

QuorFace *GetFace(int index) {
  Quor::AssertFormat(index >= 0 && index < kTableSize, "Font index %d out of range!", index);
  return &Table()[index];
}

namespace {

// Takes the next free record for a font; a full table is fatal rather than
// written past.
QuorFace &NextRecord() {
  Quor::Assert(fontsLoaded < unsigned(kTableSize), "Too many fonts loaded!");
  return Table()[fontsLoaded];
}

int Loaded(int result) {
  if (result == -1) return -1;
  return int(fontsLoaded++);
}

}  // namespace

int LoadFont(const char *name) { return Loaded(NextRecord().Load(name)); }

int LoadFontData(const void *bytes, unsigned size) { return Loaded(NextRecord().LoadData(bytes, size)); }

void GetFontName(int index, QuorString &out) { out.SetString(&GetFace(index)->GetName()); }

void Quor::SelectFace(QuorFace *face, int size) {
  if (face == selectedFace && size == selectedSize) return;
  selectedFace = face;
  selectedSize = size;
  if (face && face->GetFTFace()) FT_Set_Char_Size(face->GetFTFace(), 0, FT_F26Dot6(size) * 64, 0, 0);
}

int Quor::GetDefaultFontID() { return 0; }

int Quor::GetDefaultTextSize() { return defaultTextSize; }

void Quor::SetDefaultTextSize(int size) { defaultTextSize = size; }

// --- Faces -----------------------------------------------------------------------

QuorFace::QuorFace() = default;

QuorFace::~QuorFace() {
  PurgeGlyphs();
  // The library may already be gone at the end of the program: only the
  // file's bytes are freed here, FreeType's own structures go with it.
  free(bytes);
}

int QuorFace::Load(const char *fontname) {
  unsigned size = 0;
  char *file = Quor::LoadFile(fontname, &size);
  Quor::Assert(file != nullptr, "Couldn't find font!");
  int result = LoadData(file, size);
  free(file);
  return result;
}

int QuorFace::LoadData(const void *data, unsigned size) {
  // A record reused after the engine restarted starts afresh: the previous
  // font's face, glyphs and selection must not outlive it.
  Purge();
  PurgeGlyphs();
  name.Clear();
  kerning = false;

  unsigned char *copy = static_cast<unsigned char *>(malloc(size ? size : 1));
  Quor::Assert(copy != nullptr, "Out of memory loading a font!");
  if (size) memcpy(copy, data, size);

  FT_Face opened = nullptr;
  if (!library || FT_New_Memory_Face(library, copy, FT_Long(size), 0, &opened) != 0) {
    free(copy);
    return -1;
  }
  bytes = copy;
  face = opened;
  // Only a font FreeType took is offered to the desktop; Purge takes it back.
  if (QuorSystem *system = Quor::GetSystem()) system->RegisterFont(bytes, size);

  const char *family = OrEmpty(face->family_name);
  const char *style = OrEmpty(face->style_name);
  if (strcmp(style, "Regular") == 0)
    name.Format("%s", family);
  else
    name.Format("%s %s", family, style);

  for (int size_ = 1; size_ <= kMaxSize; size_++) ascent[size_] = descent[size_] = -1;
  FillQuickWidths();
  kerning = FT_HAS_KERNING(face);
  return 0;
}

void QuorFace::FillQuickWidths() {
  for (int size = 1; size < kQuickSizes; size++) {
    Quor::SelectFace(this, size);
    for (unsigned code = 0; code < unsigned(kQuickChars); code++) {
      int width = 0;
      FT_UInt glyph = FT_Get_Char_Index(face, code);
      if (glyph > 0 && FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
        width = QuorAdvancePixels(face->glyph->advance.x);
      quickWidths[size][code] = width;
    }
  }
}

void QuorFace::Purge() {
  if (selectedFace == this) selectedFace = nullptr;
  if (face) FT_Done_Face(face);
  face = nullptr;
  if (bytes) {
    // The desktop gives the bytes back before they are freed.
    if (QuorSystem *system = Quor::GetSystem()) system->UnregisterFont(bytes);
    free(bytes);
  }
  bytes = nullptr;
}

void QuorFace::PurgeGlyphs() {
  for (auto &row : glyphs) {
    for (QuorGlyph *&glyph : row) {
      free(glyph);
      glyph = nullptr;
    }
  }
}

void QuorFace::CacheMetrics(int size) {
  Quor::Assert(size <= kMaxSize, "Size to large!");
  Quor::Assert(size >= 0, "Negative text size!");
  if (ascent[size] != -1 || descent[size] != -1) return;
  Quor::SelectFace(this, size);
  int up = 0, down = 0;
  for (const char *sample = kMetricSamples; *sample; sample++) {
    QuorRenderedGlyph glyph;
    if (!QuorRenderGlyph(face, unsigned(*sample), size, glyph)) continue;
    up = std::max(up, glyph.metrics.top);
    down = std::max(down, glyph.metrics.rows - glyph.metrics.top);
  }
  ascent[size] = up;
  descent[size] = down;
}

int QuorFace::GetAscent(int size) {
  CacheMetrics(size);
  return ascent[size];
}

int QuorFace::GetDescent(int size) {
  CacheMetrics(size);
  return descent[size];
}

int QuorFace::GetPixHeight(int size) {
  CacheMetrics(size);
  return ascent[size] + descent[size];
}

int QuorFace::GetCharWidth(unsigned code) {
  if (!face) return 0;
  FT_UInt glyph = FT_Get_Char_Index(face, code);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) return 0;
  return QuorAdvancePixels(face->glyph->advance.x);
}

const int *QuorFace::GetQuickWidths(int size) const {
  return size >= 0 && size < kQuickSizes ? quickWidths[size] : nullptr;
}

const QuorGlyph *QuorFace::StoreGlyph(int size, unsigned code, const QuorGlyph &metrics,
                                      const unsigned char *coverage, int pitch) {
  if (size <= 0 || size >= kQuickSizes || code >= unsigned(kQuickChars)) return nullptr;
  size_t width = size_t(std::max(metrics.width, 0)), rows = size_t(std::max(metrics.rows, 0));
  if (!coverage) width = rows = 0;
  QuorGlyph *glyph = static_cast<QuorGlyph *>(malloc(sizeof(QuorGlyph) + width * rows));
  Quor::Assert(glyph != nullptr, "Out of memory caching a glyph!");
  *glyph = metrics;
  glyph->width = int(width);
  glyph->rows = int(rows);
  unsigned char *to = reinterpret_cast<unsigned char *>(glyph + 1);
  for (size_t y = 0; y < rows; y++) memcpy(to + y * width, coverage + ptrdiff_t(y) * pitch, width);
  free(glyphs[size][code]);
  glyphs[size][code] = glyph;
  return glyph;
}

// --- The catalogue ---------------------------------------------------------------

void ScanFonts(const char *path) {
  QuorDir dir;
  dir.LoadDir(path, false, true, "ttf");
  Catalogue &catalogue = TheCatalogue();
  for (int i = 0; i < dir.GetNumFiles(); i++) {
    const char *file = dir.GetFile(i)->GetString();
    unsigned size = 0;
    char *bytes = Quor::LoadFile(file, &size);
    if (!bytes) continue;
    FT_Face face = nullptr;
    if (library && FT_New_Memory_Face(library, reinterpret_cast<FT_Byte *>(bytes), FT_Long(size), 0, &face) == 0) {
      QuorFontInfo *entry = catalogue.entries.GetEntry(uint32_t(catalogue.used));
      catalogue.used++;
      entry->path.SetString(file);
      entry->family.SetString(OrEmpty(face->family_name));
      entry->style.SetString(OrEmpty(face->style_name));
      Quor::Trace("Font fn='%s',face='%s',style='%s'\n", entry->path.GetString(), entry->family.GetString(),
                  entry->style.GetString());
      FT_Done_Face(face);
    }
    free(bytes);
  }
}

int GetNumCatalogueFonts() { return TheCatalogue().used; }

const QuorFontInfo *GetCatalogueFont(int index) {
  Catalogue &catalogue = TheCatalogue();
  Quor::Assert(index >= 0 && index < catalogue.used, "Catalogue index out of range!");
  return catalogue.entries.GetEntry(uint32_t(index));
}
