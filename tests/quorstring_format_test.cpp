// QuorString: the formatter, FormatWithCommas, TrimZeros, Trim, RemoveQuotes,
// KeepOnly, case changes, Find.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "fatal.h"
#include "quorstring.h"
#include "quorstring_test_util.h"

// Checks text-building and clean-up calls whose results are easy to state as bytes. Most tests
// walk a table: each row's text goes into a string, one call is made, and the bytes are compared
// over the full length, so a NUL inside the text counts. Strings are often filled with other text
// first, which shows whether a call replaces or appends. Misuse must end in a fatal error with a
// given message, checked by EXPECT_FATAL apart from the tables.
TEST(QuorStringFormat, MixedConversions) {
  QuorString s;
  s.SetString("old text");
  // The return value is the number of bytes written: 5 for " 3.14", 3 for "7  ", 2 for "ff", 1
  // each for the percent sign and the A, and 4 bars make 16.
  EXPECT_EQ(s.Format("%5.2f|%-3d|%x|%%|%c", 3.14159, 7, 255, 'A'), 16u);
  EXPECT_EQ(Bytes(s), " 3.14|7  |ff|%|A");
}

TEST(QuorStringFormat, Conversions) {
  QuorString word("word");
  QuorString nul;
  // The length has to be given, since a plain C string would end at the NUL and leave only "a".
  nul.SetString("a\0b", 3);
  struct Case {
    // Each row holds a whole call, because the number and types of the arguments differ from
    // format to format.
    std::function<void(QuorString &)> format;
    std::string expected;
  } cases[] = {
      {[](QuorString &s) { s.Format("plain text"); }, "plain text"},
      {[](QuorString &s) { s.Format(""); }, ""},
      {[](QuorString &s) { s.Format("%d", -5); }, "-5"},
      {[](QuorString &s) { s.Format("%d", INT_MIN); }, "-2147483648"},
      {[](QuorString &s) { s.Format("%+d", 5); }, "+5"},
      {[](QuorString &s) { s.Format("% d", 5); }, " 5"},
      {[](QuorString &s) { s.Format("%05d", 42); }, "00042"},
      {[](QuorString &s) { s.Format("%-5d|", 42); }, "42   |"},
      {[](QuorString &s) { s.Format("%ld", 7); }, "7"},  // 'l' is taken and dropped
      {[](QuorString &s) { s.Format("%lld", 8); }, "8"},
      {[](QuorString &s) { s.Format("%x", 0xBEEF); }, "beef"},
      {[](QuorString &s) { s.Format("%x", -1); }, "ffffffff"},
      {[](QuorString &s) { s.Format("%08x", 0x1F); }, "0000001f"},
      {[](QuorString &s) { s.Format("%f", 1.5); }, "1.500000"},
      {[](QuorString &s) { s.Format("%lf", 1.5); }, "1.500000"},
      {[](QuorString &s) { s.Format("%.3f", -2.0); }, "-2.000"},
      {[](QuorString &s) { s.Format("%.0f", 3.0); }, "3"},
      {[](QuorString &s) { s.Format("%c%c%c", 'a', 'b', 'c'); }, "abc"},
      {[](QuorString &s) { s.Format("[%c]", 0); }, "[]"},  // a 0 byte appends nothing
      {[](QuorString &s) { s.Format("[%5c]", 'x'); }, "[x]"},  // flags ignored
      {[](QuorString &s) { s.Format("<%s>", "text"); }, "<text>"},
      {[](QuorString &s) { s.Format("<%-10s>", "text"); }, "<text>"},  // flags ignored
      {[&](QuorString &s) { s.Format("<%S>", &word); }, "<word>"},
      {[&](QuorString &s) { s.Format("<%S>", &nul); }, std::string("<a\0b>", 5)},  // its bytes
      {[](QuorString &s) { s.Format("100%%"); }, "100%"},
      {[](QuorString &s) { s.Format("%5%"); }, "%"},
      {[](QuorString &s) { s.Format("abc%"); }, "abc"},  // the format ends: stop
      {[](QuorString &s) { s.Format("abc%5.2"); }, "abc"},
      {[](QuorString &s) { s.Format("%d%s%x", 1, "-", 2); }, "1-2"},
  };
  for (const Case &c : cases) {
    QuorString s;
    // Left-over text makes a Format that appends, or that leaves the old text when the format is
    // empty, fail in every row.
    s.SetString("previous");
    c.format(s);
    EXPECT_EQ(Bytes(s), c.expected);
  }
}

TEST(QuorStringFormat, AppendFormatCountsAddedBytes) {
  QuorString s;
  s.SetString("n=");
  // Only the added bytes count: 5 for "12345", not 7 for the whole text.
  EXPECT_EQ(s.AppendFormat("%d", 12345), 5u);
  EXPECT_EQ(Bytes(s), "n=12345");
  // A 0 byte appends nothing, so it is not counted either.
  EXPECT_EQ(s.AppendFormat("%c", 0), 0u);
  EXPECT_EQ(s.AppendFormat(""), 0u);
  // The string still holds "n=12345" here; Format drops that and returns the length of the new
  // text alone.
  EXPECT_EQ(s.Format("%s", "ab"), 2u);
}

TEST(QuorStringFormat, LongNumbersDoNotOverflow) {
  char expected[1024];
  // 1e300 has 301 digits before the point, so with the point and 400 decimals the text is 702
  // bytes. The C library's own output serves as the reference, and 1024 bytes hold it.
  int n = snprintf(expected, sizeof expected, "%.400f", 1e300);
  ASSERT_GT(n, 600);
  QuorString s;
  s.SetString("x");
  EXPECT_EQ(s.AppendFormat("%.400f", 1e300), unsigned(n));
  EXPECT_EQ(Bytes(s), std::string("x") + expected);
  // One digit, the point and 400 zeros: 402 bytes.
  EXPECT_EQ(s.Format("%.400f", 1.0), 402u);
  EXPECT_EQ(Bytes(s), "1." + std::string(400, '0'));
  EXPECT_EQ(s.Format("%300d|", 1), 301u);
  EXPECT_EQ(Bytes(s), std::string(299, ' ') + "1|");
  // Exactly at the edge of a small scratch buffer.
  for (int width = 60; width < 70; width++) {
    // Widths 60 to 69 lie on both sides of 64, where the closing NUL can be the one byte too many:
    // 63 characters and a NUL fill 64 bytes, 64 characters do not fit.
    std::string spec = "%" + std::to_string(width) + "d";
    s.Format(spec.c_str(), 7);
    EXPECT_EQ(s.GetLen(), unsigned(width));
  }
}

TEST(QuorStringFormat, Unsupported) {
  QuorString s;
  // Conversions that printf knows but this formatter refuses, among them the 'h' and 'z' sizes,
  // while 'l' is accepted. The last one has ordinary text in front, so the refusal must also work
  // in mid-format.
  const char *formats[] = {"%u", "%i", "%X", "%e", "%g", "%p", "%n", "%*d", "%5u", "%hd", "%#x", "a%zd"};
  for (const char *format : formats) EXPECT_FATAL(s.Format(format, 1), "Unsupported!") << format;
  EXPECT_FATAL(s.Format("%s", static_cast<const char *>(nullptr)), "Null string!");
  EXPECT_FATAL(s.Format("%S", static_cast<const QuorString *>(nullptr)), "Null string!");
  EXPECT_FATAL(s.AppendFormat("%s", static_cast<const char *>(nullptr)), "Null string!");
}

// Negative values are shown in brackets, without a minus sign. INT_MIN needs care, since its
// magnitude 2,147,483,648 does not fit an int and cannot be had by plain negation.
TEST(QuorStringFormat, FormatWithCommas) {
  struct Case {
    int value;
    const char *expected;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {-999, "(999)"},
      {1000, "1,000"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {-1234567, "(1,234,567)"},
      {-5, "(5)"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "(2,147,483,648)"},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString("old");
    s.FormatWithCommas(c.value);
    EXPECT_EQ(Bytes(s), c.expected) << c.value;
  }
}

// Zeros go only from behind a dot, and the dot goes too once nothing follows it: "2.000" becomes
// "2" but "100" stays. The text need not be a number, as "a.b0" shows.
TEST(QuorStringFormat, TrimZeros) {
  struct Case {
    const char *text, *expected;
  } cases[] = {
      {"1.500", "1.5"}, {"2.000", "2"}, {"100", "100"}, {"0.0", "0"},     {"10.10", "10.1"},
      {".000", ""},     {"1.5", "1.5"}, {"", ""},       {"1.05", "1.05"}, {"a.b0", "a.b"},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(c.text);
    s.TrimZeros();
    EXPECT_EQ(Bytes(s), c.expected) << c.text;
  }
}

// The flags add up: 1 strips spaces, 2 tabs, 4 line ends, 8 one pair of matching quotes, 16 NULs
// at the end. With 9 the spaces go before the quotes are looked at, so a quoted a between spaces
// ends as a bare a.
TEST(QuorStringFormat, Trim) {
  struct Case {
    std::string text;
    unsigned flags;
    std::string expected;
  } cases[] = {
      {"  a b  ", 1, "a b"},
      {"\r\nx\n", 4, "x"},
      {"\t a\t", 1, "\t a\t"},
      {"\t a\t", 3, "a"},
      {" \t\r\n x \n\t ", 7, "x"},
      {"   ", 1, ""},
      {"", 7, ""},
      {"\" x \"", 8, " x "},
      {"  \"a\"  ", 9, "a"},
      {"'q'", 8, "q"},
      {"\"q'", 8, "\"q'"},
      {std::string("ab\0\0", 4), 16, "ab"},
      {std::string("ab \0", 4), 17, "ab"},
      {std::string("\0ab", 3), 16, std::string("\0ab", 3)},  // trailing end only
      {std::string("ab\0", 3), 7, std::string("ab\0", 3)},   // NULs only with bit 4
  };
  for (const Case &c : cases) {
    QuorString s;
    SetBytes(s, c.text);
    s.Trim(c.flags);
    EXPECT_EQ(Bytes(s), c.expected) << c.flags;
  }
}

// Exactly one pair goes, and only if both ends hold the same quote character. A lone quote is not
// its own partner, so the text needs at least two bytes.
TEST(QuorStringFormat, RemoveQuotes) {
  struct Case {
    const char *text;
    bool removed;
    const char *expected;
  } cases[] = {
      {"\"a\"", true, "a"}, {"'a'", true, "a"},   {"\"\"", true, ""},        {"\"a'", false, "\"a'"},
      {"\"", false, "\""},  {"ab", false, "ab"}, {"`a`", false, "`a`"},     {"''x''", true, "'x'"},
      {"", false, ""},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(c.text);
    EXPECT_EQ(s.RemoveQuotes(), c.removed) << c.text;
    EXPECT_EQ(Bytes(s), c.expected) << c.text;
  }
}

// The kept bytes stay in the order of the text, repeats included; the order within the set means
// nothing. The NUL ending the set is not a member of it, so a NUL in the text is dropped.
TEST(QuorStringFormat, KeepOnly) {
  struct Case {
    std::string text;
    const char *chars;
    std::string expected;
  } cases[] = {
      {"a1b2c3", "0123456789", "123"},
      {"abc", "", ""},
      {"abcabc", "ca", "acac"},
      {std::string("a\0b", 3), "ab", "ab"},  // a NUL inside the length goes too
      {"\xE9t\xE9", "\xE9", "\xE9\xE9"},
  };
  for (const Case &c : cases) {
    QuorString s;
    SetBytes(s, c.text);
    s.KeepOnly(c.chars);
    EXPECT_EQ(Bytes(s), c.expected) << c.chars;
  }
  QuorString s;
  EXPECT_FATAL(s.KeepOnly(nullptr), "Null string!");
}

TEST(QuorStringFormat, CaseChanges) {
  QuorString s;
  s.SetString("Hello, World! \xE9\xC9 z");
  s.Upper();
  // Only the letters a to z change; the bytes above 127 pass through both calls untouched.
  EXPECT_EQ(Bytes(s), "HELLO, WORLD! \xE9\xC9 Z");
  s.Lower();
  EXPECT_EQ(Bytes(s), "hello, world! \xE9\xC9 z");

  // A letter is raised when no letter stands before it, so the b in "a1b-c" becomes a capital. The
  // rest is lowered unless keepupper is set, which is why "mcDonald" gives "McDonald" or
  // "Mcdonald".
  struct Case {
    const char *text;
    bool keepupper;
    const char *expected;
  } cases[] = {
      {"o'neil", false, "O'Neil"},          {"hELLO wORLD", false, "Hello World"},
      {"hELLO wORLD", true, "HELLO WORLD"}, {"mcDonald", true, "McDonald"},
      {"mcDonald", false, "Mcdonald"},      {"a1b-c", false, "A1B-C"},
      {"", false, ""},                      {"caf\xE9 au lait", false, "Caf\xE9 Au Lait"},
  };
  for (const Case &c : cases) {
    s.SetString(c.text);
    s.Proper(c.keepupper);
    EXPECT_EQ(Bytes(s), c.expected) << c.text;
  }
}

// Positions count from the start of the text, not from the start offset: "an" searched from 2 in
// "banana" is found at 3. An empty part matches right at the offset, even at the very end.
TEST(QuorStringFormat, Find) {
  struct Case {
    const char *text, *part;
    unsigned start;
    bool nocase;
    int expected;
  } cases[] = {
      {"banana", "an", 0, false, 1},   {"banana", "an", 2, false, 3},  {"banana", "an", 4, false, -1},
      {"banana", "", 0, false, 0},     {"banana", "", 6, false, 6},    {"banana", "x", 0, false, -1},
      {"BaNaNa", "an", 0, false, -1},  {"BaNaNa", "AN", 0, true, 1},   {"BaNaNa", "an", 2, true, 3},
      {"", "", 0, false, 0},           {"", "a", 0, true, -1},         {"banana", "banana!", 0, true, -1},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(c.text);
    EXPECT_EQ(c.nocase ? s.FindNoCase(c.part, c.start) : s.Find(c.part, c.start), c.expected)
        << c.text << " " << c.part << " " << c.start;
    QuorString part(c.part);
    EXPECT_EQ(c.nocase ? s.FindNoCase(&part, c.start) : s.Find(&part, c.start), c.expected);
  }
}

TEST(QuorStringFormat, FindFailures) {
  QuorString s("banana");
  QuorString part("an");
  part.SetEncoding(ENCODING_UTF8);
  // "banana" has 6 bytes: offset 6 is still a legal place to search from, 7 is the first that is
  // not.
  EXPECT_FATAL(s.Find("a", 7), "Searching off of end of string!");
  EXPECT_FATAL(s.FindNoCase("a", 7), "Searching off of end of string!");
  EXPECT_FATAL(s.Find(&part, 0), "Todo!");
  EXPECT_FATAL(s.FindNoCase(&part, 0), "Todo!");
  EXPECT_FATAL(s.Find(static_cast<const char *>(nullptr), 0), "Null string!");
  EXPECT_FATAL(s.Find(static_cast<const QuorString *>(nullptr), 0), "Null string!");
}
