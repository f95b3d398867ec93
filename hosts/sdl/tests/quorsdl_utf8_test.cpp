// The strict UTF-8 reader behind typed text and pasted text.
#include <gtest/gtest.h>

#include <string>

#include "quorsdl_utf8.h"

namespace {

// Each row goes through the decoder, which returns the number of bytes the first character takes
// and hands its code point back by reference. A refusal returns 0, so a NUL byte must still count
// as length 1.
TEST(QuorSDLUTF8, DecodesWellFormedCharactersAndRefusesTheRest) {
  const struct {
    const char *name;
    // A std::string keeps its own size, so the NUL row holds one byte while the empty row holds
    // none.
    std::string bytes;
    int length;        // 0: refused
    unsigned codepoint;
  } cases[] = {
      {"ASCII", "A", 1, 0x41},
      {"NUL", std::string(1, '\0'), 1, 0},
      {"two bytes", "\xC3\xA9", 2, 0xE9},
      {"lowest two-byte", "\xC2\x80", 2, 0x80},
      {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
      {"last before the surrogates", "\xED\x9F\xBF", 3, 0xD7FF},
      {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
      {"highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"only the first character is read", "\xC3\xA9z", 2, 0xE9},
      {"overlong two-byte", "\xC0\x80", 0, 0},
      {"overlong C1", "\xC1\xBF", 0, 0},
      {"overlong three-byte", "\xE0\x80\x80", 0, 0},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"F5 lead", "\xF5\x80\x80\x80", 0, 0},
      {"lone continuation", "\x80", 0, 0},
      {"cut short", "\xE2\x82", 0, 0},
      {"ASCII where a continuation belongs", "\xC3" "A", 0, 0},
      {"empty", "", 0, 0},
  };
  for (const auto &c : cases) {
    // No row expects this value, so a decoder that returns a length without storing the character
    // fails.
    unsigned codepoint = 0xDEAD;
    EXPECT_EQ(QuorSDLDecodeUTF8(c.bytes.data(), c.bytes.size(), codepoint), c.length) << c.name;
    // After a refusal the code point is left unchecked; the 0 in those rows is only filler.
    if (c.length) {
      EXPECT_EQ(codepoint, c.codepoint) << c.name;
    }
  }
}

TEST(QuorSDLUTF8, ATextIsValidOnlyWhenEveryCharacterIs) {
  EXPECT_TRUE(QuorSDLIsValidUTF8("", 0));
  // 11 bytes: 2 letters, two 2-byte characters, "e", a space and one 3-byte character. The literal
  // is split because "e" would otherwise be read as another hex digit of \x9F.
  EXPECT_TRUE(QuorSDLIsValidUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 11));
  // E9 opens a three-byte sequence, but the text ends there.
  EXPECT_FALSE(QuorSDLIsValidUTF8("caf\xE9", 4));
  EXPECT_FALSE(QuorSDLIsValidUTF8("ok\xE2\x82", 4));
  // The length counts, not a terminator: the cut-off sequence is outside it.
  EXPECT_TRUE(QuorSDLIsValidUTF8("ok\xE2\x82", 2));
}

}  // namespace
