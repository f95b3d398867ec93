// QuorString: contents, capacity, change notification, copying, Insert, Delete
// and Replace.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "fatal.h"
#include "quorarray.h"
#include "quorstring.h"
#include "quorstring_test_util.h"

// Pins down how the string stores and edits its bytes: up to 11 stay in a buffer inside the
// object, longer texts move to the heap, and the capacity grows but does not shrink. Exact
// capacities are checked, so a change of the growth rule shows here at once. Other tests pass the
// string its own text as argument, compare copies for shared buffers, and probe offsets at and
// just past the end. A counting subclass shows which calls report a change, with its counter reset
// after the starting text is set.
TEST(QuorString, NewStringIsEmptyInline) {
  QuorString s;
  EXPECT_EQ(s.GetLen(), 0u);
  EXPECT_EQ(s.GetMax(), 11u);
  EXPECT_STREQ(s.GetString(), "");
  EXPECT_EQ(s.GetEncoding(), ENCODING_8BIT);
  EXPECT_TRUE(UsesInlineBuffer(s));
}

// The numbers themselves are fixed here, so adding an encoding in the middle of the list or
// reordering it fails.
TEST(QuorString, EncodingCodes) {
  EXPECT_EQ(int(ENCODING_8BIT), 0);
  EXPECT_EQ(int(ENCODING_UTF8), 1);
  EXPECT_EQ(int(ENCODING_UTF16BE), 2);
  EXPECT_EQ(int(ENCODING_UTF16LE), 3);
  EXPECT_EQ(int(ENCODING_UTF32BE), 4);
  EXPECT_EQ(int(ENCODING_UTF32LE), 5);
}

// Setting a text reserves no slack: the capacity becomes the larger of 11 and the length, the
// closing NUL not counted. Both forms of SetString, with and without a length, follow the same
// rule.
TEST(QuorString, SetStringCapacity) {
  struct Case {
    std::string text;
    unsigned max;
    bool inlined;
  } cases[] = {
      {"", 11, true},
      {"abc", 11, true},
      {"12345678901", 11, true},       // 11 bytes still fit
      {"123456789012", 12, false},     // 12 move to the heap, exactly
      {std::string(20, 'x'), 20, false},
      {std::string(1000, 'x'), 1000, false},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(c.text.c_str());
    EXPECT_EQ(Bytes(s), c.text);
    EXPECT_EQ(s.GetMax(), c.max) << c.text.size();
    EXPECT_EQ(UsesInlineBuffer(s), c.inlined) << c.text.size();
    QuorString t;
    t.SetString(c.text.data(), unsigned(c.text.size()));
    EXPECT_EQ(t.GetMax(), c.max) << c.text.size();
  }
}

// Clearing or shortening keeps the heap buffer, and the text does not move back inside the object
// even when it would fit there.
TEST(QuorString, CapacityNeverShrinks) {
  QuorString s;
  s.SetString(std::string(30, 'a').c_str());
  s.SetString("b");
  EXPECT_EQ(s.GetMax(), 30u);
  s.Clear();
  s.Truncate(0);
  EXPECT_EQ(s.GetMax(), 30u);
  EXPECT_FALSE(UsesInlineBuffer(s));
  // One byte more than the buffer holds forces a new one, again of the exact size.
  s.SetString(std::string(31, 'c').c_str());
  EXPECT_EQ(s.GetMax(), 31u);
}

// When the result no longer fits, the new capacity is old length plus added bytes plus slack, the
// slack being the larger of 32 and a quarter of the old length. For 200 and 1 that is 200 + 1 + 50
// = 251. A result that fits, such as 5 + 6 = 11, leaves the capacity alone.
TEST(QuorString, AppendGrowth) {
  struct Case {
    unsigned length;  // set with SetString, so the capacity is max(11, length)
    unsigned added;
    unsigned max;
  } cases[] = {
      {20, 1, 20 + 1 + 32},    // slack of 32 below 132 bytes
      {200, 1, 200 + 1 + 50},  // a quarter above 132
      {0, 12, 0 + 12 + 32},
      {5, 6, 11},              // still fits the inline buffer
      {11, 1, 11 + 1 + 32},
      {128, 1, 128 + 1 + 32},  // 128 / 4 = 32
      {132, 1, 132 + 1 + 33},
      {20, 0, 20},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(std::string(c.length, 'a').c_str());
    s.Append(std::string(c.added, 'b').c_str());
    EXPECT_EQ(s.GetMax(), c.max) << c.length << "+" << c.added;
    EXPECT_EQ(Bytes(s), std::string(c.length, 'a') + std::string(c.added, 'b'));

    // Insert shares the growth rule of Append; only the place of the new bytes differs.
    QuorString t;
    t.SetString(std::string(c.length, 'a').c_str());
    t.Insert(0, std::string(c.added, 'b').c_str());
    EXPECT_EQ(t.GetMax(), c.max) << "Insert " << c.length << "+" << c.added;
    EXPECT_EQ(Bytes(t), std::string(c.added, 'b') + std::string(c.length, 'a'));
  }
}

TEST(QuorString, ManyAppendsKeepTheText) {
  QuorString s;
  std::string expected;
  for (int i = 0; i < 2000; i++) {
    // The changing letters reveal a byte lost or moved when the buffer is replaced by a larger
    // one, which 2000 single appends cause many times.
    s.AppendChar(char('a' + i % 26));
    expected += char('a' + i % 26);
  }
  EXPECT_EQ(Bytes(s), expected);
  EXPECT_GE(s.GetMax(), s.GetLen());
  // The closing NUL stands at the length and is not counted in it, so GetString can be used as a C
  // string.
  EXPECT_EQ(s.GetString()[s.GetLen()], '\0');
}

TEST(QuorString, ReplaceGrowth) {
  QuorString s;
  s.SetString("banana");  // capacity 11
  // Each of the three matches adds 4 bytes: 6 + 3 * 4 = 18. Replace then leaves 8 bytes of slack,
  // not the 32 that Append would.
  EXPECT_EQ(s.Replace("a", "bbbbb", 0, false, 0), 3);
  EXPECT_EQ(Bytes(s), "bbbbbbnbbbbbnbbbbb");
  EXPECT_EQ(s.GetMax(), 18u + 8u);
  // Enough room already: the capacity stays.
  QuorString t;
  t.SetString("ab");
  // The result "xyzb" has 4 bytes and fits the 11 already there.
  EXPECT_EQ(t.Replace("a", "xyz", 0, false, 0), 1);
  EXPECT_EQ(t.GetMax(), 11u);
}

TEST(QuorString, PassingFourGiBIsFatal) {
  QuorString s;
  s.SetString("a");
  // In 32 bits 1 + UINT_MAX wraps to 0, which would look like a text that fits. The sum has to be
  // checked before a byte is read, as the argument is far shorter than the length claims.
  EXPECT_FATAL(s.Append("b", UINT_MAX), "QuorString: text would pass 4 GiB!");
}

TEST(QuorString, SetStringVariants) {
  QuorString s;
  s.SetString("hello");
  // For SetString null means an empty text, unlike Append, Insert and Replace, where it is fatal.
  s.SetString(static_cast<const char *>(nullptr));
  EXPECT_EQ(Bytes(s), "");

  s.SetString("ab\0cd", 5);  // exactly n bytes, NULs and all
  EXPECT_EQ(s.GetLen(), 5u);
  EXPECT_EQ(Bytes(s), std::string("ab\0cd", 5));
  s.SetString("xyz", 2);
  EXPECT_EQ(Bytes(s), "xy");

  QuorString other;
  other.SetString("other text");
  other.SetEncoding(ENCODING_UTF8);
  // Copying from another string takes its encoding along with the bytes; Append takes the bytes
  // only.
  s.SetString(&other);
  EXPECT_EQ(Bytes(s), "other text");
  EXPECT_EQ(s.GetEncoding(), ENCODING_UTF8);
  s.SetString(static_cast<const QuorString *>(nullptr));
  EXPECT_EQ(Bytes(s), "");

  QuorString constructed("made");
  EXPECT_EQ(Bytes(constructed), "made");
}

TEST(QuorString, SetStringWide) {
  const unsigned short wide[] = {'A', 'b', 0x0141, 0x2043, 0x0100, 'z', 0};
  QuorString s;
  s.SetString("old");
  // 0x0141 keeps 0x41, which is A, and 0x2043 keeps 0x43, which is C. 0x0100 has the low byte 0
  // and ends the text, so the z is not reached.
  s.SetStringWide(wide);  // low bytes up to the first unit whose low byte is 0
  EXPECT_EQ(Bytes(s), "AbAC");
  const unsigned short empty[] = {0};
  s.SetStringWide(empty);
  EXPECT_EQ(Bytes(s), "");
  unsigned short longer[40];
  for (int i = 0; i < 39; i++) longer[i] = static_cast<unsigned short>('a' + i % 26);
  longer[39] = 0;
  s.SetStringWide(longer);
  EXPECT_EQ(s.GetLen(), 39u);
  // 39 units give a capacity of exactly 39, the same exact fit as in SetString.
  EXPECT_EQ(s.GetMax(), 39u);
  s.SetStringWide(nullptr);
  EXPECT_EQ(Bytes(s), "");
}

TEST(QuorString, CharsAndTruncate) {
  QuorString s;
  s.SetString("abcdef");
  EXPECT_EQ(s.GetChar(0), 'a');
  EXPECT_EQ(s.GetChar(5), 'f');
  EXPECT_EQ(s.GetChar(6), 0);
  // Reading past the end gives 0 at whatever distance, while writing there is fatal, as the end of
  // this test shows.
  EXPECT_EQ(s.GetChar(1000), 0);
  s.SetChar(1, 'B');
  EXPECT_EQ(Bytes(s), "aBcdef");
  s.SetChar(3, 0);  // storing 0 also ends the text there
  EXPECT_EQ(Bytes(s), "aBc");
  EXPECT_EQ(s.GetLen(), 3u);
  // A length beyond the end changes nothing; Truncate does not lengthen the text.
  s.Truncate(10);
  EXPECT_EQ(Bytes(s), "aBc");
  s.Truncate(1);
  EXPECT_EQ(Bytes(s), "a");
  s.Clear();
  EXPECT_EQ(Bytes(s), "");
  // In an empty string even position 0 is past the end, so SetChar cannot be used to add a first
  // character.
  EXPECT_FATAL(s.SetChar(0, 'x'), "Trying to set past end of string");
  s.SetString("abc");
  EXPECT_FATAL(s.SetChar(3, 'x'), "Trying to set past end of string");
}

TEST(QuorString, CopySubstring) {
  struct Case {
    unsigned start, n;
    const char *expected;
  } cases[] = {
      {1, 3, "ell"}, {0, 5, "hello"}, {0, 0, ""}, {1, 10, "ello"},  // cut at the end of the text
      {5, 2, ""},    {9, 2, ""},
  };
  QuorString s;
  s.SetString("hello");
  for (const Case &c : cases) {
    char dest[16];
    // The filling leaves no NUL in the buffer, so the comparison holds only if CopySubstring
    // writes its own. It does so even when it copies nothing, as for a start of 9 in a text of 5.
    memset(dest, '#', sizeof dest);
    s.CopySubstring(dest, c.start, c.n);
    EXPECT_STREQ(dest, c.expected) << c.start << "," << c.n;
  }
  EXPECT_FATAL(s.CopySubstring(nullptr, 0, 1), "Cannot copy null string");
}

TEST(QuorString, AppendVariants) {
  QuorString s;
  s.Append("ab");
  s.Append("cdef", 2);
  QuorString other;
  other.SetString("XY");
  other.SetEncoding(ENCODING_UTF8);
  s.Append(&other);  // bytes only
  EXPECT_EQ(s.GetEncoding(), ENCODING_8BIT);
  s.AppendChar('!');
  s.AppendChar(0);  // nothing
  EXPECT_EQ(Bytes(s), "abcdXY!");
  s.Append("z\0z", 3);  // exactly n bytes
  EXPECT_EQ(Bytes(s), std::string("abcdXY!z\0z", 10));
  EXPECT_FATAL(s.Append(static_cast<const char *>(nullptr)), "Null string!");
  EXPECT_FATAL(s.Append(nullptr, 2), "Null string!");
  EXPECT_FATAL(s.Append(static_cast<const QuorString *>(nullptr)), "Null string!");
}

TEST(QuorString, OwnTextAsArgument) {
  QuorString s;
  s.SetString("abcdefgh");
  // 8 + 8 bytes pass the 11 that fit inside the object, so the argument points into the very
  // buffer the string is leaving. The old bytes must stay readable until they are copied.
  s.Append(s.GetString());  // grows to the heap while reading itself
  EXPECT_EQ(Bytes(s), "abcdefghabcdefgh");
  s.Append(&s);
  EXPECT_EQ(Bytes(s), "abcdefghabcdefghabcdefghabcdefgh");
  // The last 8 of 32 bytes become the whole text, so source and target lie in one buffer and the
  // source must not be cut off first.
  s.SetString(s.GetString() + 24);
  EXPECT_EQ(Bytes(s), "abcdefgh");
  // Opening the gap at 4 moves "efgh" away, although it is part of the text being inserted. The
  // result shows that the argument was taken as it was before the move.
  s.Insert(4, s.GetString());
  EXPECT_EQ(Bytes(s), "abcdabcdefghefgh");
  s.SetString(s.GetString(), 4);
  EXPECT_EQ(Bytes(s), "abcd");
  // The arguments are read when their turn comes. The first conversion turns "abcd" into
  // "abcdabcd", the bar follows, and the second then reads the string as it stands, "abcdabcd|",
  // and appends all of that.
  s.AppendFormat("%s|%S", s.GetString(), &s);
  EXPECT_EQ(Bytes(s), "abcdabcd|abcdabcd|");
  QuorString t;
  t.SetString("xaxbx");
  // Both arguments point into the text being changed, so they must keep their first values through
  // all three replacements.
  EXPECT_EQ(t.Replace(t.GetString() + 4, t.GetString() + 1, 0, false, 0), 3);  // "x" -> "axbx"
  EXPECT_EQ(Bytes(t), "axbxaaxbxbaxbx");
}

// A position equal to the length is allowed and appends; one beyond it is fatal. The last row
// grows the text from 10 to 20 bytes, so it also moves to the heap with bytes on both sides of the
// gap.
TEST(QuorString, Insert) {
  struct Case {
    const char *text;
    unsigned pos;
    const char *inserted;
    const char *expected;
  } cases[] = {
      {"abc", 0, "X", "Xabc"},
      {"abc", 3, "X", "abcX"},
      {"abc", 1, "", "abc"},
      {"", 0, "hello", "hello"},
      {"abcdefghij", 5, "0123456789", "abcde0123456789fghij"},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(c.text);
    s.Insert(c.pos, c.inserted);
    EXPECT_EQ(Bytes(s), c.expected);
  }
  QuorString s;
  s.SetString("abc");
  EXPECT_FATAL(s.Insert(4, "x"), "Cannot insert past end of string");
  EXPECT_FATAL(s.Insert(0, nullptr), "Null string!");
}

TEST(QuorString, Delete) {
  struct Case {
    unsigned pos, n;
    const char *expected;
  } cases[] = {
      {1, 2, "adef"}, {0, 6, ""}, {6, 0, "abcdef"}, {0, 0, "abcdef"}, {5, 1, "abcde"},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString("abcdef");
    s.Delete(c.pos, c.n);
    EXPECT_EQ(Bytes(s), c.expected) << c.pos << "," << c.n;
  }
  QuorString s;
  s.SetString("abcdef");
  // 4 + 3 = 7 passes the length of 6, and unlike CopySubstring, Delete does not cut the range to
  // fit.
  EXPECT_FATAL(s.Delete(4, 3), "Cannot delete negative range");
  EXPECT_FATAL(s.Delete(7, 0), "Cannot delete negative range");
  // 2 + UINT_MAX wraps to 1 in 32 bits, so a test of position plus count against the length would
  // let it through; the same goes for the next line.
  EXPECT_FATAL(s.Delete(2, UINT_MAX), "Cannot delete negative range");  // no wrap-around
  EXPECT_FATAL(s.Delete(UINT_MAX, 2), "Cannot delete negative range");
}

TEST(QuorString, Replace) {
  // Matches are taken from left to right without overlap, beginning at start, and the result is
  // how many were replaced. The rows cover a replacement that is longer, of the same length and
  // shorter, since the three behave differently on capacity, offsets and notification.
  struct Case {
    const char *text, *from, *to;
    unsigned start;
    bool nocase;
    int maxcount;
    const char *expected;
    int count;
  } cases[] = {
      {"banana", "a", "bb", 0, false, 0, "bbbnbbnbb", 3},  // longer
      {"banana", "a", "bb", 0, false, 1, "bbbnana", 1},
      {"banana", "a", "bb", 2, false, 0, "banbbnbb", 2},
      {"banana", "a", "o", 0, false, 0, "bonono", 3},  // same length
      {"banana", "a", "o", 2, false, 0, "banono", 2},
      {"banana", "a", "o", 0, false, 2, "bonona", 2},
      {"banana", "a", "o", 6, false, 0, "banana", 0},  // same length at the end: nothing found
      {"banana", "an", "X", 0, false, 0, "bXXa", 2},  // shorter
      {"banana", "an", "X", 0, false, 1, "bXana", 1},
      {"banana", "an", "", 0, false, 0, "ba", 2},
      {"hello world", "o", "", 0, false, 0, "hell wrld", 2},
      {"aaaa", "aa", "b", 0, false, 0, "bb", 2},
      {"aaaa", "a", "aa", 0, false, 2, "aaaaaa", 2},
      {"aa", "a", "aXa", 0, false, 0, "aXaaXa", 2},  // the search goes on after the inserted text
      {"a.b.c", ".", ", ", 0, false, 0, "a, b, c", 2},
      {"BaNaNa", "A", "o", 0, false, 0, "BaNaNa", 0},
      {"BaNaNa", "A", "o", 0, true, 0, "BoNoNo", 3},
      {"BaNaNa", "nA", "--", 0, true, 0, "Ba----", 2},
      {"BaNaNa", "NA", "-", 0, true, -1, "Ba--", 2},  // maxcount <= 0: all
      {"abc", "abcd", "x", 0, false, 0, "abc", 0},     // text shorter than from
      {"xyz", "q", "qq", 0, false, 0, "xyz", 0},
      {"xyz", "q", "", 0, false, 0, "xyz", 0},
      {"abc", "", "x", 0, false, 0, "abc", 0},  // an empty pattern replaces nothing
      {"", "", "", 0, false, 0, "", 0},
  };
  for (const Case &c : cases) {
    QuorString s;
    s.SetString(c.text);
    EXPECT_EQ(s.Replace(c.from, c.to, c.start, c.nocase, c.maxcount), c.count)
        << c.text << " " << c.from << "->" << c.to;
    EXPECT_EQ(Bytes(s), c.expected) << c.text << " " << c.from << "->" << c.to;
  }
}

// Many matches in both directions: 500 times 3 bytes grow to 500 times 18, or 9000, and then
// shrink to 500. An error of one byte per match would add up and show in the comparison.
TEST(QuorString, ReplaceMany) {
  QuorString s;
  std::string text, expected;
  for (int i = 0; i < 500; i++) {
    text += "<a>";
    expected += "[long replacement]";
  }
  s.SetString(text.c_str());
  EXPECT_EQ(s.Replace("<a>", "[long replacement]", 0, false, 0), 500);
  EXPECT_EQ(Bytes(s), expected);
  EXPECT_EQ(s.Replace("[long replacement]", ".", 0, false, 0), 500);
  EXPECT_EQ(Bytes(s), std::string(500, '.'));
}

TEST(QuorString, ReplaceFailures) {
  QuorString s;
  s.SetString("abc");
  // An offset equal to the length is too large when the replacement is shorter or longer than the
  // pattern. With equal lengths it is accepted and finds nothing, so the third call needs 4 to
  // fail.
  EXPECT_FATAL(s.Replace("bc", "x", 3, false, 0), "Offset too large!");
  EXPECT_FATAL(s.Replace("b", "xx", 3, false, 0), "Offset too large!");
  EXPECT_FATAL(s.Replace("b", "x", 4, false, 0), "Offset too large!");
  EXPECT_FATAL(s.Replace(nullptr, "x", 0, false, 0), "Null string!");
  EXPECT_FATAL(s.Replace("a", nullptr, 0, false, 0), "Null string!");
  // A NUL inside the length: the result's C length differs from the computed one.
  SetBytes(s, std::string("ab\0cd", 5));
  // Taking out the b leaves a computed length of 5 - 1 = 4, but counting up to the NUL gives only
  // 1.
  EXPECT_FATAL(s.Replace("b", "", 0, false, 0), "length error!");
  EXPECT_FATAL(s.Replace("b", "xy", 0, false, 0), "length error!");
}

// Every operation and whether it notifies, from a given start text.
TEST(QuorString, ChangeNotification) {
  // Each action makes its call on a string already holding the start text, and changes is the
  // exact number of notifications. Format and FormatWithCommas put their text together from
  // several pieces, yet report once, so a notification for each piece would fail here.
  struct Case {
    const char *name;
    const char *start;
    std::function<void(CountingString &)> action;
    int changes;
  } cases[] = {
      {"SetString same text", "abc", [](CountingString &s) { s.SetString("abc"); }, 0},
      {"SetString other text", "abc", [](CountingString &s) { s.SetString("abd"); }, 1},
      {"SetString own data", "abc", [](CountingString &s) { s.SetString(s.GetString()); }, 0},
      {"SetString null on empty", "", [](CountingString &s) { s.SetString(static_cast<const char *>(nullptr)); }, 0},
      {"SetString null", "abc", [](CountingString &s) { s.SetString(static_cast<const char *>(nullptr)); }, 1},
      {"SetString n same bytes", "abc", [](CountingString &s) { s.SetString("abcd", 3); }, 0},
      {"SetString n other bytes", "abc", [](CountingString &s) { s.SetString("abcd", 4); }, 1},
      {"SetString string same", "abc",
       [](CountingString &s) {
         // The form taking a QuorString reports a change even for equal text, while the one taking
         // a C string compares first and stays silent.
         QuorString o("abc");
         s.SetString(&o);
       },
       1},
      {"SetString string itself", "abc", [](CountingString &s) { s.SetString(&s); }, 1},
      {"SetString string null on empty", "",
       [](CountingString &s) { s.SetString(static_cast<const QuorString *>(nullptr)); }, 0},
      {"SetString string other tag", "abc",
       [](CountingString &s) {
         QuorString o("abc");
         o.SetEncoding(ENCODING_UTF8);
         s.SetString(&o);
       },
       1},
      {"SetString string other", "abc",
       [](CountingString &s) {
         QuorString o("x");
         s.SetString(&o);
       },
       1},
      {"SetStringWide", "abc",
       [](CountingString &s) {
         // The wide form does not compare either: the same three letters still count as a change.
         const unsigned short w[] = {'a', 'b', 'c', 0};
         s.SetStringWide(w);
       },
       1},
      {"SetEncoding", "abc", [](CountingString &s) { s.SetEncoding(ENCODING_UTF8); }, 0},
      {"SetChar same", "abc", [](CountingString &s) { s.SetChar(1, 'b'); }, 0},
      {"SetChar other", "abc", [](CountingString &s) { s.SetChar(1, 'x'); }, 1},
      {"Truncate at length", "abc", [](CountingString &s) { s.Truncate(3); }, 0},
      {"Truncate beyond", "abc", [](CountingString &s) { s.Truncate(9); }, 0},
      {"Truncate", "abc", [](CountingString &s) { s.Truncate(2); }, 1},
      {"Clear empty", "", [](CountingString &s) { s.Clear(); }, 0},
      {"Clear", "abc", [](CountingString &s) { s.Clear(); }, 1},
      {"Append", "abc", [](CountingString &s) { s.Append("d"); }, 1},
      {"Append empty", "abc", [](CountingString &s) { s.Append(""); }, 1},
      {"Append n", "abc", [](CountingString &s) { s.Append("de", 2); }, 1},
      {"Append string", "abc", [](CountingString &s) { s.Append(&s); }, 1},
      {"AppendChar", "abc", [](CountingString &s) { s.AppendChar('d'); }, 1},
      {"AppendChar 0", "abc", [](CountingString &s) { s.AppendChar(0); }, 1},
      {"AppendCodepoint", "abc", [](CountingString &s) { s.AppendCodepoint('d'); }, 1},
      {"AppendCodepoint 0", "abc", [](CountingString &s) { s.AppendCodepoint(0); }, 1},
      {"Insert", "abc", [](CountingString &s) { s.Insert(1, "x"); }, 1},
      {"Delete", "abc", [](CountingString &s) { s.Delete(1, 1); }, 1},
      {"Replace text shorter than from", "ab", [](CountingString &s) { s.Replace("abc", "x", 0, false, 0); }, 0},
      {"Replace longer no match", "abc", [](CountingString &s) { s.Replace("x", "yy", 0, false, 0); }, 0},
      {"Replace longer", "abc", [](CountingString &s) { s.Replace("b", "yy", 0, false, 0); }, 1},
      {"Replace same length", "abc", [](CountingString &s) { s.Replace("b", "y", 0, false, 0); }, 1},
      // Only the two early returns are silent; these end by notifying.
      {"Replace same length no match", "abc", [](CountingString &s) { s.Replace("x", "y", 0, false, 0); }, 1},
      {"Replace shorter no match", "abc", [](CountingString &s) { s.Replace("xy", "y", 0, false, 0); }, 1},
      {"Replace shorter", "abc", [](CountingString &s) { s.Replace("bc", "y", 0, false, 0); }, 1},
      {"Format", "abc", [](CountingString &s) { s.Format("%d-%s", 5, "x"); }, 1},
      {"Format empty", "", [](CountingString &s) { s.Format(""); }, 1},
      {"AppendFormat", "abc", [](CountingString &s) { s.AppendFormat("%d%d%d", 1, 2, 3); }, 1},
      {"AppendFormat c 0", "abc", [](CountingString &s) { s.AppendFormat("%c", 0); }, 1},
      {"FormatWithCommas", "abc", [](CountingString &s) { s.FormatWithCommas(-1234567); }, 1},
      {"TrimZeros no dot", "100", [](CountingString &s) { s.TrimZeros(); }, 0},
      {"TrimZeros nothing to trim", "1.5", [](CountingString &s) { s.TrimZeros(); }, 0},
      {"TrimZeros", "1.50", [](CountingString &s) { s.TrimZeros(); }, 1},
      {"Trim", " a ", [](CountingString &s) { s.Trim(7); }, 1},
      {"Trim nothing", "a", [](CountingString &s) { s.Trim(7); }, 1},
      {"Trim with quotes", " 'a' ", [](CountingString &s) { s.Trim(15); }, 1},
      {"RemoveQuotes", "'a'", [](CountingString &s) { s.RemoveQuotes(); }, 1},
      {"RemoveQuotes none", "a", [](CountingString &s) { s.RemoveQuotes(); }, 0},
      {"KeepOnly", "a1", [](CountingString &s) { s.KeepOnly("1"); }, 1},
      {"Upper", "a", [](CountingString &s) { s.Upper(); }, 1},
      {"Lower", "a", [](CountingString &s) { s.Lower(); }, 1},
      {"Proper", "a", [](CountingString &s) { s.Proper(false); }, 1},
      {"ChangeEncoding same", "abc", [](CountingString &s) { s.ChangeEncoding(ENCODING_8BIT); }, 0},
      {"ChangeEncoding", "abc", [](CountingString &s) { s.ChangeEncoding(ENCODING_UTF8); }, 1},
      {"ChangeEncoding 0 code point", "abc",
       [](CountingString &s) {
         // The start text is a C string and cannot hold a NUL, so the action sets its own text and
         // puts the counter back to 0 before the call under test.
         s.SetString("a\0b", 3);
         s.changes = 0;
         s.ChangeEncoding(ENCODING_UTF8);
       },
       1},
      {"CheckBOM short", "\xEF\xBB\xBF", [](CountingString &s) { s.CheckBOM(); }, 0},
      {"CheckBOM none", "abcd", [](CountingString &s) { s.CheckBOM(); }, 0},
      {"CheckBOM", "\xEF\xBB\xBF" "a", [](CountingString &s) { s.CheckBOM(); }, 1},
      {"reading", "abc",
       [](CountingString &s) {
         int n;
         s.GetCodepoint(0, &n);
         s.Find("b", 0);
         s.FindNoCase("B", 0);
         s.GetCharCount(3);
         s.GetByteOffset(2);
         s.GetPrevCharSize(2);
         // Three bytes and the closing NUL.
         char buffer[4];
         s.CopySubstring(buffer, 0, 3);
       },
       0},
  };
  for (const Case &c : cases) {
    CountingString s;
    s.SetString(c.start);
    // Setting the start text may itself have notified, so counting begins only here.
    s.changes = 0;
    c.action(s);
    EXPECT_EQ(s.changes, c.changes) << c.name;
  }
}

TEST(QuorString, AppendCharZeroChangesNothingButNotifies) {
  CountingString s;
  s.SetString("ab");
  s.changes = 0;
  s.AppendChar(0);
  // The table above looks at the counter alone; this shows that the text really stays as it was.
  EXPECT_EQ(Bytes(s), "ab");
  EXPECT_EQ(s.changes, 1);
}

namespace {

// Reports its own destruction through a flag that lives outside the object, so that it can still
// be read after the delete. The caller keeps the flag, which must outlive the string.
struct DestroyedString : public QuorString {
  explicit DestroyedString(bool *flag) : destroyed(flag) {}
  ~DestroyedString() override { *destroyed = true; }
  bool *destroyed;
};

// Declares no copy operations, so copying it relies wholly on those of the string inside.
struct Holder {
  QuorString name;
  int value = 0;
};

}  // namespace

TEST(QuorString, VirtualDestructor) {
  bool destroyed = false;
  QuorString *s = new DestroyedString(&destroyed);
  // 100 bytes do not fit inside the object, so the destructor has a heap buffer to release as
  // well.
  s->SetString(std::string(100, 'x').c_str());
  // The delete goes through a pointer to the base class, and the subclass destructor runs only
  // because the base one is virtual.
  delete s;
  EXPECT_TRUE(destroyed);
}

TEST(QuorString, CopiesAreDeep) {
  QuorString a;
  // 40 bytes put the text on the heap, where copying the pointer alone would leave two strings
  // sharing one buffer, each of them releasing it.
  a.SetString(std::string(40, 'q').c_str());
  a.SetEncoding(ENCODING_UTF8);
  QuorString b(a);
  EXPECT_EQ(Bytes(b), Bytes(a));
  EXPECT_EQ(b.GetEncoding(), ENCODING_UTF8);
  EXPECT_NE(b.GetString(), a.GetString());
  b.SetChar(0, 'z');
  EXPECT_EQ(a.GetChar(0), 'q');

  QuorString small("hi");
  QuorString c(small);
  // A short copy must use the buffer inside itself; a pointer taken over from the source would
  // lead into the other object.
  EXPECT_TRUE(UsesInlineBuffer(c));
  EXPECT_EQ(Bytes(c), "hi");

  // The target goes from its inner buffer to one on the heap and takes over the encoding too, as
  // the copy constructor does.
  c = a;
  EXPECT_EQ(Bytes(c), Bytes(a));
  EXPECT_EQ(c.GetEncoding(), ENCODING_UTF8);
  EXPECT_NE(c.GetString(), a.GetString());
  QuorString &same = c;
  c = same;  // self-assignment keeps the text
  EXPECT_EQ(Bytes(c), Bytes(a));
  // Clearing the source is the last proof that nothing is shared: the copy keeps its 40 bytes.
  a.Clear();
  EXPECT_EQ(c.GetLen(), 40u);

  Holder h1;
  h1.name.SetString(std::string(30, 'n').c_str());
  // The compiler's own member by member copy calls the string's copy constructor, so clearing the
  // first holder leaves the second one's name whole.
  Holder h2 = h1;
  h1.name.Clear();
  EXPECT_EQ(Bytes(h2.name), std::string(30, 'n'));
}

TEST(QuorString, LivesInObjectArray) {
  ObjectArray<QuorString> list;
  list.Init(2, 4);
  // The array is set up with 2 and 4 but entries 0 to 9 are used, each as a working string. The
  // texts are 23 bytes long, so every entry owns a heap buffer.
  for (unsigned i = 0; i < 10; i++) list.GetEntry(i)->Format("item %d with a long tail", int(i));
  EXPECT_EQ(Bytes(*list.GetEntry(7)), "item 7 with a long tail");
  list.Purge();
  // After Purge the entry can be asked for again and comes back as an empty string, not with its
  // former text.
  EXPECT_EQ(list.GetEntry(7)->GetLen(), 0u);
}
