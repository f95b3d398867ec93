// quorsdl_keys.h: the framework's key codes and their translation from SDL2
// keyboard events, for a host loop that fills the framework's key queue.
//
// A key code is an int. Codes below 256 are typed characters, each one whole
// character (never a byte of one): the input box takes such a code as an 8-bit
// (ISO-8859-1) character and converts it to its text's encoding, and ISO-8859-1
// is exactly the first 256 Unicode code points, so a typed "é" arrives as 0xE9
// and lands as "é" in an 8-bit or a UTF-8 text. Codes 256 to 287 are the
// editing and navigation keys of QuorKeyCode (quor.h). A typed character beyond
// U+00FF has no 8-bit form: it arrives as QUORKEY_UNICODE + its code point, a
// range no other key uses, so that nothing reads it as a command (the input box
// refuses it as it refuses every code its character filter does not know).
//
// SDL reports a typed character twice: as a key press (SDL_KEYDOWN) and as text
// (SDL_TEXTINPUT, UTF-8, after the keyboard layout, dead keys and input methods
// have done their work). Characters are taken from the text only; key presses
// give the codes 256 to 287. The host must keep SDL's text input on
// (SDL_StartTextInput), which SDL's video start does on desktops.
#pragma once

#include "quor.h"  // QuorKeyCode, the framework's key codes

union SDL_Event;

// At most this many key codes come from one event: SDL's text event holds at
// most 32 bytes of text, so at most 32 characters.
constexpr int QUORSDL_MAX_KEYS = 32;

// The key codes one SDL event gives, in the order they were typed.
struct QuorSDLKeys {
  int count = 0;
  int codes[QUORSDL_MAX_KEYS] = {};
};

// The keys of one SDL event:
// - SDL_KEYDOWN (repeats included): the arrows, page up and down, home, end,
//   delete, backspace, escape, insert, return (both return keys), tab and
//   shift+tab; the number pad's navigation keys while num lock is off; the
//   shortcuts ctrl+A (select all), ctrl+C and ctrl+insert (copy), ctrl+X and
//   shift+delete (cut), ctrl+V and shift+insert (paste), and the keyboard's own
//   copy, cut and paste keys. A shortcut with alt also held is no shortcut. Other
//   key presses give nothing: their characters come as text.
// - SDL_TEXTINPUT: one code per character (see above); control characters and
//   bytes that are not well-formed UTF-8 are dropped.
// - Any other event: nothing.
QuorSDLKeys QuorSDLTranslateKeys(const SDL_Event &event);

// The keyboard modifiers the framework's objects read beside the keys: shift
// extends a selection as the cursor moves; control makes home and end go to the
// start and end of the whole text rather than of the line.
struct QuorSDLModifiers {
  bool selectionExtend = false;
  bool wholeText = false;
};

// From an SDL modifier state (SDL_GetModState(), or a key event's keysym.mod).
QuorSDLModifiers QuorSDLReadModifiers(unsigned sdlModifiers);
