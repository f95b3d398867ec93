// quorweb_keys.h: the browser's keyboard events, as KeyboardEvent.key names
// them, to the framework's key codes (QuorKeyCode, quor.h), for a host loop
// that fills the framework's key queue.
//
// A printable key's `key` is the character it types, after the keyboard
// layout and dead keys: one code for it, as the SDL host gives (below 256 the
// character itself, beyond U+00FF QUORKEY_UNICODE + its code point). Named
// keys give the codes 256 to 287: the arrows, page up and down, home, end,
// delete, backspace, escape, insert, enter, tab and shift+tab, and the
// keyboard's own copy, cut and paste keys. The shortcuts ctrl+A (select all),
// ctrl+C and ctrl+insert (copy), ctrl+X and shift+delete (cut), ctrl+V and
// shift+insert (paste) give their commands (the command key stands for ctrl
// on a Mac); with alt also held they are no shortcuts. A key held with ctrl
// alone or with the command key types nothing; ctrl and alt together are
// AltGr on many layouts, and alt alone the Mac's option key: both type.
#pragma once

#include "quor.h"  // QuorKeyCode, the framework's key codes

struct QuorWebKeyPress {
  const char *key = "";  // KeyboardEvent.key, UTF-8
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The key code of one key press, or 0 when it gives none.
int QuorWebTranslateKey(const QuorWebKeyPress &press);
