// QuorString: encodings, UTF-8 decoding and encoding, ChangeEncoding, CheckBOM,
// EncodingFromName, and the core's case-insensitive helpers.
#include <gtest/gtest.h>

#include <string>

#include "fatal.h"
#include "quor.h"
#include "quorstring.h"
#include "quorstring_test_util.h"

// The code points sit on both sides of each change in length: 0x7F and 0x80, 0x7FF and 0x800,
// 0xFFFF and 0x10000. For 0x20AC the bits split as 0010, 000010 and 101100, which with their
// marker bits become E2 82 AC.
TEST(QuorStringUtf8, EncodeAndDecode) {
  struct Case {
    unsigned cp;
    std::string bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetEncoding(ENCODING_UTF8);
    // The brackets move the character to offset 1 and put a byte on each side of it, so a decode
    // that takes too many bytes, or a step back that goes past the lead byte, shows up.
    s.Append("<");
    s.AppendCodepoint(c.cp);
    s.Append(">");
    EXPECT_EQ(Bytes(s), "<" + c.bytes + ">") << std::hex << c.cp;
    int bytes = 0;
    EXPECT_EQ(s.GetCodepoint(1, &bytes), c.cp) << std::hex << c.cp;
    EXPECT_EQ(bytes, int(c.bytes.size()));
    // The byte count is optional: a null pointer must leave the decoded value the same.
    EXPECT_EQ(s.GetCodepoint(1, nullptr), c.cp);
    // The position is that of the closing bracket. For 0x20AC it is 4, and the step back must
    // cover three bytes.
    EXPECT_EQ(s.GetPrevCharSize(1 + unsigned(c.bytes.size())), unsigned(c.bytes.size()));
  }
}

TEST(QuorStringUtf8, AppendCodepointPerEncoding) {
  // No encoding is set, so this also pins the default, which keeps the low eight bits: 0x141 &
  // 0xFF is 0x41, the letter A.
  QuorString s;
  s.AppendCodepoint(0xE9);   // 8-bit: the low byte
  s.AppendCodepoint(0x141);  // 0x41
  s.AppendCodepoint(0x100);  // low byte 0: nothing
  s.AppendCodepoint(0);
  // The literal is in two pieces because A is a hex digit and would otherwise be read as part of
  // the \x escape.
  EXPECT_EQ(Bytes(s), "\xE9" "A");
  for (QuorEncoding code : {ENCODING_UTF16BE, ENCODING_UTF16LE, ENCODING_UTF32BE, ENCODING_UTF32LE}) {
    CountingString t;
    t.SetEncoding(code);
    t.AppendCodepoint('A');  // nothing is appended, but it is an edit
    EXPECT_EQ(t.GetLen(), 0u);
    // The total includes SetEncoding, so changing the tag of this empty string sends no
    // notification and the single one comes from the append.
    EXPECT_EQ(t.changes, 1);
  }
  QuorString u;
  u.SetEncoding(ENCODING_UTF8);
  u.AppendCodepoint(0);
  EXPECT_EQ(u.GetLen(), 0u);
}

TEST(QuorStringUtf8, GetCodepoint) {
  struct Case {
    QuorEncoding encoding;
    std::string bytes;
    unsigned pos;
    unsigned cp;
    // Past the end the count is still 1 and the code point 0, the same answer as for a NUL byte
    // inside the length. A caller that must tell them apart has to compare the position with the
    // length.
    int count;
  } cases[] = {
      {ENCODING_8BIT, "\xE9", 0, 0xE9, 1},
      {ENCODING_8BIT, "\xE2\x82\xAC", 0, 0xE2, 1},
      {ENCODING_8BIT, "ab", 2, 0, 1},  // beyond the end
      {ENCODING_UTF8, "ab", 2, 0, 1},
      {ENCODING_UTF8, "ab", 100, 0, 1},
      {ENCODING_UTF8, "a", 0, 'a', 1},
      {ENCODING_UTF8, "\xFF", 0, 0xFF, 1},
      {ENCODING_UTF8, "\x80\x80", 0, 0, 2},             // continuation bytes are not validated
      // Bytes that decode to 0 (QuorText measures and draws them as U+FFFD):
      {ENCODING_UTF8, "\x80", 0, 0, 1},                   // a lone continuation byte
      {ENCODING_UTF8, "\xC0\x80", 0, 0, 2},              // an overlong NUL
      {ENCODING_UTF8, std::string("a\0", 2), 1, 0, 1},    // a NUL byte inside the length
      {ENCODING_8BIT, std::string("a\0", 2), 1, 0, 1},
      {ENCODING_UTF8, "\xC3\xA9", 1, 0x09 << 6, 1},     // a lone continuation byte as a lead, cut short
      {ENCODING_UTF8, std::string("\xC3\0x", 3), 0, 0xC0, 2},  // a NUL inside the length is read
      // Cut short by the end: missing continuation bytes count as zero bits and
      // only the bytes present are reported.
      {ENCODING_UTF8, "\xE2\x82", 0, 0x2080, 2},
      {ENCODING_UTF8, "\xE2", 0, 0x2000, 1},
      {ENCODING_UTF8, "a\xDF", 1, 0x7C0, 1},
      {ENCODING_UTF8, "\xF0\x9F\x98", 0, 0x1F600, 3},
      {ENCODING_UTF8, "\xF0\x90", 0, 0x10000, 2},
      {ENCODING_UTF8, "\xF4", 0, 0x100000, 1},
  };
  // A lead byte sets how many bytes are wanted, and each later byte gives its low six bits. E2 82
  // gives 2 << 12 plus 2 << 6, or 0x2080, with two bytes reported. A lone A9 is taken as a
  // two-byte lead: its low five bits are 9, and 9 << 6 is 0x240.
  for (const Case &c : cases) {
    QuorString s;
    SetBytes(s, c.bytes);
    s.SetEncoding(c.encoding);
    int count = 0;
    EXPECT_EQ(s.GetCodepoint(c.pos, &count), c.cp) << int(c.encoding) << " pos " << c.pos;
    EXPECT_EQ(count, c.count) << int(c.encoding) << " pos " << c.pos;
  }
}

TEST(QuorStringUtf8, TruncatedSequenceIsNotReadPastTheTerminator) {
  // A heap block of exactly the text's size: under AddressSanitizer any read
  // past the terminator is caught.
  std::string text(40, 'a');
  text += "\xF0\x9F";
  QuorString s;
  SetBytes(s, text);
  s.SetEncoding(ENCODING_UTF8);
  // Equal capacity and length mean there is no spare room behind the text. Without this, a read
  // for the two bytes missing after F0 9F could land in unused capacity and go unnoticed.
  EXPECT_EQ(s.GetMax(), s.GetLen());
  int count = 0;
  s.GetCodepoint(40, &count);
  EXPECT_EQ(count, 2);
  // The cut sequence counts as one character, so 40 letters and the two bytes make 41, and the
  // offset after 41 characters is the full length, 42.
  EXPECT_EQ(s.GetCharCount(s.GetLen()), 41u);
  EXPECT_EQ(s.GetByteOffset(41), 42u);
  EXPECT_EQ(s.GetByteOffset(1000), 42u);
}

TEST(QuorStringUtf8, OtherEncodingsCannotBeDecoded) {
  for (QuorEncoding code : {ENCODING_UTF16BE, ENCODING_UTF16LE, ENCODING_UTF32BE, ENCODING_UTF32LE}) {
    QuorString s("ab");
    s.SetEncoding(code);
    int count = 0;
    // The end is tested before the encoding, so a position at the length returns 0 even where
    // decoding would be fatal.
    EXPECT_EQ(s.GetCodepoint(2, &count), 0u);  // beyond the end is still 0
    EXPECT_FATAL(s.GetCodepoint(0, &count), "Unsupported format!");
    EXPECT_FATAL(s.GetCharCount(2), "Unsupported format!");
    // Conversion has to decode the text first, so it fails here although the target is supported.
    // The ChangeEncoding test shows an empty UTF-16 string converting, since it has nothing to
    // decode.
    EXPECT_FATAL(s.ChangeEncoding(ENCODING_8BIT), "Unsupported format!");
    // Stepping back does not decode, so it is not fatal in these encodings; it moves by one byte,
    // not by a code unit.
    EXPECT_EQ(s.GetPrevCharSize(2), 1u);
  }
}

TEST(QuorStringUtf8, GetPrevCharSize) {
  struct Case {
    QuorEncoding encoding;
    std::string bytes;
    unsigned pos;
    unsigned size;
  } cases[] = {
      {ENCODING_UTF8, "a\xE2\x82\xAC", 4, 3},
      {ENCODING_UTF8, "a\xE2\x82\xAC", 1, 1},
      {ENCODING_UTF8, "a\xE2\x82\xAC", 0, 0},  // nothing before the start
      {ENCODING_UTF8, "a\xE2\x82\xAC", 5, 1},  // beyond the end: one byte
      {ENCODING_UTF8, "\xC3\xA9\xC3\xA9", 2, 2},
      {ENCODING_UTF8, "a\xE2", 2, 1},           // a lead byte alone
      {ENCODING_UTF8, "\x80\x80\x80", 3, 3},    // stops at the start
      {ENCODING_8BIT, "\xE2\x82\xAC", 3, 1},
      {ENCODING_8BIT, "abc", 0, 0},
  };
  // In UTF-8 the step back passes over continuation bytes until it reaches another kind of byte or
  // the start. From 4 in "a" E2 82 AC it passes AC and 82 and ends on E2, giving 3.
  for (const Case &c : cases) {
    QuorString s;
    SetBytes(s, c.bytes);
    s.SetEncoding(c.encoding);
    EXPECT_EQ(s.GetPrevCharSize(c.pos), c.size) << int(c.encoding) << " pos " << c.pos;
  }
}

TEST(QuorStringUtf8, CharCountAndByteOffset) {
  QuorString s("a\xE2\x82\xAC" "b");
  s.SetEncoding(ENCODING_UTF8);
  struct Pair {
    unsigned in, out;
  };
  // A character counts as soon as its first byte lies before the offset: the three-byte one fills
  // bytes 1 to 3, so offsets 2 and 4 both give 2. Offsets beyond the text count all 3 characters.
  for (Pair p : {Pair{0, 0}, Pair{1, 1}, Pair{2, 2}, Pair{4, 2}, Pair{5, 3}, Pair{100, 3}})
    EXPECT_EQ(s.GetCharCount(p.in), p.out) << p.in;
  // This is the inverse only at character boundaries: 2 characters end at byte 4, and a count that
  // is too large gives the length, 5.
  for (Pair p : {Pair{0, 0}, Pair{1, 1}, Pair{2, 4}, Pair{3, 5}, Pair{10, 5}})
    EXPECT_EQ(s.GetByteOffset(p.in), p.out) << p.in;

  // Without an encoding set, E9 is a whole character, so both functions return their argument,
  // limited to the length of 4.
  QuorString t("abc\xE9");
  for (Pair p : {Pair{0, 0}, Pair{3, 3}, Pair{4, 4}, Pair{9, 4}}) {
    EXPECT_EQ(t.GetCharCount(p.in), p.out);
    EXPECT_EQ(t.GetByteOffset(p.in), p.out);
  }
}

TEST(QuorStringUtf8, ChangeEncoding) {
  struct Case {
    std::string bytes;
    QuorEncoding from, to;
    std::string expected;
  } cases[] = {
      {"caf\xE9", ENCODING_8BIT, ENCODING_UTF8, "caf\xC3\xA9"},
      {"caf\xC3\xA9", ENCODING_UTF8, ENCODING_8BIT, "caf\xE9"},
      {"\xE2\x82\xAC", ENCODING_UTF8, ENCODING_8BIT, "\xAC"},  // the low byte
      {"plain", ENCODING_8BIT, ENCODING_UTF8, "plain"},
      {std::string("a\0b", 3), ENCODING_8BIT, ENCODING_UTF8, "ab"},  // a 0 code point appends nothing
      {"abc", ENCODING_8BIT, ENCODING_UTF16LE, ""},                  // nothing is encoded into 2-5
      {"", ENCODING_UTF16BE, ENCODING_UTF8, ""},
  };
  for (const Case &c : cases) {
    QuorString s;
    SetBytes(s, c.bytes);
    // SetEncoding only labels the bytes already stored, while ChangeEncoding rewrites them.
    // Calling the second without the first would decode the text under the wrong tag.
    s.SetEncoding(c.from);
    s.ChangeEncoding(c.to);
    EXPECT_EQ(Bytes(s), c.expected);
    // The tag becomes the target even when the conversion has dropped the text, as with UTF-16LE.
    EXPECT_EQ(s.GetEncoding(), c.to);
  }
}

TEST(QuorStringUtf8, CheckBOM) {
  struct Case {
    // Marks with zero bytes need an explicit length, or the string would end at the first zero.
    std::string bytes;
    std::string rest;
    QuorEncoding code;
  } cases[] = {
      {std::string("\x00\x00\xFE\xFF" "A", 5), "A", ENCODING_UTF32BE},
      {std::string("\xFF\xFE\x00\x00" "A", 5), "A", ENCODING_UTF32LE},  // before FF FE
      {"\xEF\xBB\xBF" "A", "A", ENCODING_UTF8},
      {std::string("\xFE\xFF\x00" "A", 4), std::string("\0A", 2), ENCODING_UTF16BE},
      {std::string("\xFF\xFE" "A\x00", 4), std::string("A\0", 2), ENCODING_UTF16LE},
      {"ABCD", "ABCD", ENCODING_8BIT},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF", ENCODING_8BIT},  // shorter than 4: nothing
      {"\xFF\xFE", "\xFF\xFE", ENCODING_8BIT},
  };
  // The UTF-32LE mark starts with the UTF-16LE one, so the longer must be tried first. In return,
  // UTF-16LE text whose first character is NUL is taken for UTF-32LE.
  for (const Case &c : cases) {
    QuorString s;
    SetBytes(s, c.bytes);
    s.CheckBOM();
    EXPECT_EQ(Bytes(s), c.rest);
    EXPECT_EQ(s.GetEncoding(), c.code);
  }
}

namespace {

// Records the encoding it sees when notified.
struct TagWatcher : public QuorString {
  void StringChanged() override { seen = GetEncoding(); }
  QuorEncoding seen = ENCODING_8BIT;
};

}  // namespace

TEST(QuorStringUtf8, CheckBOMNotifiesWithTheNewTag) {
  TagWatcher s;
  // The tag is still 8-bit at this point, so a notification from SetString cannot make the check
  // below pass by itself.
  s.SetString("\xEF\xBB\xBF" "abc");
  s.CheckBOM();
  // The tag has to be set before the notification goes out; otherwise an override that decodes the
  // text would use the old encoding.
  EXPECT_EQ(s.seen, ENCODING_UTF8);
}

// The whole name must match, in either case. Unknown, empty and null names all give 8-bit, so the
// result cannot tell a caller that a name was not recognized.
TEST(QuorStringUtf8, EncodingFromName) {
  struct Case {
    const char *name;
    QuorEncoding code;
  } cases[] = {
      {"UTF-8", ENCODING_UTF8}, {"utf-8", ENCODING_UTF8}, {"Utf-8", ENCODING_UTF8},
      {"UTF8", ENCODING_8BIT},  {"UTF-8x", ENCODING_8BIT}, {"UTF-", ENCODING_8BIT},
      {"", ENCODING_8BIT},      {"ISO-8859-1", ENCODING_8BIT}, {nullptr, ENCODING_8BIT},
  };
  for (const Case &c : cases) EXPECT_EQ(EncodingFromName(c.name), c.code) << (c.name ? c.name : "(null)");
}

// '@' comes just before 'A' and '{' just after 'z', so a range one too wide would turn them into
// '`' and '['. The byte C9 must stay as it is, because only ASCII letters fold.
TEST(QuorNoCase, ToLowerAndToUpper) {
  EXPECT_EQ(Quor::ToLower('A'), 'a');
  EXPECT_EQ(Quor::ToLower('Z'), 'z');
  EXPECT_EQ(Quor::ToLower('a'), 'a');
  EXPECT_EQ(Quor::ToLower('@'), '@');
  EXPECT_EQ(Quor::ToLower('\xC9'), '\xC9');
  EXPECT_EQ(Quor::ToUpper('a'), 'A');
  EXPECT_EQ(Quor::ToUpper('{'), '{');
}

TEST(QuorNoCase, FindNoCase) {
  struct Case {
    const char *text, *part;
    int offset;  // -1: not found
  } cases[] = {
      {"Hello World", "WORLD", 6}, {"Hello World", "o w", 4}, {"abc", "", 0},   {"", "", 0},
      {"abc", "abcd", -1},         {"aab", "AB", 1},          {"", "a", -1},    {"xYz", "Z", 2},
      {"\xE9\xC9", "\xC9", 1},     {"ababac", "ABAC", 2},
  };
  // After a partial match the search must resume one character further on, not after the matched
  // part: "ababac" fails against "ABAC" at 0 on the fourth letter and matches at 2.
  for (const Case &c : cases) {
    const char *found = Quor::FindNoCase(c.text, c.part);
    EXPECT_EQ(found ? int(found - c.text) : -1, c.offset) << c.text << " / " << c.part;
  }
  EXPECT_EQ(Quor::FindNoCase(nullptr, "a"), nullptr);
  EXPECT_EQ(Quor::FindNoCase("a", nullptr), nullptr);
}

TEST(QuorNoCase, CompareNoCase) {
  struct Case {
    const char *a, *b;
    unsigned n;
    // The difference of the first unequal folded bytes, modulo 256. Its sign gives no order: "abc"
    // against "abd" is 255 and the reverse is 1, so only zero or nonzero is useful.
    int result;
  } cases[] = {
      {"abc", "ABC", 3, 0},
      {"abc", "abd", 3, 255},  // ('c' - 'd') modulo 256
      {"abd", "abc", 3, 1},
      {"abc", "abd", 2, 0},
      {"ab", "abc", 5, (0 - 'c') & 0xFF},
      {"abc", "abc", 10, 0},  // both end together
      {"x", "y", 0, 0},
      {"A\xE9", "a\xC9", 2, 0x20},  // only ASCII letters fold
      {"Z", "a", 1, 'z' - 'a'},
  };
  for (const Case &c : cases) EXPECT_EQ(Quor::CompareNoCase(c.a, c.b, c.n), c.result) << c.a << " / " << c.b;
}
