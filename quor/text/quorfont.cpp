// The font engine's framework-wide state: the FreeType library and its version.
#include "quorfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

FT_Library library = nullptr;
unsigned fontsLoaded = 0;

QuorString &VersionText() {
  static QuorString *text = new QuorString;  // read until the end of the program
  return *text;
}

}  // namespace

bool InitFontEngine() {
  fontsLoaded = 0;
  FT_Error error = FT_Init_FreeType(&library);
  if (error) library = nullptr;
  FT_Int major = 0, minor = 0, patch = 0;
  if (library) FT_Library_Version(library, &major, &minor, &patch);
  VersionText().Format("%d.%d.%d", int(major), int(minor), int(patch));
  return error == 0;
}

void CloseFontEngine() {
  fontsLoaded = 0;
  if (library) FT_Done_FreeType(library);
  library = nullptr;
}

const QuorString &GetFreeTypeVersion() { return VersionText(); }

unsigned GetNumFonts() { return fontsLoaded; }
