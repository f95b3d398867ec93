// quor_nocase.cpp: the core's case-insensitive helpers on C strings.
// ASCII letters only; every other byte compares as itself.
#include <cstring>

#include "quor.h"

// The first case-insensitive occurrence of part in text, or null. An empty part
// is found at the start of text; a null argument finds nothing.
const char *Quor::FindNoCase(const char *text, const char *part) {
  if (!text || !part) return nullptr;
  if (!*part) return text;
  const char first = ToLower(*part);
  for (const char *p = text; *p; p++) {
    if (ToLower(*p) != first) continue;
    // Stops at the terminator of either text, so a short tail is never overread.
    const char *t = p + 1;
    const char *q = part + 1;
    while (*q && ToLower(*t) == ToLower(*q)) t++, q++;
    if (!*q) return p;
  }
  return nullptr;
}

// 0 when the first n bytes match case-insensitively (both texts may end earlier,
// together); otherwise the difference of the first unequal pair after ToLower,
// taken modulo 256 (so always 1..255).
int Quor::CompareNoCase(const char *a, const char *b, unsigned n) {
  for (unsigned i = 0; i < n; i++) {
    const unsigned char ca = static_cast<unsigned char>(ToLower(a[i]));
    const unsigned char cb = static_cast<unsigned char>(ToLower(b[i]));
    if (ca != cb) return (ca - cb) & 0xFF;
    if (ca == 0) return 0;
  }
  return 0;
}
