// Command-line splitting: blanks separate words, double quotes group, and no
// other character means anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorprocess.h"

namespace {

// Quotes join the text they touch instead of ending a word, so a"b c"d is the single word ab cd,
// and a bare pair makes an empty word. A backslash escapes nothing: in \"f it stays, the quote
// opens a group, giving \f.
TEST(QuorSplitCommandLine, Words) {
  struct Case {
    const char *commandline;
    std::vector<std::string> words;
  } cases[] = {
      {nullptr, {}},
      {"", {}},
      {" \t\r\n ", {}},
      {"  prog  a\tb \r\nc ", {"prog", "a", "b", "c"}},
      {"prog \"two words\" x", {"prog", "two words", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"x \"\" y", {"x", "", "y"}},
      {"\"\"", {""}},
      {"\"open to the end", {"open to the end"}},
      {"a;b|c $(d) `e` \\\"f", {"a;b|c", "$(d)", "`e`", "\\f"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(QuorSplitCommandLine(c.commandline), c.words) << (c.commandline ? c.commandline : "null");
}

}  // namespace
