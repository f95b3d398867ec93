// quorfont.h: the font engine on FreeType. Starting it loads no font; faces,
// measuring and text drawing build on the library handle kept here.
#pragma once

#include "quorstring.h"

// Starts FreeType; true when the library is ready.
bool InitFontEngine();
// Releases every loaded font, then the library.
void CloseFontEngine();
// The library's version as "major.minor.patch"; empty until the engine starts.
const QuorString &GetFreeTypeVersion();
// Number of fonts loaded.
unsigned GetNumFonts();
