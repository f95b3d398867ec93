// quorstring.h: the framework's byte string (QuorString) and its word splitter
// (QuorStringSplit).
//
// A QuorString holds a length, a capacity, an encoding tag and the bytes, always
// NUL-terminated at the length. Short texts (up to 11 bytes) live in a 12-byte
// buffer inside the object; longer ones in a heap block the string owns. The
// capacity never shrinks. Every operation that changes the text ends by calling
// the virtual StringChanged() once, except in the no-change cases noted
// at each operation. Misuse is fatal through Quor::Assert.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "quor.h"
#include "quorarray.h"

// How the bytes of a string are to be read. Only 8-bit and UTF-8 can be decoded;
// the other codes are tags (set by CheckBOM) and decoding them is fatal.
enum QuorEncoding : uint8_t {
  ENCODING_8BIT = 0,     // one byte per character, ISO-8859-1
  ENCODING_UTF8 = 1,     // UTF-8
  ENCODING_UTF16BE = 2,  // tag only
  ENCODING_UTF16LE = 3,  // tag only
  ENCODING_UTF32BE = 4,  // tag only
  ENCODING_UTF32LE = 5,  // tag only
};

// ENCODING_UTF8 for "UTF-8" in any case, otherwise ENCODING_8BIT (also for null).
QuorEncoding EncodingFromName(const char *name);

class QuorString {
 public:
  // Trim flags.
  enum : unsigned {
    TRIM_SPACES = 1,      // ' '
    TRIM_TABS = 2,        // '\t'
    TRIM_NEWLINES = 4,    // '\r' and '\n'
    TRIM_QUOTES = 8,      // then RemoveQuotes()
    TRIM_TRAILING_NUL = 16,  // trailing end only: NUL bytes inside the length
  };

  // Length 0, capacity 11, ENCODING_8BIT, text in the inline buffer.
  QuorString() { inlinebuf[0] = 0; }
  // The same, holding a copy of text (null: empty).
  explicit QuorString(const char *text);
  // Deep copies: bytes and encoding. The copy's capacity is exactly the length
  // (or 11 when it fits the inline buffer). Assignment is SetString(&other).
  QuorString(const QuorString &other);
  QuorString &operator=(const QuorString &other);
  virtual ~QuorString();
  // Called once at the end of every operation that changes the text.
  virtual void StringChanged() {}

  // --- Contents ------------------------------------------------------------
  void SetString(const char *text);            // null empties
  void SetString(const char *text, unsigned n);  // exactly n bytes; null empties
  void SetString(const QuorString *other);     // bytes and encoding; null empties
  void SetStringWide(const unsigned short *text);  // low byte of each unit; null empties
  const char *GetString() const { return data; }
  unsigned GetLen() const { return len; }
  // Capacity in bytes, terminator not counted.
  unsigned GetMax() const { return max; }
  QuorEncoding GetEncoding() const { return encoding; }
  // Tag only: the bytes are untouched and nobody is notified.
  void SetEncoding(QuorEncoding code) { encoding = code; }
  void Clear();
  void Truncate(unsigned newlen);
  char GetChar(unsigned pos) const { return pos < len ? data[pos] : 0; }
  void SetChar(unsigned pos, char c);
  // Copies n bytes from start (fewer if the text ends first) into dest and
  // terminates dest, which must hold n + 1 bytes.
  void CopySubstring(char *dest, unsigned start, unsigned n) const;

  // --- Editing -------------------------------------------------------------
  void Append(const char *text);
  void Append(const char *text, unsigned n);
  void Append(const QuorString *other);  // bytes only, the encoding stays
  void AppendChar(char c);               // a 0 byte appends nothing (but notifies)
  void AppendCodepoint(unsigned cp);     // encoded per this string's encoding
  void Insert(unsigned pos, const char *text);
  void Delete(unsigned pos, unsigned n);
  // Replaces occurrences of from by to, searching from start; maxcount <= 0
  // replaces all. Returns the number of replacements.
  int Replace(const char *from, const char *to, unsigned start, bool nocase, int maxcount);
  // The framework's restricted printf: %% %d %x %f %c %s %S (S: const QuorString*)
  // with the flags ' ', '+', '-', '.', digits and 'l'; anything else is fatal.
  // Format empties first (so its arguments must not point into this string's
  // own text) and returns the new length; AppendFormat returns the number of
  // bytes added. 'l' is dropped: d and x take an int, f a double.
  unsigned Format(const char *format, ...);
  unsigned AppendFormat(const char *format, ...);
  // Format with the arguments already collected.
  unsigned FormatList(const char *format, va_list args);
  void FormatWithCommas(int value);  // -1234567 -> "(1,234,567)"
  void TrimZeros();                  // "1.500" -> "1.5", "2.000" -> "2"
  void Trim(unsigned flags);
  bool RemoveQuotes();
  void KeepOnly(const char *chars);
  void Upper();
  void Lower();
  void Proper(bool keepupper);

  // --- Search and characters -------------------------------------------------
  // Byte offset of the first occurrence at or after start, or -1.
  int Find(const char *text, unsigned start) const;
  int Find(const QuorString *text, unsigned start) const;
  int FindNoCase(const char *text, unsigned start) const;
  int FindNoCase(const QuorString *text, unsigned start) const;

  // The code point at byte offset pos and (when bytes is not null) its byte
  // count. Beyond the end: 0 with 1 byte. A UTF-8 sequence cut short by the end
  // is never read past the terminator: missing continuation bytes count as zero
  // bits and only the bytes present are reported. Codes 2-5 are fatal.
  unsigned GetCodepoint(unsigned pos, int *bytes) const {
    if (pos < len && encoding <= ENCODING_UTF8) {
      unsigned char b = static_cast<unsigned char>(data[pos]);
      if (b < 0x80 || encoding == ENCODING_8BIT) {
        if (bytes) *bytes = 1;
        return b;
      }
    }
    return DecodeSlow(pos, bytes);
  }
  // Byte count of the character that ends just before pos (0 at pos 0).
  unsigned GetPrevCharSize(unsigned pos) const;
  // Number of characters that start within the first `bytes` bytes.
  unsigned GetCharCount(unsigned bytes) const;
  // Byte offset of character number `chars` (the length when there are fewer).
  unsigned GetByteOffset(unsigned chars) const;
  void ChangeEncoding(QuorEncoding code);
  void CheckBOM();

 private:
  static constexpr unsigned kInlineMax = 11;  // capacity of the inline buffer

  bool IsInline() const { return data == inlinebuf; }
  // True when p points into this string's own buffer (terminator included).
  bool Owns(const char *p) const;
  // Makes the capacity at least newmax; when it grows, to exactly newmax.
  void Alloc(uint32_t newmax, bool preserve);
  // Makes room for a text of newlen bytes by the append rule: when newlen passes
  // the capacity, newlen + max(32, len / 4). Past 4 GiB is fatal.
  void GrowForAppend(uint64_t newlen);
  // The primitives below never notify; the public operations notify once.
  void AppendBytes(const char *text, size_t n);
  void InsertBytes(uint32_t pos, const char *text, size_t n);
  void SetBytes(const char *text, size_t n);  // capacity exactly n when it grows
  void AppendEncoded(unsigned cp);
  template <typename T>
  void AppendPrintf(const char *conversion, T value);
  void FormatArgs(const char *format, va_list args);
  unsigned DecodeSlow(unsigned pos, int *bytes) const;
  void TrimBytes(unsigned flags);
  bool RemoveQuotesBytes();
  int FindIn(const char *text, unsigned start, bool nocase) const;

  uint32_t len = 0;
  uint32_t max = kInlineMax;
  QuorEncoding encoding = ENCODING_8BIT;
  char *data = inlinebuf;
  char inlinebuf[kInlineMax + 1];
};

// Splits a text into words. The word strings are created on first use, reused
// by later splits and deleted with the splitter.
class QuorStringSplit {
 public:
  enum : unsigned {
    SPLIT_TRIM = 1,         // trim each word with Trim(7)
    SPLIT_STRIPQUOTES = 2,  // a quoted word loses its quotes
    SPLIT_DROPEMPTY = 4,    // empty words (after trimming) are not counted
  };

  // All three flags set; 16 word slots, step 4.
  QuorStringSplit();
  QuorStringSplit(const QuorStringSplit &) = delete;
  QuorStringSplit &operator=(const QuorStringSplit &) = delete;

  // Splits text at each delimiter (case-insensitively when nocase); with quotes,
  // a run between double quotes is one word. Returns the number of words. A null
  // text has no words; a null or empty delimiter makes the whole text one word.
  int Split(const QuorString *text, const char *delimiter, bool nocase, bool quotes);
  QuorString *GetWord(unsigned n);
  int GetNumWords() const { return numwords; }
  // The framework never changes the flags; these exist for completeness and tests.
  unsigned GetFlags() const { return flags; }
  void SetFlags(unsigned newflags) { flags = newflags; }

 private:
  int Scan(const QuorString *text, const char *delimiter, bool nocase, bool quotes, bool fill);

  unsigned flags = SPLIT_TRIM | SPLIT_STRIPQUOTES | SPLIT_DROPEMPTY;
  int numwords = 0;
  ObjectArray<QuorString> words;
};
