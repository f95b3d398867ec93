// Strict UTF-8 reading for the SDL host.
#include "quorsdl_utf8.h"

int QuorSDLDecodeUTF8(const char *text, size_t length, unsigned &codepoint) {
  if (!text || length == 0) return 0;
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    codepoint = lead;
    return 1;
  }
  int count;
  // lowest is the smallest code point that needs count bytes, kept to refuse overlong forms later.
  // E2 82 AC starts with value 2, becomes 0x82, then 0x20AC, and 3 is returned.
  unsigned value, lowest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, value = lead & 0x1Fu, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, value = lead & 0x0Fu, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, value = lead & 0x07u, lowest = 0x10000;
  } else {
    return 0;  // a continuation byte, C0/C1 (always overlong) or F5..FF
  }
  if (length < size_t(count)) return 0;
  for (int i = 1; i < count; i++) {
    const unsigned char next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below 0x800, and ED A0 80 to the surrogate 0xD800; both are refused,
  // with codepoint left unwritten.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codepoint = value;
  return count;
}

// Advances by each decoded length and stops at the first failure; an empty text is valid.
bool QuorSDLIsValidUTF8(const char *text, size_t length) {
  for (size_t pos = 0; pos < length;) {
    unsigned codepoint;
    const int bytes = QuorSDLDecodeUTF8(text + pos, length - pos, codepoint);
    if (bytes == 0) return false;
    pos += size_t(bytes);
  }
  return true;
}
