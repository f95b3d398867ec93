/* A stand-in for FreeType's start-up that always fails. Preloaded into a
   program (LD_PRELOAD), it shows how the program copes when the font engine
   cannot start. */
#include <ft2build.h>
#include FT_FREETYPE_H

FT_Error FT_Init_FreeType(FT_Library *library) {
  *library = NULL;
  return FT_Err_Out_Of_Memory;
}
