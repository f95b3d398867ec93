// SDL2 keyboard events to the framework's key codes.
#include "quorsdl_keys.h"

#include <SDL.h>

#include <cstring>

#include "quorsdl_utf8.h"

namespace {

// The key a press gives without any shortcut modifier, or 0.
int PlainKey(SDL_Keycode sym, bool shift, bool numLock) {
  switch (sym) {
    case SDLK_UP: return QUORKEY_UP;
    case SDLK_DOWN: return QUORKEY_DOWN;
    case SDLK_PAGEUP: return QUORKEY_PAGEUP;
    case SDLK_PAGEDOWN: return QUORKEY_PAGEDOWN;
    case SDLK_LEFT: return QUORKEY_LEFT;
    case SDLK_RIGHT: return QUORKEY_RIGHT;
    case SDLK_BACKSPACE: return QUORKEY_BACKSPACE;
    case SDLK_DELETE: return QUORKEY_DELETE;
    case SDLK_HOME: return QUORKEY_HOME;
    case SDLK_END: return QUORKEY_END;
    case SDLK_ESCAPE: return QUORKEY_ESCAPE;
    case SDLK_INSERT: return QUORKEY_INSERT;
    case SDLK_TAB: return shift ? QUORKEY_BACKTAB : QUORKEY_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return QUORKEY_RETURN;
    case SDLK_COPY: return QUORKEY_COPY;
    case SDLK_CUT: return QUORKEY_CUT;
    case SDLK_PASTE: return QUORKEY_PASTE;
    default: break;
  }
  // With num lock on, the number pad types digits (they come as text).
  if (numLock) return 0;
  switch (sym) {
    case SDLK_KP_8: return QUORKEY_UP;
    case SDLK_KP_2: return QUORKEY_DOWN;
    case SDLK_KP_4: return QUORKEY_LEFT;
    case SDLK_KP_6: return QUORKEY_RIGHT;
    case SDLK_KP_9: return QUORKEY_PAGEUP;
    case SDLK_KP_3: return QUORKEY_PAGEDOWN;
    case SDLK_KP_7: return QUORKEY_HOME;
    case SDLK_KP_1: return QUORKEY_END;
    case SDLK_KP_0: return QUORKEY_INSERT;
    case SDLK_KP_PERIOD: return QUORKEY_DELETE;
    default: return 0;
  }
}

int KeyOfPress(const SDL_Keysym &keysym) {
  const unsigned mod = keysym.mod;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  if (!alt) {
    // The editing shortcuts of both traditions: ctrl+letter, and the older
    // ctrl+insert, shift+insert and shift+delete.
    if (ctrl) {
      switch (keysym.sym) {
        case SDLK_a: return QUORKEY_SELECTALL;
        case SDLK_c: return QUORKEY_COPY;
        case SDLK_x: return QUORKEY_CUT;
        case SDLK_v: return QUORKEY_PASTE;
        case SDLK_INSERT: return QUORKEY_COPY;
        default: break;
      }
    } else if (shift) {
      if (keysym.sym == SDLK_INSERT) return QUORKEY_PASTE;
      if (keysym.sym == SDLK_DELETE) return QUORKEY_CUT;
    }
  }
  return PlainKey(keysym.sym, shift, (mod & KMOD_NUM) != 0);
}

// Each character of the text as one key code.
void AddTypedText(const char *text, size_t length, QuorSDLKeys &keys) {
  for (size_t pos = 0; pos < length && keys.count < QUORSDL_MAX_KEYS;) {
    unsigned codepoint;
    const int bytes = QuorSDLDecodeUTF8(text + pos, length - pos, codepoint);
    if (bytes == 0) {
      pos++;  // not a character: skip the byte and read on
      continue;
    }
    pos += size_t(bytes);
    // C0 and C1 control characters and DEL are keys, not text: SDL does not
    // send them as text, and nothing typed should insert them.
    if (codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0)) continue;
    keys.codes[keys.count++] = codepoint <= 0xFF ? int(codepoint) : QUORKEY_UNICODE + int(codepoint);
  }
}

}  // namespace

QuorSDLKeys QuorSDLTranslateKeys(const SDL_Event &event) {
  QuorSDLKeys keys;
  if (event.type == SDL_KEYDOWN) {
    if (const int code = KeyOfPress(event.key.keysym)) keys.codes[keys.count++] = code;
  } else if (event.type == SDL_TEXTINPUT) {
    // The text is 0-terminated within its fixed-size field; never read past it.
    const char *text = event.text.text;
    AddTypedText(text, strnlen(text, sizeof event.text.text), keys);
  }
  return keys;
}

QuorSDLModifiers QuorSDLReadModifiers(unsigned sdlModifiers) {
  QuorSDLModifiers modifiers;
  modifiers.selectionExtend = (sdlModifiers & KMOD_SHIFT) != 0;
  modifiers.wholeText = (sdlModifiers & KMOD_CTRL) != 0;
  return modifiers;
}
