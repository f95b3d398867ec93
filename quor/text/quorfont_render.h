// quorfont_render.h: FreeType's side of the font engine, shared by the faces
// and the text drawing: the library handle and a glyph rendered into 8-bit
// coverage.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "quorfont.h"

// The library started by InitFontEngine; null while the engine is stopped.
FT_Library QuorFontLibrary();

// A 26.6 advance in whole pixels, rounded toward minus infinity. A font may
// claim any advance; it is held within +-2^24 pixels so that sums of many of
// them stay far from the int range.
int QuorAdvancePixels(FT_Pos advance);

// One glyph rendered by FreeType: its metrics and its coverage, row `pitch`
// bytes after row, from the top row.
struct QuorRenderedGlyph {
  QuorGlyph metrics;
  const unsigned char *coverage;
  int pitch;
};

// Loads and renders character code in the face at its current size
// (FT_LOAD_DEFAULT, then FT_RENDER_MODE_NORMAL). False when the face has no
// glyph for it, when FreeType fails, or when the glyph's outline would make a
// bitmap far beyond anything the size explains (a crafted font could ask for
// gigabytes). The coverage is valid until the face loads another glyph.
bool QuorRenderGlyph(FT_Face face, unsigned code, int size, QuorRenderedGlyph &out);
