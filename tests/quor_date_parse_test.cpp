// QuorDate::Parse and SetDateString: the accepted forms, rejected and cut-short
// texts (each parsed from a heap block of exactly its length, so a read past
// the terminator shows under AddressSanitizer), and numbers too large for an int.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "fatal.h"
#include "quor_date.h"
#include "quor_date_test_util.h"

namespace {

bool ParseExact(QuorDate &date, const std::string &text) {
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  memcpy(copy.get(), text.c_str(), text.size() + 1);
  return date.Parse(copy.get());
}

struct Accepted {
  const char *text;
  const char *fields;
};

void ExpectAccepted(const Accepted &c) {
  QuorDate date = MakeDate(1000, 1, 1, 1, 1, 1);
  EXPECT_TRUE(ParseExact(date, c.text)) << c.text;
  EXPECT_EQ(Fields(date), c.fields) << c.text;
}

}  // namespace

TEST(QuorDateParse, HeaderForm) {
  UseZone(kZoneUTC);
  const Accepted cases[] = {
      {"Mon, 05 Jan 2009 13:05:09", "2009-01-05 13:05:09"},
      {"Monday, 05-Jan-09 13:05:09", "2009-01-05 13:05:09"},
      {"Monday, 05-Jan-99 13:05:09", "1999-01-05 13:05:09"},
      {"Monday, 05-Jan-49 13:05:09", "2049-01-05 13:05:09"},
      {"Monday, 05-Jan-50 13:05:09", "1950-01-05 13:05:09"},
      {"Monday, 05-Jan-100 13:05:09", "100-01-05 13:05:09"},
      {"Mon, 05 January 2009 13:05:09", "2009-01-05 13:05:09"},
      {"Sat, 05-September-2009 23:59:59", "2009-09-05 23:59:59"},
      {"Sat, 9 may 2009 08:00:00", "2009-05-09 08:00:00"},
      {"Sat, 9 DECEMBER 2009 08:00:00", "2009-12-09 08:00:00"},
      {"Sun,   6 Nov 1994   08:49:37", "1994-11-06 08:49:37"},
      {"Sun,\t6\tNov\t1994\t08:49:37", "1994-11-06 08:49:37"},
      {", 6 Nov 1994 08:49:37", "1994-11-06 08:49:37"},
      // Only the colons at offsets 2 and 5 are required.
      {"Mon, 05 Jan 2009 13:05:", "2009-01-05 13:05:00"},
      {"Mon, 05 Jan 2009 13:05:09 GMT", "2009-01-05 13:05:09"},  // GMT in UTC: no move
  };
  for (const Accepted &c : cases) ExpectAccepted(c);
}

TEST(QuorDateParse, NumericForm) {
  UseZone(kZoneUTC);
  const Accepted cases[] = {
      {"2009-01-05", "2009-01-05 00:00:00"},
      {"2009-01-05T13:05", "2009-01-05 13:05:00"},
      {"2009-01-05T13:05:09", "2009-01-05 13:05:09"},
      {"2009-01-05 13:05:09", "2009-01-05 13:05:09"},
      {"2009-01-05T13", "2009-01-05 13:00:00"},
      {"2009 01 05 13:05:09", "2009-01-05 13:05:09"},
      {"2009-01-05 noon", "2009-01-05 00:00:00"},  // a blank without a time after it
      {"2009-01-05x13:05:09", "2009-01-05 00:00:00"},
      // Separators and time marks at the very end: the missing numbers read as 0.
      {"2009-01-05T", "2009-01-05 00:00:00"},
      {"2009-01-05T13:", "2009-01-05 13:00:00"},
      {"2009-01-05 13:05:", "2009-01-05 13:05:00"},
      {"2009012345-", "2009012345-00-00 00:00:00"},
      {"200901234-5", "200901234-05-00 00:00:00"},
  };
  for (const Accepted &c : cases) ExpectAccepted(c);
}

TEST(QuorDateParse, GMTIsMovedByTheOffsetOfThatDate) {
  UseZone(kZoneCET);
  const Accepted cases[] = {
      {"Mon, 05 Jan 2009 13:05:09 GMT", "2009-01-05 14:05:09"},
      {"Wed, 01 Jul 2009 13:05:09 GMT", "2009-07-01 15:05:09"},
      {"Wed, 31 Dec 2008 23:30:00 GMT", "2009-01-01 00:30:00"},
      {"Wed, 01 Jul 2009 13:05:09", "2009-07-01 13:05:09"},
  };
  for (const Accepted &c : cases) ExpectAccepted(c);
}

TEST(QuorDateParse, RejectedTextsLeaveThePresentMoment) {
  UseZone(kZoneUTC);
  const char *cases[] = {
      "",
      ",",
      "a,",
      "Mon,",
      "Mon, ",
      "Mon, x",
      "Mon, 05",
      "Mon, 05 ",
      "Mon, 05Jan 2009 13:05:09",
      "Mon, 05 J",
      "Mon, 05 Ja",
      "Mon, 05 Jan",
      "Mon, 05 Jan ",
      "Mon, 05 Janu",
      "Mon, 05 January",
      "Mon, 05 Septembe",
      "Mon, 05 Foo 2009 13:05:09",
      "Mon, 05 Jun. 2009 13:05:09",
      "Mon, 05 Jan 2009",
      "Mon, 05 Jan 2009 ",
      "Mon, 05 Jan 2009 13:0",
      "Mon, 05 Jan 2009 13:05",
      "Mon, 05 Jan 2009 13-05-09",
      "Mon, -5 Jan 2009 13:05:09",
      "2009-01-05, 13:05:09",  // a comma anywhere means the header form
      "5/1/2009",
      "2009-01-0",
      "05/01/2009",
      "0123456789",
  };
  for (const char *text : cases) {
    QuorDate now;
    now.SetToday();
    QuorDate date = MakeDate(1000, 1, 1, 1, 1, 1);
    EXPECT_FALSE(ParseExact(date, text)) << text;
    const int since = now.GetDiffSeconds(date);
    EXPECT_TRUE(since >= 0 && since <= 2) << text << " gave " << Fields(date);
  }
  QuorDate date = MakeDate(1000, 1, 1);
  EXPECT_FALSE(date.Parse(nullptr));
  EXPECT_NE(date.year, 1000);
}

TEST(QuorDateParse, NumbersStopAtTheLimitsOfAnInt) {
  UseZone(kZoneJapan);
  const Accepted cases[] = {
      {"Mon, 99999999999 Jan 2009 13:05:09", "2009-01-2147483647 13:05:09"},
      {"Mon, 05 Jan 99999999999 13:05:09", "2147483647-01-05 13:05:09"},
      // Below 50, so 2000 is added to the lowest int.
      {"Mon, 05 Jan -99999999999 13:05:09", "-2147481648-01-05 13:05:09"},
      {"Mon, 05 Jan 2009 -9:-9:99999999999", "2009-01-05 -9:-9:2147483647"},
      // The day is read 4 characters after the separator, inside the month's digits.
      {"99999999999-99999999999-01", "2147483647-2147483647-99999999 00:00:00"},
      {"-99999999999 01 05", "-2147483648-2147483647-99999999 00:00:00"},
      {"2009-01-05T99999999999:99999999999:-99999999999",
       "2009-01-05 2147483647:2147483647:-2147483648"},
      // The year would pass INT_MAX on the way to local time: left as read.
      {"Fri, 31 Dec 2147483647 23:30:00 GMT", "2147483647-12-31 23:30:00"},
      {"Fri, 31 Dec 2147483647 13:30:00 GMT", "2147483647-12-31 22:30:00"},
  };
  for (const Accepted &c : cases) ExpectAccepted(c);
}

TEST(QuorDateParse, SetDateString) {
  UseZone(kZoneUTC);
  QuorDate date;
  date.SetDateString("2009-01-05T13:05:09");
  EXPECT_EQ(Fields(date), "2009-01-05 13:05:09");
  EXPECT_FATAL(date.SetDateString("5/1/2009"), "Illegal datestring format '5/1/2009'");
  EXPECT_FATAL(date.SetDateString(""), "Illegal datestring format ''");
}
