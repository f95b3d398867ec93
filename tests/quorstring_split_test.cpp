// QuorStringSplit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatal.h"
#include "quorstring.h"
#include "quorstring_test_util.h"

namespace {

// Copies the words out as plain strings, so that a whole list compares at once and the copies
// outlive the next Split.
std::vector<std::string> Words(QuorStringSplit &split) {
  std::vector<std::string> words;
  for (int i = 0; i < split.GetNumWords(); i++) words.push_back(Bytes(*split.GetWord(unsigned(i))));
  return words;
}

struct Case {
  std::string text;
  const char *delimiter;
  bool nocase, quotes;
  std::vector<std::string> words;
};

// The flags must be set before Split, which applies them while it makes the words. Each case gets
// a new splitter, so no word of an earlier case can help one to pass. The returned count and
// GetNumWords have to agree.
void RunCases(unsigned flags, const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    QuorStringSplit split;
    split.SetFlags(flags);
    QuorString text;
    SetBytes(text, c.text);
    int count = split.Split(&text, c.delimiter, c.nocase, c.quotes);
    EXPECT_EQ(count, int(c.words.size())) << "[" << c.text << "] flags " << flags;
    EXPECT_EQ(split.GetNumWords(), count);
    EXPECT_EQ(Words(split), c.words) << "[" << c.text << "] flags " << flags;
  }
}

}  // namespace

TEST(QuorStringSplit, ConstructorSetsAllFlags) {
  QuorStringSplit split;
  EXPECT_EQ(split.GetFlags(), 7u);
  EXPECT_EQ(split.GetNumWords(), 0);
  // With no words even index 0 is past the end, and asking for it is fatal rather than giving
  // null.
  EXPECT_FATAL(split.GetWord(0), "Trying to get a word past end of list!");
}

TEST(QuorStringSplit, DefaultFlags) {
  const std::string quoted = "\"x,y\",z";
  // Guards the escaping in the literal: two quotes, x, comma, y, comma and z make 7 characters.
  ASSERT_EQ(quoted.size(), 7u);
  // Trimming and quote stripping come before empty words are dropped, so words of blanks or of two
  // quotes vanish. Blanks inside the quotes are trimmed as well. A quote without a partner
  // protects nothing: the comma after it still splits, and the quote stays in the word.
  RunCases(7, {
                  {"a,,b", ",", false, false, {"a", "b"}},
                  {" a , b ", ",", false, false, {"a", "b"}},
                  {"a,b,", ",", false, false, {"a", "b"}},
                  {"", ",", false, false, {}},
                  {",,,", ",", false, false, {}},
                  {" , \t, ", ",", false, false, {}},
                  {"one", ",", false, false, {"one"}},
                  {"a, b", ", ", false, false, {"a", "b"}},
                  {"a;b", ",", false, false, {"a;b"}},
                  {quoted, ",", false, true, {"x,y", "z"}},
                  {quoted, ",", false, false, {"\"x", "y\"", "z"}},
                  {"\"unclosed,a", ",", false, true, {"\"unclosed", "a"}},
                  {"\"\",a", ",", false, true, {"a"}},
                  {"\" a \",b", ",", false, true, {"a", "b"}},
                  {"a,\"b,c\"", ",", false, true, {"a", "b,c"}},
                  {"\"", ",", false, true, {"\""}},
                  {"aXXbxxc", "xx", true, false, {"a", "b", "c"}},
                  {"aXXbxxc", "xx", false, false, {"aXXb", "c"}},
                  {"a and b AND c", " and ", true, false, {"a", "b", "c"}},
                  {"\r\nline1\r\nline2\r\n", "\r\n", false, false, {"line1", "line2"}},
                  {" a,b ", "", false, false, {"a,b"}},     // an empty delimiter never matches
                  {" a,b ", nullptr, false, false, {"a,b"}},
              });
}

TEST(QuorStringSplit, NoFlags) {
  // Without flags a delimiter at the end leaves an empty last word, yet an empty text has no words
  // at all. A closing quote ends its word by itself, so the comma after it ends another, empty
  // one.
  RunCases(0, {
                  {"a,,b,", ",", false, false, {"a", "", "b", ""}},
                  {" a , b ", ",", false, false, {" a ", " b "}},
                  {"\"x,y\",z", ",", false, true, {"\"x,y\"", "", "z"}},
                  {",", ",", false, false, {"", ""}},
                  {"", ",", false, false, {}},
              });
  // Each flag alone: a single blank is not empty unless trimmed, so it survives the dropping here,
  // and in the next line it is trimmed to nothing but kept.
  RunCases(QuorStringSplit::SPLIT_DROPEMPTY, {{" , a", ",", false, false, {" ", " a"}}});
  RunCases(QuorStringSplit::SPLIT_TRIM, {{" , a", ",", false, false, {"", "a"}}});
  RunCases(QuorStringSplit::SPLIT_STRIPQUOTES, {{"\"q\",\"\"", ",", false, true, {"q", "", ""}}});
}

TEST(QuorStringSplit, WordsTakeTheTextsEncoding) {
  QuorString text("\xC3\xA9,b");
  text.SetEncoding(ENCODING_UTF8);
  QuorStringSplit split;
  ASSERT_EQ(split.Split(&text, ",", false, false), 2);
  EXPECT_EQ(split.GetWord(0)->GetEncoding(), ENCODING_UTF8);
  EXPECT_EQ(split.GetWord(1)->GetEncoding(), ENCODING_UTF8);
  // The two bytes C3 A9 decode to the one code point E9 only if the word took over the UTF-8 tag.
  EXPECT_EQ(split.GetWord(0)->GetCodepoint(0, nullptr), 0xE9u);
}

TEST(QuorStringSplit, WordsAreReused) {
  QuorStringSplit split;
  QuorString text("a,b,c,d,e");
  ASSERT_EQ(split.Split(&text, ",", false, false), 5);
  QuorString *first = split.GetWord(0);
  text.SetString("x,y");
  ASSERT_EQ(split.Split(&text, ",", false, false), 2);
  // The second Split wrote into the same object, so a pointer from GetWord shows new text after
  // the next Split.
  EXPECT_EQ(split.GetWord(0), first);
  EXPECT_EQ(Words(split), (std::vector<std::string>{"x", "y"}));
  // Five words were made before, but only the latest count is within reach.
  EXPECT_FATAL(split.GetWord(2), "Trying to get a word past end of list!");
  text.Clear();
  EXPECT_EQ(split.Split(&text, ",", false, false), 0);
  EXPECT_EQ(split.GetNumWords(), 0);
  EXPECT_EQ(split.Split(nullptr, ",", false, false), 0);
}

TEST(QuorStringSplit, ManyWords) {
  QuorString text;
  std::vector<std::string> expected;
  for (int i = 0; i < 100; i++) {
    // The comma goes before every word but the first, so the text has no empty word at either end.
    text.AppendFormat("%sw%d", i ? "," : "", i);
    expected.push_back("w" + std::to_string(i));
  }
  QuorStringSplit split;
  EXPECT_EQ(split.Split(&text, ",", false, false), 100);
  EXPECT_EQ(Words(split), expected);
}

TEST(QuorStringSplit, AWordCanBeSplitFurther) {
  QuorStringSplit split;
  QuorString text("a b c,d");
  ASSERT_EQ(split.Split(&text, ",", false, false), 2);
  // The text to split is one of the splitter's own words, which the same call overwrites. All of
  // "a b c" must be read before word 0 becomes "a".
  ASSERT_EQ(split.Split(split.GetWord(0), " ", false, false), 3);
  EXPECT_EQ(Words(split), (std::vector<std::string>{"a", "b", "c"}));
}
