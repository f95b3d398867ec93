// quorsdl_keys.h: the framework's key codes and their translation from SDL2
// keyboard events, for a host loop that fills the framework's key queue.
//
// A key code is an int. Codes below 256 are typed characters, each one whole
// character (never a byte of one): the input box takes such a code as an 8-bit
// (ISO-8859-1) character and converts it to its text's encoding, and ISO-8859-1
// is exactly the first 256 Unicode code points, so a typed "é" arrives as 0xE9
// and lands as "é" in an 8-bit or a UTF-8 text. Codes 256 to 287 are the
// editing and navigation keys below. A typed character beyond U+00FF has no
// 8-bit form: it arrives as QUORKEY_UNICODE + its code point, a range no other
// key uses, so that nothing reads it as a command (the input box refuses it as
// it refuses every code its character filter does not know).
//
// SDL reports a typed character twice: as a key press (SDL_KEYDOWN) and as text
// (SDL_TEXTINPUT, UTF-8, after the keyboard layout, dead keys and input methods
// have done their work). Characters are taken from the text only; key presses
// give the codes 256 to 287. The host must keep SDL's text input on
// (SDL_StartTextInput), which SDL's video start does on desktops.
#pragma once

union SDL_Event;

enum QuorKeyCode {
  QUORKEY_UP = 256,
  QUORKEY_DOWN = 257,
  QUORKEY_PAGEUP = 258,
  QUORKEY_PAGEDOWN = 259,
  QUORKEY_LEFT = 260,
  QUORKEY_RIGHT = 261,
  QUORKEY_BACKSPACE = 262,
  QUORKEY_DELETE = 263,
  QUORKEY_HOME = 264,
  QUORKEY_END = 265,
  QUORKEY_ESCAPE = 266,
  QUORKEY_TAB = 268,      // to the next object in tab order
  QUORKEY_BACKTAB = 269,  // shift+tab: to the previous object
  QUORKEY_SELECTALL = 270,
  QUORKEY_COPY = 283,
  QUORKEY_PASTE = 284,
  QUORKEY_CUT = 285,
  QUORKEY_INSERT = 286,  // the input box has no overwrite mode and ignores it
  QUORKEY_RETURN = 287,
  // QUORKEY_UNICODE + code point: a typed character beyond U+00FF.
  QUORKEY_UNICODE = 0x10000,
};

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
