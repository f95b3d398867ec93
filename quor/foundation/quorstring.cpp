// quorstring.cpp: QuorString and QuorStringSplit.
#include "quorstring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kMaxLength = UINT32_MAX;
constexpr const char *kTooLong = "QuorString: text would pass 4 GiB!";

// A C text's length, which must fit the 32-bit length of a string.
uint32_t TextLength(const char *text) {
  const size_t n = strlen(text);
  Quor::Assert(n <= kMaxLength, kTooLong);
  return uint32_t(n);
}

bool IsContinuation(unsigned char b) { return b >= 0x80 && b < 0xC0; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

QuorEncoding EncodingFromName(const char *name) {
  // Six bytes: the terminator takes part, so "UTF-8x" does not match.
  if (name && Quor::CompareNoCase(name, "UTF-8", 6) == 0) return ENCODING_UTF8;
  return ENCODING_8BIT;
}

// --- Life cycle and storage ---------------------------------------------------

QuorString::QuorString(const char *text) {
  inlinebuf[0] = 0;
  if (text) SetBytes(text, TextLength(text));
}

QuorString::QuorString(const QuorString &other) : encoding(other.encoding) {
  inlinebuf[0] = 0;
  SetBytes(other.data, other.len);
}

QuorString &QuorString::operator=(const QuorString &other) {
  if (this != &other) SetString(&other);
  return *this;
}

QuorString::~QuorString() {
  if (!IsInline()) free(data);
}

bool QuorString::Owns(const char *p) const {
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  const uintptr_t begin = reinterpret_cast<uintptr_t>(data);
  return at >= begin && at <= begin + max;
}

void QuorString::Alloc(uint32_t newmax, bool preserve) {
  if (max >= newmax) return;
  char *block = static_cast<char *>(malloc(size_t(newmax) + 1));
  Quor::Assert(block != nullptr, "QuorString::Alloc out of memory!");
  if (preserve) {
    memcpy(block, data, size_t(max) + 1);
  } else {
    block[0] = 0;
    len = 0;
  }
  if (!IsInline()) free(data);
  data = block;
  max = newmax;
}

void QuorString::GrowForAppend(uint64_t newlen) {
  Quor::Assert(newlen <= kMaxLength, kTooLong);
  if (newlen <= max) return;
  const uint64_t slack = len / 4 > 32 ? len / 4 : 32;
  const uint64_t capacity = newlen + slack;
  Alloc(capacity > kMaxLength ? uint32_t(kMaxLength) : uint32_t(capacity), true);
}

void QuorString::AppendBytes(const char *text, size_t n) {
  if (n == 0) return;
  const uint64_t newlen = uint64_t(len) + n;
  if (newlen > max) {
    Quor::Assert(newlen <= kMaxLength, kTooLong);
    // The text may be this string's own: find it again in the new block.
    if (Owns(text)) {
      const size_t offset = size_t(text - data);
      GrowForAppend(newlen);
      text = data + offset;
    } else {
      GrowForAppend(newlen);
    }
  }
  memmove(data + len, text, n);
  len = uint32_t(newlen);
  data[len] = 0;
}

void QuorString::InsertBytes(uint32_t pos, const char *text, size_t n) {
  if (n == 0) return;
  std::string own;
  if (Owns(text)) {  // the move below would shift it
    own.assign(text, n);
    text = own.data();
  }
  GrowForAppend(uint64_t(len) + n);
  memmove(data + pos + n, data + pos, size_t(len - pos) + 1);
  memcpy(data + pos, text, n);
  len += uint32_t(n);
}

void QuorString::SetBytes(const char *text, size_t n) {
  Quor::Assert(n <= kMaxLength, kTooLong);
  if (n > max) {
    if (Owns(text)) {
      const size_t offset = size_t(text - data);
      Alloc(uint32_t(n), true);
      text = data + offset;
    } else {
      Alloc(uint32_t(n), false);
    }
  }
  memmove(data, text, n);
  len = uint32_t(n);
  data[len] = 0;
}

// --- Contents -------------------------------------------------------------------

void QuorString::SetString(const char *text) {
  if (!text) {
    Clear();
    return;
  }
  if (text == data) return;
  const uint32_t n = TextLength(text);
  if (n == len && memcmp(data, text, n) == 0) return;
  SetBytes(text, n);
  StringChanged();
}

void QuorString::SetString(const char *text, unsigned n) {
  if (!text) {
    Clear();
    return;
  }
  if (n == len && memcmp(data, text, n) == 0) return;
  SetBytes(text, n);
  StringChanged();
}

// Notifies unless both the bytes and the encoding are already the same, so
// ChangeEncoding (which ends here with a new tag) always notifies.
void QuorString::SetString(const QuorString *other) {
  if (!other) {
    Clear();
    return;
  }
  // Unlike the C-string forms this always notifies, also when the text and its
  // encoding are already the same: a subclass that redraws on the hook counts on it.
  if (other != this) {
    SetBytes(other->data, other->len);
    encoding = other->encoding;
  }
  StringChanged();
}

// Always notifies (there is no no-change case for it); keeps the tag.
void QuorString::SetStringWide(const unsigned short *text) {
  size_t n = 0;
  if (text) {
    while (text[n] & 0xFF) n++;
  }
  Quor::Assert(n <= kMaxLength, kTooLong);
  Alloc(uint32_t(n), false);
  for (size_t i = 0; i < n; i++) data[i] = char(text[i] & 0xFF);
  len = uint32_t(n);
  data[len] = 0;
  StringChanged();
}

void QuorString::Clear() {
  if (len == 0) return;
  len = 0;
  data[0] = 0;
  StringChanged();
}

void QuorString::Truncate(unsigned newlen) {
  if (newlen >= len) return;
  len = newlen;
  data[len] = 0;
  StringChanged();
}

void QuorString::SetChar(unsigned pos, char c) {
  Quor::Assert(pos < len, "Trying to set past end of string");
  if (data[pos] == c) return;
  data[pos] = c;
  if (c == 0) len = pos;
  StringChanged();
}

void QuorString::CopySubstring(char *dest, unsigned start, unsigned n) const {
  Quor::Assert(data != nullptr && dest != nullptr, "Cannot copy null string");
  const uint32_t available = start < len ? len - start : 0;
  const uint32_t count = n < available ? n : available;
  memmove(dest, data + start, count);
  dest[count] = 0;
}

// --- Editing -------------------------------------------------------------------

void QuorString::Append(const char *text) {
  Quor::Assert(text != nullptr, "Null string!");
  AppendBytes(text, strlen(text));
  StringChanged();
}

void QuorString::Append(const char *text, unsigned n) {
  Quor::Assert(text != nullptr, "Null string!");
  AppendBytes(text, n);
  StringChanged();
}

void QuorString::Append(const QuorString *other) {
  Quor::Assert(other != nullptr, "Null string!");
  AppendBytes(other->data, other->len);
  StringChanged();
}

void QuorString::AppendChar(char c) {
  // A one-character text: a 0 byte ends it at once, so nothing is appended.
  if (c) AppendBytes(&c, 1);
  StringChanged();
}

void QuorString::AppendEncoded(unsigned cp) {
  char out[4];
  size_t n = 0;
  if (encoding == ENCODING_8BIT) {
    out[n++] = char(cp & 0xFF);
  } else if (encoding == ENCODING_UTF8) {
    if (cp < 0x80) {
      out[n++] = char(cp);
    } else if (cp < 0x800) {
      out[n++] = char(0xC0 | cp >> 6);
      out[n++] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out[n++] = char(0xE0 | cp >> 12);
      out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
      out[n++] = char(0x80 | (cp & 0x3F));
    } else {
      out[n++] = char(0xF0 | cp >> 18);  // above U+1FFFFF the lead byte is cut to 8 bits
      out[n++] = char(0x80 | ((cp >> 12) & 0x3F));
      out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
      out[n++] = char(0x80 | (cp & 0x3F));
    }
  }
  // Appended as a text: a 0 (only ever the first byte) appends nothing.
  if (n && out[0]) AppendBytes(out, n);
}

void QuorString::AppendCodepoint(unsigned cp) {
  AppendEncoded(cp);
  StringChanged();
}

void QuorString::Insert(unsigned pos, const char *text) {
  Quor::Assert(data != nullptr, "Cannot move null string");
  Quor::Assert(pos <= len, "Cannot insert past end of string");
  Quor::Assert(text != nullptr, "Null string!");
  InsertBytes(pos, text, strlen(text));
  StringChanged();
}

void QuorString::Delete(unsigned pos, unsigned n) {
  Quor::Assert(data != nullptr, "Cannot move null string");
  Quor::Assert(uint64_t(pos) + n <= len, "Cannot delete negative range");
  memmove(data + pos, data + pos + n, size_t(len - pos - n) + 1);
  len -= n;
  StringChanged();
}

int QuorString::Replace(const char *from, const char *to, unsigned start, bool nocase, int maxcount) {
  Quor::Assert(from != nullptr && to != nullptr, "Null string!");
  const size_t fromlen = strlen(from);
  const size_t tolen = strlen(to);
  if (len < fromlen) return 0;
  // An empty pattern would match everywhere without advancing: nothing to replace.
  if (fromlen == 0) return 0;
  // Texts inside this string would move under the edits: work on copies.
  std::string fromcopy, tocopy;
  if (Owns(from)) from = (fromcopy = from).c_str();
  if (Owns(to)) to = (tocopy = to).c_str();
  const uint32_t limit = maxcount > 0 ? uint32_t(maxcount) : UINT32_MAX;
  auto find = [&](const char *at) -> const char * {
    return nocase ? Quor::FindNoCase(at, from) : strstr(at, from);
  };
  uint32_t count = 0;

  if (fromlen == tolen) {
    // In place. An offset past the end is refused here too, which keeps the
    // search inside the text.
    Quor::Assert(start <= len, "Offset too large!");
    const char *at = data + start;
    while (count < limit && (at = find(at)) != nullptr) {
      memcpy(data + (at - data), to, tolen);
      at += tolen;
      count++;
    }
    StringChanged();
    return int(count);
  }

  Quor::Assert(start < len, "Offset too large!");
  uint64_t newlen;
  if (tolen < fromlen) {
    // Shorter: one forward pass, writing behind the part still to be searched.
    char *write = data + start;
    const char *read = data + start;
    const char *end = data + len;
    while (count < limit) {
      const char *match = find(read);
      if (!match) break;
      const size_t keep = size_t(match - read);
      memmove(write, read, keep);
      write += keep;
      memcpy(write, to, tolen);
      write += tolen;
      read = match + fromlen;
      count++;
    }
    const size_t rest = size_t(end - read);
    memmove(write, read, rest + 1);
    newlen = uint64_t(write - data) + rest;
  } else {
    // Longer: count and note the matches, grow once, then fill from the back.
    std::vector<uint32_t> matches;
    const char *at = data + start;
    while (count < limit && (at = find(at)) != nullptr) {
      matches.push_back(uint32_t(at - data));
      at += fromlen;
      count++;
    }
    if (count == 0) return 0;
    newlen = uint64_t(len) + uint64_t(count) * (tolen - fromlen);
    Quor::Assert(newlen <= kMaxLength, kTooLong);
    if (newlen > max) Alloc(newlen + 8 > kMaxLength ? uint32_t(kMaxLength) : uint32_t(newlen + 8), true);
    size_t srcend = len;
    size_t dstend = size_t(newlen);
    for (size_t i = matches.size(); i-- > 0;) {
      const size_t tailstart = matches[i] + fromlen;
      const size_t tail = srcend - tailstart;
      memmove(data + dstend - tail, data + tailstart, tail);
      dstend -= tail;
      memcpy(data + dstend - tolen, to, tolen);
      dstend -= tolen;
      srcend = matches[i];
    }
    data[newlen] = 0;
  }
  len = uint32_t(newlen);
  Quor::Assert(strlen(data) == len, "length error!");
  StringChanged();
  return int(count);
}

// --- The formatter ----------------------------------------------------------------

// Formats one number with the C library. A short result goes through a stack
// buffer; a long one (say "%.400f" of 1e300) is measured first and then written
// straight into room made for it, so nothing can overflow.
template <typename T>
void QuorString::AppendPrintf(const char *conversion, T value) {
  char small[64];
  const int n = snprintf(small, sizeof small, conversion, value);
  Quor::Assert(n >= 0, "Unsupported!");  // the C library refused the conversion
  if (size_t(n) < sizeof small) {
    AppendBytes(small, size_t(n));
    return;
  }
  GrowForAppend(uint64_t(len) + uint64_t(n));
  snprintf(data + len, size_t(n) + 1, conversion, value);
  len += uint32_t(n);
}

// Conversions: %% d x f c s S; the flags ' ', '+', '-', '.', digits and 'l' are
// collected into the conversion handed to the C library. 'l' is dropped from it:
// the argument of d and x is an int and that of f a double whatever the flags say
// (on the framework's first platform long was int). c, s and S ignore the flags.
void QuorString::FormatArgs(const char *format, va_list args) {
  Quor::Assert(format != nullptr, "Null string!");
  const char *p = format;
  std::string spec;
  for (;;) {
    const char *literal = p;
    while (*p && *p != '%') p++;
    AppendBytes(literal, size_t(p - literal));
    if (!*p) return;
    p++;  // the '%'
    spec.assign(1, '%');
    for (; *p; p++) {
      const char c = *p;
      if (c == 'l') continue;
      if (c == ' ' || c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
        spec += c;
        continue;
      }
      break;
    }
    const char conversion = *p;
    if (!conversion) return;  // the format ended inside a spec: stop
    p++;
    switch (conversion) {
      case '%':
        AppendBytes("%", 1);
        break;
      case 'd':
        spec += 'd';
        AppendPrintf(spec.c_str(), va_arg(args, int));
        break;
      case 'x':
        spec += 'x';
        AppendPrintf(spec.c_str(), unsigned(va_arg(args, int)));
        break;
      case 'f':
        spec += 'f';
        AppendPrintf(spec.c_str(), va_arg(args, double));
        break;
      case 'c': {
        const char c = char(va_arg(args, int));
        if (c) AppendBytes(&c, 1);  // a one-character text: 0 appends nothing
        break;
      }
      case 's': {
        const char *text = va_arg(args, const char *);
        Quor::Assert(text != nullptr, "Null string!");
        AppendBytes(text, strlen(text));
        break;
      }
      case 'S': {
        const QuorString *text = va_arg(args, const QuorString *);
        Quor::Assert(text != nullptr, "Null string!");
        AppendBytes(text->data, text->len);
        break;
      }
      default:
        Quor::FatalError("Unsupported!");
    }
  }
}

unsigned QuorString::Format(const char *format, ...) {
  va_list args;
  va_start(args, format);
  unsigned result = FormatList(format, args);
  va_end(args);
  return result;
}

unsigned QuorString::FormatList(const char *format, va_list args) {
  len = 0;
  data[0] = 0;
  FormatArgs(format, args);
  StringChanged();
  return len;
}

unsigned QuorString::AppendFormat(const char *format, ...) {
  const uint32_t before = len;
  va_list args;
  va_start(args, format);
  FormatArgs(format, args);
  va_end(args);
  StringChanged();
  return len - before;
}

// The magnitude is formatted unsigned, so INT_MIN gives "(2,147,483,648)".
void QuorString::FormatWithCommas(int value) {
  const unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  char digits[16];
  const int n = snprintf(digits, sizeof digits, "%u", magnitude);
  len = 0;
  data[0] = 0;
  AppendBytes(digits, size_t(n));
  for (int at = int(len) - 3; at > 0; at -= 3) InsertBytes(uint32_t(at), ",", 1);
  if (value < 0) {
    InsertBytes(0, "(", 1);
    AppendBytes(")", 1);
  }
  StringChanged();
}

void QuorString::TrimZeros() {
  if (!memchr(data, '.', len)) return;
  uint32_t n = len;
  while (n > 0 && data[n - 1] == '0') n--;
  if (n > 0 && data[n - 1] == '.') n--;
  if (n == len) return;
  len = n;
  data[len] = 0;
  StringChanged();
}

void QuorString::TrimBytes(unsigned flags) {
  auto blank = [flags](char c) {
    return ((flags & TRIM_SPACES) && c == ' ') || ((flags & TRIM_TABS) && c == '\t') ||
           ((flags & TRIM_NEWLINES) && (c == '\r' || c == '\n'));
  };
  uint32_t lead = 0;
  while (lead < len && blank(data[lead])) lead++;
  if (lead) {
    memmove(data, data + lead, size_t(len - lead) + 1);
    len -= lead;
  }
  while (len > 0 && (blank(data[len - 1]) || ((flags & TRIM_TRAILING_NUL) && data[len - 1] == 0))) len--;
  data[len] = 0;
  if (flags & TRIM_QUOTES) RemoveQuotesBytes();
}

// Always notifies: Trim has no no-change case.
void QuorString::Trim(unsigned flags) {
  TrimBytes(flags);
  StringChanged();
}

bool QuorString::RemoveQuotesBytes() {
  if (len < 2) return false;
  const char q = data[0];
  if (q != data[len - 1] || (q != '"' && q != '\'')) return false;
  memmove(data, data + 1, len - 2);
  len -= 2;
  data[len] = 0;
  return true;
}

// Notifies only when the quotes were removed.
bool QuorString::RemoveQuotes() {
  if (!RemoveQuotesBytes()) return false;
  StringChanged();
  return true;
}

void QuorString::KeepOnly(const char *chars) {
  Quor::Assert(chars != nullptr, "Null string!");
  bool keep[256] = {};
  for (const char *c = chars; *c; c++) keep[static_cast<unsigned char>(*c)] = true;
  uint32_t write = 0;
  for (uint32_t read = 0; read < len; read++) {
    if (keep[static_cast<unsigned char>(data[read])]) data[write++] = data[read];
  }
  len = write;
  data[len] = 0;
  StringChanged();
}

void QuorString::Upper() {
  for (uint32_t i = 0; i < len; i++) data[i] = Quor::ToUpper(data[i]);
  StringChanged();
}

void QuorString::Lower() {
  for (uint32_t i = 0; i < len; i++) data[i] = Quor::ToLower(data[i]);
  StringChanged();
}

void QuorString::Proper(bool keepupper) {
  bool inword = false;
  for (uint32_t i = 0; i < len; i++) {
    const char c = data[i];
    if (!IsAsciiLetter(c)) {
      inword = false;
    } else if (!inword) {
      data[i] = Quor::ToUpper(c);
      inword = true;
    } else if (!keepupper) {
      data[i] = Quor::ToLower(c);
    }
  }
  StringChanged();
}

// --- Search ---------------------------------------------------------------------

int QuorString::FindIn(const char *text, unsigned start, bool nocase) const {
  Quor::Assert(start <= len, "Searching off of end of string!");
  Quor::Assert(text != nullptr, "Null string!");
  const char *match = nocase ? Quor::FindNoCase(data + start, text) : strstr(data + start, text);
  return match ? int(match - data) : -1;
}

int QuorString::Find(const char *text, unsigned start) const { return FindIn(text, start, false); }

int QuorString::FindNoCase(const char *text, unsigned start) const { return FindIn(text, start, true); }

int QuorString::Find(const QuorString *text, unsigned start) const {
  Quor::Assert(text != nullptr, "Null string!");
  Quor::Assert(text->encoding == encoding, "Todo!");
  return FindIn(text->data, start, false);
}

int QuorString::FindNoCase(const QuorString *text, unsigned start) const {
  Quor::Assert(text != nullptr, "Null string!");
  Quor::Assert(text->encoding == encoding, "Todo!");
  return FindIn(text->data, start, true);
}

// --- Characters -----------------------------------------------------------------

// Everything but an in-text byte of an 8-bit string or an ASCII byte of a UTF-8
// string (the inline fast path in the header).
//
// A UTF-8 sequence cut short by the end of the string is not read past the
// terminator: the continuation bytes that are missing count as zero bits (as if
// each were 0x80) and the byte count reports only the bytes actually present, so
// a walk by byte counts ends exactly at the length. E2 82 at the end gives
// 0x2080 with 2 bytes; a lone E2 gives 0x2000 with 1 byte.
unsigned QuorString::DecodeSlow(unsigned pos, int *bytes) const {
  int dummy;
  if (!bytes) bytes = &dummy;
  if (pos >= len) {
    *bytes = 1;
    return 0;
  }
  const unsigned char lead = static_cast<unsigned char>(data[pos]);
  if (encoding == ENCODING_8BIT) {
    *bytes = 1;
    return lead;
  }
  Quor::Assert(encoding == ENCODING_UTF8, "Unsupported format!");
  unsigned cp;
  unsigned need;
  if (lead < 0x80) {
    cp = lead, need = 1;
  } else if (lead < 0xE0) {
    cp = lead & 0x1F, need = 2;
  } else if (lead < 0xF0) {
    cp = lead & 0x0F, need = 3;
  } else if (lead < 0xFF) {
    cp = lead & 0x07, need = 4;
  } else {
    cp = 0xFF, need = 1;
  }
  const unsigned present = len - pos < need ? len - pos : need;
  for (unsigned k = 1; k < need; k++) {
    const unsigned bits = k < present ? static_cast<unsigned char>(data[pos + k]) & 0x3F : 0;
    cp = cp << 6 | bits;
  }
  *bytes = int(present);
  return cp;
}

// 0 at pos 0 (there is no character before it, and a caller stepping back must
// not pass the start); 1 beyond the end, where every position reads as a one-byte
// character; otherwise over continuation bytes, never stepping back before byte 0.
unsigned QuorString::GetPrevCharSize(unsigned pos) const {
  if (pos == 0) return 0;
  if (pos > len) return 1;
  if (encoding != ENCODING_UTF8 || static_cast<unsigned char>(data[pos - 1]) < 0x80) return 1;
  unsigned i = pos - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(data[i]))) i--;
  return pos - i;
}

// Bytes beyond the length are not counted.
unsigned QuorString::GetCharCount(unsigned bytes) const {
  const uint32_t end = bytes < len ? bytes : len;
  if (encoding == ENCODING_8BIT) return end;
  unsigned count = 0;
  for (uint32_t pos = 0; pos < end; count++) {
    int n;
    GetCodepoint(pos, &n);
    pos += uint32_t(n);
  }
  return count;
}

// Stops at the length.
unsigned QuorString::GetByteOffset(unsigned chars) const {
  if (encoding == ENCODING_8BIT) return chars < len ? chars : len;
  uint32_t pos = 0;
  for (unsigned i = 0; i < chars && pos < len; i++) {
    int n;
    GetCodepoint(pos, &n);
    pos += uint32_t(n);
  }
  return pos;
}

// A 0 code point (a NUL byte inside the length) is appended as nothing, as with
// AppendChar(0). Into codes 2-5 nothing is encoded, so the text ends up empty.
void QuorString::ChangeEncoding(QuorEncoding code) {
  if (code == encoding) return;
  QuorString converted;
  converted.encoding = code;
  for (uint32_t pos = 0; pos < len;) {
    int n;
    const unsigned cp = GetCodepoint(pos, &n);
    pos += uint32_t(n);
    converted.AppendEncoded(cp);
  }
  SetString(&converted);
}

// The tag is stored before the mark is deleted, so that StringChanged() (run by
// Delete) already sees the new encoding.
void QuorString::CheckBOM() {
  if (len < 4) return;
  static const struct {
    unsigned char bytes[4];
    unsigned n;
    QuorEncoding code;
  } marks[] = {
      {{0x00, 0x00, 0xFE, 0xFF}, 4, ENCODING_UTF32BE},
      {{0xFF, 0xFE, 0x00, 0x00}, 4, ENCODING_UTF32LE},
      {{0xEF, 0xBB, 0xBF, 0}, 3, ENCODING_UTF8},
      {{0xFE, 0xFF, 0, 0}, 2, ENCODING_UTF16BE},
      {{0xFF, 0xFE, 0, 0}, 2, ENCODING_UTF16LE},
  };
  for (const auto &mark : marks) {
    if (memcmp(data, mark.bytes, mark.n) == 0) {
      SetEncoding(mark.code);
      Delete(0, mark.n);
      return;
    }
  }
}

// --- QuorStringSplit ------------------------------------------------------------

QuorStringSplit::QuorStringSplit() { words.Init(16, 4); }

namespace {

// Position of the first delimiter at or after pos, or n when there is none.
uint32_t FindDelimiter(const char *s, uint32_t n, uint32_t pos, const char *delimiter, size_t dlen,
                       bool nocase) {
  if (dlen == 0 || dlen > n) return n;
  for (uint32_t i = pos; i + dlen <= n; i++) {
    const bool match = nocase ? Quor::CompareNoCase(s + i, delimiter, unsigned(dlen)) == 0
                              : (s[i] == delimiter[0] && strncmp(s + i, delimiter, dlen) == 0);
    if (match) return i;
  }
  return n;
}

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// One of the two passes: counts, and with fill also stores the words.
int QuorStringSplit::Scan(const QuorString *text, const char *delimiter, bool nocase, bool quotes, bool fill) {
  const char *s = text->GetString();
  const uint32_t n = text->GetLen();
  const size_t dlen = delimiter ? strlen(delimiter) : 0;
  int count = 0;
  uint32_t pos = 0;
  bool more = n > 0;
  while (more) {
    uint32_t begin, end;
    const void *close = nullptr;
    if (quotes && s[pos] == '"' && pos + 1 < n) close = memchr(s + pos + 1, '"', n - pos - 1);
    if (close) {
      const uint32_t at = uint32_t(static_cast<const char *>(close) - s);
      begin = pos, end = at + 1;
      if (flags & SPLIT_STRIPQUOTES) begin++, end--;
      pos = at + 1;
      more = pos < n;
    } else {
      const uint32_t at = FindDelimiter(s, n, pos, delimiter, dlen, nocase);
      begin = pos, end = at;
      // A delimiter that ends the text leaves one more (empty) word after it.
      more = at < n;
      pos = more ? at + uint32_t(dlen) : n;
    }
    if (flags & SPLIT_TRIM) {  // as Trim(7)
      while (begin < end && IsTrimmed(s[begin])) begin++;
      while (end > begin && IsTrimmed(s[end - 1])) end--;
    }
    if ((flags & SPLIT_DROPEMPTY) && begin == end) continue;
    if (fill) {
      QuorString *word = words.GetEntry(uint32_t(count));
      word->SetString(s + begin, end - begin);
      word->SetEncoding(text->GetEncoding());
    }
    count++;
  }
  return count;
}

int QuorStringSplit::Split(const QuorString *text, const char *delimiter, bool nocase, bool quotes) {
  numwords = 0;
  if (!text) return 0;
  // The text may be one of this splitter's own words, which the filling pass rewrites.
  const QuorString copy(*text);
  if (Scan(&copy, delimiter, nocase, quotes, false) > 0) numwords = Scan(&copy, delimiter, nocase, quotes, true);
  return numwords;
}

QuorString *QuorStringSplit::GetWord(unsigned n) {
  Quor::Assert(n < unsigned(numwords), "Trying to get a word past end of list!");
  return words.GetEntry(n);
}
