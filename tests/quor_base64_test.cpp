// Base64: Quor::Base64Encode and Quor::Base64Decode, against known texts, an
// encoder of the usual three-bytes-to-four-characters kind, and themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "fatal.h"
#include "quor.h"
#include "quorarray.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// memcpy is skipped for an empty text because it needs valid pointers even when the length is
// zero.
void Fill(Array<char> &array, const std::string &bytes) {
  array.Alloc(uint32_t(bytes.size()), false);
  if (!bytes.empty()) memcpy(array.GetData(), bytes.data(), bytes.size());
}

// The array may hold more entries than the codec wrote, so only the returned count marks the end
// of the result.
std::string Front(const Array<char> &array, unsigned count) {
  return count ? std::string(array.GetData(), count) : std::string();
}

std::string Encode(const std::string &bytes) {
  Array<char> in, out;
  Fill(in, bytes);
  // The codec runs while the arguments are evaluated, so out is already filled when Front reads it
  // by reference.
  return Front(out, Quor::Base64Encode(unsigned(bytes.size()), in, out));
}

std::string Decode(const std::string &text) {
  Array<char> in, out;
  Fill(in, text);
  return Front(out, Quor::Base64Decode(unsigned(text.size()), in, out));
}

// Base64 by groups of three bytes, padding left off.
std::string GroupEncode(const std::string &bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The last group may have only one or two bytes; its missing bytes are shifted in as zeros
    // below.
    size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    uint32_t group = 0;
    for (size_t k = 0; k < 3; k++)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes need n + 1 characters. For "a" the group is 0x610000, whose top two sixes of bits
    // are 24 and 16, giving "YQ".
    for (size_t k = 0; k < n + 1; k++) text += kAlphabet[(group >> (18 - 6 * k)) & 63];
  }
  return text;
}

}  // namespace

TEST(QuorBase64, KnownTexts) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"abc", "YWJj"},
      {"a", "YQ"},  // two characters, no padding
      {"ab", "YWI"},
      {"", ""},
      {"Man is", "TWFuIGlz"},
      {"\xFB\xEF\xFF", "++//"},
      {std::string("\0\0\x01", 3), "AAAB"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Encode(c.bytes), c.text);
    EXPECT_EQ(Decode(c.text), c.bytes);
  }
}

TEST(QuorBase64, DecodingTakesEveryCharacterAsSixBits) {
  // Padding is not recognised: each "=" adds six zero bits.
  EXPECT_EQ(Decode("YQ=="), std::string("a\0\0", 3));
  EXPECT_EQ(Decode("Y"), "");  // six bits make no byte
  // Characters outside the alphabet read as 'A'.
  EXPECT_EQ(Decode("Y!W\xC3J\nj"), Decode("YAWAJAj"));
}

TEST(QuorBase64, WritesFromTheStartAndNothingAfterTheData) {
  Array<char> in, out;
  Fill(in, "a");
  // Filling the output with eight marks shows both that writing starts at entry 0 and that a
  // larger array is neither shrunk nor cleared.
  Fill(out, "########");
  EXPECT_EQ(Quor::Base64Encode(1, in, out), 2u);
  EXPECT_EQ(Front(out, out.GetNumEntries()), "YQ######");

  Fill(in, "YWJjZGVm");
  EXPECT_EQ(Quor::Base64Decode(4, in, out), 3u);  // only the first count characters
  EXPECT_EQ(Front(out, out.GetNumEntries()), "abc#####");
}

TEST(QuorBase64, RoundTripOfRandomBytes) {
  // The fixed seed gives the same 400 texts, of 0 to 199 bytes, on every run.
  std::mt19937 random(18);
  for (int round = 0; round < 400; round++) {
    std::string bytes(random() % 200, '\0');
    for (char &b : bytes) b = char(random());
    std::string text = Encode(bytes);
    SCOPED_TRACE(text);
    // This is 8 * size / 6 rounded up: 1, 2 and 3 bytes give 2, 3 and 4 characters.
    ASSERT_EQ(text.size(), (8 * bytes.size() + 5) / 6);
    ASSERT_EQ(text, GroupEncode(bytes));
    ASSERT_EQ(Decode(text), bytes);
  }
}

TEST(QuorBase64, AnArrayMayBeItsOwnOutput) {
  Array<char> array;
  Fill(array, "Many hands make light work.");
  // 27 bytes become 36 characters, so the array has to grow while it is still the input.
  unsigned characters = Quor::Base64Encode(27, array, array);
  EXPECT_EQ(Front(array, characters), "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu");
  unsigned bytes = Quor::Base64Decode(characters, array, array);
  EXPECT_EQ(Front(array, bytes), "Many hands make light work.");
}

TEST(QuorBase64, CountPastTheInputIsFatal) {
  Array<char> in, out;
  // Three entries are one fewer than the count of 4 passed to both calls.
  Fill(in, "abc");
  EXPECT_FATAL(Quor::Base64Encode(4, in, out), "Quor::Base64Encode count past the end of the input!");
  EXPECT_FATAL(Quor::Base64Decode(4, in, out), "Quor::Base64Decode count past the end of the input!");
}
