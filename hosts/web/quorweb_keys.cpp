// The browser's KeyboardEvent.key names to the framework's key codes.
#include "quorweb_keys.h"

#include <cstring>

namespace {

struct NamedKey {
  const char *name;
  int code;
};

constexpr NamedKey kNamedKeys[] = {
    {"ArrowUp", QUORKEY_UP},       {"ArrowDown", QUORKEY_DOWN},     {"PageUp", QUORKEY_PAGEUP},
    {"PageDown", QUORKEY_PAGEDOWN}, {"ArrowLeft", QUORKEY_LEFT},     {"ArrowRight", QUORKEY_RIGHT},
    {"Backspace", QUORKEY_BACKSPACE}, {"Delete", QUORKEY_DELETE},    {"Home", QUORKEY_HOME},
    {"End", QUORKEY_END},           {"Escape", QUORKEY_ESCAPE},      {"Insert", QUORKEY_INSERT},
    {"Enter", QUORKEY_RETURN},      {"Copy", QUORKEY_COPY},          {"Cut", QUORKEY_CUT},
    {"Paste", QUORKEY_PASTE},
};

// The one character key holds, or -1 when it holds none or more than one.
long OneCharacter(const char *key) {
  const unsigned char *s = reinterpret_cast<const unsigned char *>(key);
  const size_t length = strlen(key);
  long code;
  size_t bytes;
  if (length == 0) return -1;
  if (s[0] < 0x80) {
    code = s[0];
    bytes = 1;
  } else if ((s[0] & 0xE0) == 0xC0) {
    code = s[0] & 0x1F;
    bytes = 2;
  } else if ((s[0] & 0xF0) == 0xE0) {
    code = s[0] & 0x0F;
    bytes = 3;
  } else if ((s[0] & 0xF8) == 0xF0) {
    code = s[0] & 0x07;
    bytes = 4;
  } else {
    return -1;
  }
  if (length != bytes) return -1;
  for (size_t i = 1; i < bytes; i++) {
    if ((s[i] & 0xC0) != 0x80) return -1;
    code = code << 6 | (s[i] & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  static const long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[bytes] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  return code;
}

}  // namespace

int QuorWebTranslateKey(const QuorWebKeyPress &press) {
  const char *key = press.key ? press.key : "";
  const bool command = (press.ctrl || press.meta) && !press.alt;
  if (command) {
    if (!strcmp(key, "a") || !strcmp(key, "A")) return QUORKEY_SELECTALL;
    if (!strcmp(key, "c") || !strcmp(key, "C") || !strcmp(key, "Insert")) return QUORKEY_COPY;
    if (!strcmp(key, "x") || !strcmp(key, "X")) return QUORKEY_CUT;
    if (!strcmp(key, "v") || !strcmp(key, "V")) return QUORKEY_PASTE;
  } else if (press.shift && !press.alt) {
    if (!strcmp(key, "Insert")) return QUORKEY_PASTE;
    if (!strcmp(key, "Delete")) return QUORKEY_CUT;
  }
  if (!strcmp(key, "Tab")) return press.shift ? QUORKEY_BACKTAB : QUORKEY_TAB;
  for (const NamedKey &named : kNamedKeys) {
    if (!strcmp(key, named.name)) return named.code;
  }
  // A character is typed unless a shortcut modifier is held: ctrl alone or
  // the command key (ctrl with alt is AltGr, and alt alone is the Mac's
  // option key; both type).
  if (press.meta || (press.ctrl && !press.alt)) return 0;
  const long code = OneCharacter(key);
  // Control characters and DEL are keys, not text.
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return 0;
  return code <= 0xFF ? int(code) : QUORKEY_UNICODE + int(code);
}
