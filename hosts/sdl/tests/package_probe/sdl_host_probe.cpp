// sdl_host_probe: proves an installed SDL host links and works without a
// display: it translates two keyboard events and passes a text through the
// system object's clipboard (the process's own while SDL's video is not
// started). Prints "sdl host probe: ok" and exits 0 when all is as expected.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include <quor/quorframework.h>
#include <quor/quorsdl.h>

int main() {
  SDL_Event paste = {};
  paste.type = SDL_KEYDOWN;
  paste.key.keysym.sym = SDLK_v;
  paste.key.keysym.mod = KMOD_LCTRL;
  SDL_Event typed = {};
  typed.type = SDL_TEXTINPUT;
  strcpy(typed.text.text, "\xC3\xA9");
  const QuorSDLKeys pasteKeys = QuorSDLTranslateKeys(paste);
  const QuorSDLKeys typedKeys = QuorSDLTranslateKeys(typed);
  if (pasteKeys.count != 1 || pasteKeys.codes[0] != QUORKEY_PASTE || typedKeys.count != 1 ||
      typedKeys.codes[0] != 0xE9) {
    fprintf(stderr, "sdl host probe: keys translated wrongly\n");
    return 1;
  }

  QuorSystemSDL system;
  QuorString copied("probe"), pasted;
  system.CopyToClipboard(&copied);
  system.PasteFromClipboard(&pasted);
  if (strcmp(pasted.GetString(), "probe") != 0) {
    fprintf(stderr, "sdl host probe: the clipboard lost the text\n");
    return 1;
  }
  printf("sdl host probe: ok\n");
  return 0;
}
