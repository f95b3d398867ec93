// QuorDate: text forms, name tables, durations, calendar arithmetic, the time
// zone and file stamps. The parser is tested in quor_date_parse_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

#include "big.h"
#include "fatal.h"
#include "quor.h"
#include "quor_date.h"
#include "quor_date_test_util.h"
#include "quorstring.h"

namespace {

// Copies by the string's own length rather than up to a terminator, so a wrong length shows up in
// the comparison.
std::string Text(const QuorString &s) { return std::string(s.GetString(), s.GetLen()); }

}  // namespace

// --- Values and text forms -------------------------------------------------

TEST(QuorDate, NewIsZeroSetDateKeepsTheTimeClearZeroes) {
  QuorDate date;
  EXPECT_EQ(Fields(date), "0-00-00 00:00:00");
  date = MakeDate(2009, 1, 5, 13, 5, 9);
  // SetDate takes day, month, year, the reverse of MakeDate's order.
  date.SetDate(28, 2, 2008);
  EXPECT_EQ(Fields(date), "2008-02-28 13:05:09");
  date.Clear();
  EXPECT_EQ(Fields(date), "0-00-00 00:00:00");
}

// The cases differ in what gets padded: the numeric date and the 24-hour time use two digits,
// while the day in the named forms and the hour in the 12-hour form do not. The 12-hour form also
// drops the seconds.
TEST(QuorDate, TextForms) {
  struct Case {
    QuorDate date;
    const char *shortDate, *medDate, *longDate, *dateTime24, *dateTime12;
  } cases[] = {
      {MakeDate(2009, 1, 5, 13, 5, 9), "2009-01-05", "Jan 5, 2009", "January 5, 2009",
       "2009-01-05 13:05:09", "2009-01-05 1:05 pm"},
      {MakeDate(2010, 12, 31, 0, 30, 0), "2010-12-31", "Dec 31, 2010", "December 31, 2010",
       "2010-12-31 00:30:00", "2010-12-31 12:30 am"},
      {MakeDate(1999, 5, 9, 12, 0, 0), "1999-05-09", "May 9, 1999", "May 9, 1999",
       "1999-05-09 12:00:00", "1999-05-09 12:00 pm"},
      {MakeDate(2009, 9, 15, 9, 7, 3), "2009-09-15", "Sep 15, 2009", "September 15, 2009",
       "2009-09-15 09:07:03", "2009-09-15 9:07 am"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shortDate);
    // One string serves all five forms and starts with text in it, so a form that appended instead
    // of replacing would fail.
    QuorString out("previous contents");
    c.date.ShortDate(out);
    EXPECT_EQ(Text(out), c.shortDate);
    c.date.MedDate(out);
    EXPECT_EQ(Text(out), c.medDate);
    c.date.LongDate(out);
    EXPECT_EQ(Text(out), c.longDate);
    c.date.DateTime(out, true);
    EXPECT_EQ(Text(out), c.dateTime24);
    c.date.DateTime(out, false);
    EXPECT_EQ(Text(out), c.dateTime12);
  }
}

// Hours 0 and 12 both read as 12, and the change from am to pm comes at 12:00. These are the cases
// that a plain hour % 12 or a test for hour > 12 would get wrong.
TEST(QuorDate, TwelveHourClock) {
  struct Case {
    int hour, minute;
    const char *twelve, *twentyfour;
  } cases[] = {
      {0, 0, "12:00 am", "00:00:00"},  {0, 30, "12:30 am", "00:30:00"},
      {1, 5, "1:05 am", "01:05:00"},   {11, 59, "11:59 am", "11:59:00"},
      {12, 0, "12:00 pm", "12:00:00"}, {12, 59, "12:59 pm", "12:59:00"},
      {13, 5, "1:05 pm", "13:05:00"},  {23, 59, "11:59 pm", "23:59:00"},
  };
  for (const Case &c : cases) {
    QuorDate date = MakeDate(0, 0, 0, c.hour, c.minute, 0);  // the time forms ignore the date
    QuorString out;
    date.Time(out, false);
    EXPECT_EQ(Text(out), c.twelve) << c.hour << ":" << c.minute;
    date.Time(out, true);
    EXPECT_EQ(Text(out), c.twentyfour) << c.hour << ":" << c.minute;
  }
}

TEST(QuorDate, DateFormsOfADateWithoutDayOrMonthAreFatal) {
  QuorString out;
  // The zero month and the zero day are spread over the four forms, so each form is tried with one
  // of them.
  const QuorDate noMonth = MakeDate(2009, 0, 5);
  const QuorDate noDay = MakeDate(2009, 1, 0);
  EXPECT_FATAL(noMonth.ShortDate(out), "Invalid Date");
  EXPECT_FATAL(noDay.MedDate(out), "Invalid Date");
  EXPECT_FATAL(noMonth.LongDate(out), "Invalid Date");
  EXPECT_FATAL(noDay.DateTime(out, true), "Invalid Date");
  // Month 13 is not zero and gets past the "Invalid Date" check; it fails with the message
  // GetMonthName gives for a bad index, as both of these forms spell the month.
  const QuorDate month13 = MakeDate(2009, 13, 5);
  EXPECT_FATAL(month13.MedDate(out), "Illegal Month Index!");
  EXPECT_FATAL(month13.LongDate(out), "Illegal Month Index!");
}

// --- Names and durations ---------------------------------------------------

TEST(QuorDateNames, TablesAndTheirBounds) {
  const char *days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                        "Saturday"};
  // Days count from 0 for Sunday, while months below count from 1. A short day name is the first
  // three letters of the full one.
  for (int i = 0; i < 7; i++) {
    EXPECT_STREQ(Quor::GetDayName(i), days[i]);
    EXPECT_EQ(std::string(Quor::GetDayShortName(i)), std::string(days[i], 3));
  }
  EXPECT_STREQ(Quor::GetMonthName(1), "January");
  EXPECT_STREQ(Quor::GetMonthName(9), "September");
  EXPECT_STREQ(Quor::GetMonthName(12), "December");

  for (int bad : {-1, 7, INT_MIN, INT_MAX}) {
    EXPECT_FATAL(Quor::GetDayName(bad), "Illegal Day Index!");
    EXPECT_FATAL(Quor::GetDayShortName(bad), "Illegal Day Index!");
  }
  // 0 is illegal here though it is a legal day index, because the month table is addressed from 1.
  for (int bad : {0, 13, INT_MIN}) EXPECT_FATAL(Quor::GetMonthName(bad), "Illegal Month Index!");
}

// Only the leading unit goes unpadded, and hours are not folded into days: 90061 is 25 * 3600 +
// 61, hence "25:01:01". The INT_MIN case needs care because its magnitude, 2147483648, does not
// fit an int and so cannot be had by negating the int.
TEST(QuorDateNames, FormatDuration) {
  struct Case {
    int seconds;
    const char *text;
  } cases[] = {
      {0, "0"},
      {5, "5"},
      {59, "59"},
      {60, "1:00"},
      {125, "2:05"},
      {3599, "59:59"},
      {3600, "1:00:00"},
      {3725, "1:02:05"},
      {90061, "25:01:01"},
      {INT_MAX, "596523:14:07"},
      // A negative duration keeps its minutes and hours.
      {-5, "-5"},
      {-125, "-2:05"},
      {-3725, "-1:02:05"},
      {INT_MIN, "-596523:14:08"},
  };
  for (const Case &c : cases) {
    QuorString out("old");
    Quor::FormatDuration(c.seconds, out);
    EXPECT_EQ(Text(out), c.text) << c.seconds;
  }
}

// --- Calendar arithmetic ---------------------------------------------------

TEST(QuorDateArithmetic, AddDaysKeepsTheTime) {
  // With no summer time in this zone the cases test the calendar alone: leap years, month and year
  // ends, and the range of the day count. From 2000-02-28, 366 days reach the same date a year
  // later because 29 February 2000 lies between.
  UseZone(kZoneUTC);
  struct Case {
    QuorDate from;
    int days;
    const char *result;
  } cases[] = {
      {MakeDate(2008, 2, 28, 13, 5, 9), 1, "2008-02-29 13:05:09"},
      {MakeDate(2009, 2, 28, 13, 5, 9), 1, "2009-03-01 13:05:09"},
      {MakeDate(2008, 12, 31, 23, 59, 59), 1, "2009-01-01 23:59:59"},
      {MakeDate(2009, 1, 1), -1, "2008-12-31 00:00:00"},
      {MakeDate(2009, 1, 5), 0, "2009-01-05 00:00:00"},
      {MakeDate(2000, 2, 28), 366, "2001-02-28 00:00:00"},
      {MakeDate(2009, 1, 32), 0, "2009-02-01 00:00:00"},  // the calendar normalises
      {MakeDate(1970, 1, 1), -1, "1969-12-31 00:00:00"},
      // days * 86400 would overflow an int: the arithmetic is 64-bit.
      {MakeDate(2009, 1, 5), INT_MAX, "5881619-07-16 00:00:00"},
      {MakeDate(2009, 1, 5), INT_MIN, "-5877602-06-27 00:00:00"},
  };
  for (const Case &c : cases) {
    // Works on a copy so that the failure message can still show the starting date.
    QuorDate date = c.from;
    date.AddDays(c.days);
    EXPECT_EQ(Fields(date), c.result) << Fields(c.from) << " + " << c.days;
  }
}

// A day here is a step of the calendar and not 86400 seconds. From 24 October 23:30, adding 2 *
// 86400 seconds would end at 22:30 on the 26th, since the 25th has an extra hour; AddDays must
// give 23:30.
TEST(QuorDateArithmetic, AddDaysAcrossSummerTimeChanges) {
  // 2009: summer time from 29 March (a 23-hour day) to 25 October (25 hours).
  UseZone(kZoneCET);
  struct Case {
    QuorDate from;
    int days;
    const char *result;
  } cases[] = {
      {MakeDate(2009, 3, 28, 0, 0, 0), 1, "2009-03-29 00:00:00"},
      {MakeDate(2009, 3, 29, 0, 0, 0), 1, "2009-03-30 00:00:00"},
      {MakeDate(2009, 3, 30, 0, 0, 0), -1, "2009-03-29 00:00:00"},
      {MakeDate(2009, 10, 25, 0, 0, 0), 1, "2009-10-26 00:00:00"},
      {MakeDate(2009, 10, 26, 0, 0, 0), -1, "2009-10-25 00:00:00"},
      {MakeDate(2009, 10, 24, 23, 30, 0), 2, "2009-10-26 23:30:00"},
      {MakeDate(2009, 1, 1, 0, 0, 0), 365, "2010-01-01 00:00:00"},
  };
  for (const Case &c : cases) {
    QuorDate date = c.from;
    date.AddDays(c.days);
    EXPECT_EQ(Fields(date), c.result) << Fields(c.from) << " + " << c.days;
  }
}

TEST(QuorDateArithmetic, AddDaysOutsideTheCalendarIsFatal) {
  UseZone(kZoneUTC);
  QuorDate lowest = MakeDate(INT_MIN, 1, 5);  // year - 1900 does not fit an int
  EXPECT_FATAL(lowest.AddDays(1), "Error, not a valid day (Y/M/D) -2147483648-1-5\n");
  // Calendar months count from 0, and INT_MIN - 1 does not fit an int.
  QuorDate noMonth = MakeDate(2009, INT_MIN, 5);
  EXPECT_FATAL(noMonth.AddDays(1), "Error, not a valid day (Y/M/D) 2009--2147483648-5\n");
  QuorDate last = MakeDate(INT_MAX, 12, 31);
  last.AddDays(0);  // the last day the fields can hold is still a day
  EXPECT_EQ(Fields(last), "2147483647-12-31 00:00:00");
  // The date itself is valid here and only the sum is not, so the message also names the days
  // added.
  EXPECT_FATAL(last.AddDays(1),
               "Error, not a valid day (Y/M/D) 2147483647-12-31 + 1 days\n");
}

// Unlike AddDays, this counts real elapsed time and lets the clock reading shift. On 25 October,
// 01:30 plus one hour is the first 02:30, still in summer time, and plus two hours is the second
// 02:30, in winter time. A full 86400 seconds from noon on 28 March ends at 13:00, because the
// following night is an hour short.
TEST(QuorDateArithmetic, AddSecondsThroughTheLocalCalendar) {
  UseZone(kZoneCET);
  struct Case {
    QuorDate from;
    int seconds;
    const char *result;
  } cases[] = {
      {MakeDate(2008, 12, 31, 23, 59, 59), 1, "2009-01-01 00:00:00"},
      {MakeDate(2009, 1, 1, 0, 0, 0), -1, "2008-12-31 23:59:59"},
      {MakeDate(2009, 1, 5, 13, 5, 9), 0, "2009-01-05 13:05:09"},
      {MakeDate(2009, 1, 5, 13, 5, 70), 0, "2009-01-05 13:06:10"},  // normalised
      // 02:00-03:00 does not exist on 29 March; 02:00-03:00 happens twice on 25 October.
      {MakeDate(2009, 3, 29, 1, 30, 0), 3600, "2009-03-29 03:30:00"},
      {MakeDate(2009, 10, 25, 1, 30, 0), 7200, "2009-10-25 02:30:00"},
      {MakeDate(2009, 3, 28, 12, 0, 0), 86400, "2009-03-29 13:00:00"},
      {MakeDate(2009, 1, 5, 13, 5, 9), INT_MAX, "2077-01-23 16:19:16"},
      {MakeDate(2009, 1, 5, 13, 5, 9), INT_MIN, "1940-12-18 09:51:01"},
  };
  for (const Case &c : cases) {
    QuorDate date = c.from;
    date.AddSeconds(c.seconds);
    EXPECT_EQ(Fields(date), c.result) << Fields(c.from) << " + " << c.seconds;
  }
}

// Where AddDays is fatal, AddSeconds keeps the old value without an error, so a caller cannot tell
// from the call that nothing was added.
TEST(QuorDateArithmetic, AddSecondsLeavesAValueTheCalendarCannotHold) {
  UseZone(kZoneUTC);
  QuorDate last = MakeDate(INT_MAX, 12, 31, 23, 59, 59);
  last.AddSeconds(1);  // the year would pass INT_MAX
  EXPECT_EQ(Fields(last), "2147483647-12-31 23:59:59");
  // Starts from 23:59:59 again, which shows that the refused addition left the value usable.
  last.AddSeconds(-59);
  EXPECT_EQ(Fields(last), "2147483647-12-31 23:59:00");
  QuorDate lowest = MakeDate(INT_MIN, 1, 5, 13, 5, 9);
  lowest.AddSeconds(1);
  EXPECT_EQ(Fields(lowest), "-2147483648-01-05 13:05:09");
}

// The result uses the indices of GetDayName, 0 for Sunday to 6 for Saturday, and -1 when the
// calendar cannot hold the date. -1 is not a legal index for GetDayName, so it has to be checked
// first. The dates before 1970 guard against a negative remainder when days are counted from that
// year.
TEST(QuorDateArithmetic, DayOfWeek) {
  UseZone(kZoneUTC);
  struct Case {
    QuorDate date;
    int weekday;
  } cases[] = {
      {MakeDate(2009, 1, 5, 23, 59, 59), 1},  // the time is ignored
      {MakeDate(2000, 2, 29), 2},
      {MakeDate(1970, 1, 1), 4},
      {MakeDate(1969, 12, 31), 3},
      {MakeDate(1900, 1, 1), 1},
      {MakeDate(1600, 3, 1), 3},
      {MakeDate(2009, 1, 0), 3},  // 31 December 2008
      {MakeDate(INT_MIN, 1, 1), -1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.date.GetDayOfWeek(), c.weekday) << Fields(c.date);
  }
}

// The difference is the argument minus the object, so an earlier argument gives a negative result.
// Larger units are cut toward zero: 259259 seconds are 4320 minutes, and -59 seconds are 0
// minutes. They must come from the full difference and not from the limited seconds: INT_MAX / 60
// would give only 35791394 minutes for the two centuries, not 105190560.
TEST(QuorDateArithmetic, Differences) {
  UseZone(kZoneUTC);
  struct Case {
    QuorDate from, to;
    int seconds, minutes, hours, days;
  } cases[] = {
      {MakeDate(2009, 1, 5, 12), MakeDate(2009, 1, 6, 11), 82800, 1380, 23, 0},
      {MakeDate(2009, 1, 6, 11), MakeDate(2009, 1, 5, 12), -82800, -1380, -23, 0},
      {MakeDate(2009, 1, 5, 12), MakeDate(2009, 1, 8, 12, 0, 59), 259259, 4320, 72, 3},
      {MakeDate(2009, 1, 5), MakeDate(2009, 1, 4, 23, 59, 1), -59, 0, 0, 0},
      // One second before 1970 in UTC is time -1, which is a time, not a failure.
      {MakeDate(1970, 1, 1), MakeDate(1969, 12, 31, 23, 59, 59), -1, 0, 0, 0},
      // Two centuries: the seconds are held at the int limit, the days are exact.
      {MakeDate(1900, 1, 1), MakeDate(2100, 1, 1), INT_MAX, 105190560, 1753176, 73049},
      {MakeDate(2100, 1, 1), MakeDate(1900, 1, 1), INT_MIN, -105190560, -1753176, -73049},
      // A date the calendar cannot hold has no difference.
      {MakeDate(INT_MIN, 1, 1), MakeDate(2009, 1, 1), 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(Fields(c.from) + " to " + Fields(c.to));
    EXPECT_EQ(c.from.GetDiffSeconds(c.to), c.seconds);
    EXPECT_EQ(c.from.GetDiffMinutes(c.to), c.minutes);
    EXPECT_EQ(c.from.GetDiffHours(c.to), c.hours);
    EXPECT_EQ(c.from.GetDiffDays(c.to), c.days);
  }
}

// The counterpart of the AddDays test over the same change: midnight to midnight on 29 March is 23
// hours and so 0 whole days, although AddDays(1) covers it.
TEST(QuorDateArithmetic, DifferencesAreElapsedTime) {
  UseZone(kZoneCET);
  QuorDate before = MakeDate(2009, 3, 29);
  EXPECT_EQ(before.GetDiffSeconds(MakeDate(2009, 3, 30)), 23 * 3600);
  EXPECT_EQ(before.GetDiffDays(MakeDate(2009, 3, 30)), 0);
  EXPECT_EQ(MakeDate(2009, 10, 25).GetDiffSeconds(MakeDate(2009, 10, 26)), 25 * 3600);
}

// --- Time zone -----------------------------------------------------------

struct ZoneCase {
  // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
  // underscores; a zone text such as "NPT-5:45" could not be used.
  const char *name;
  // A POSIX zone text counts hours west of Greenwich, so its sign is the opposite of offset's:
  // "JST-9" is nine hours east.
  const char *zone;
  int offset;
};

// GoogleTest finds this by the type of its argument and prints the zone; without it the parameter
// would appear as the raw bytes of the struct, pointers included.
void PrintTo(const ZoneCase &c, std::ostream *out) { *out << '"' << c.zone << '"'; }

// Each zone in a case of its own: the offset is measured once per process.
class QuorDateZoneOffset : public ::testing::TestWithParam<ZoneCase> {};

// Needs a process in which the offset has not been asked for yet. If Japan ran after UTC in the
// same process, it would still get 0 instead of 32400.
TEST_P(QuorDateZoneOffset, SecondsEastOfGreenwich) {
  UseZone(GetParam().zone);
  EXPECT_EQ(Quor::GetTimeZoneOffset(), GetParam().offset);
  UseZone(kZoneUTC);  // measured once: a later change of zone is not seen
  EXPECT_EQ(Quor::GetTimeZoneOffset(), GetParam().offset);
}

// Nepal's 20700 seconds are not a whole number of hours, which catches an offset rounded to hours.
INSTANTIATE_TEST_SUITE_P(
    Zones, QuorDateZoneOffset,
    ::testing::Values(ZoneCase{"UTC", "UTC0", 0}, ZoneCase{"Japan", "JST-9", 9 * 3600},
                      ZoneCase{"NewYorkWinter", "EST5", -5 * 3600},
                      ZoneCase{"Nepal", "NPT-5:45", 5 * 3600 + 45 * 60},
                      // Summer time all year: the offset in force is +2, not the standard +1.
                      ZoneCase{"SummerAllYear", "XST-1XDT,0/0,J365/25", 2 * 3600}),
    [](const ::testing::TestParamInfo<ZoneCase> &info) { return std::string(info.param.name); });

// Winter dates move by one hour and summer dates by two. The last case is the moment of the change
// itself: 01:00 GMT on 29 March would be 02:00 in winter time and reads 03:00. Converting back
// must find the same offset from the local date alone.
TEST(QuorDateZone, GMTAndLocalUseTheOffsetOfTheDate) {
  UseZone(kZoneCET);
  struct Case {
    QuorDate gmt;
    const char *local;
  } cases[] = {
      {MakeDate(2009, 1, 5, 13, 5, 9), "2009-01-05 14:05:09"},
      {MakeDate(2009, 7, 1, 13, 5, 9), "2009-07-01 15:05:09"},
      {MakeDate(2008, 12, 31, 23, 30, 0), "2009-01-01 00:30:00"},
      {MakeDate(2009, 3, 29, 1, 0, 0), "2009-03-29 03:00:00"},
  };
  for (const Case &c : cases) {
    QuorDate date = c.gmt;
    date.GMTToLocal();
    EXPECT_EQ(Fields(date), c.local) << Fields(c.gmt);
    date.LocalToGMT();
    EXPECT_EQ(Fields(date), Fields(c.gmt));
  }
  QuorDate last = MakeDate(INT_MAX, 12, 31, 23, 30, 0);
  last.GMTToLocal();  // would pass the last year: unchanged
  EXPECT_EQ(Fields(last), "2147483647-12-31 23:30:00");
}

// --- Present moment and file stamps ------------------------------------------

TEST(QuorDateNow, SetTodayIsTheLocalTimeNow) {
  UseZone(kZoneJapan);
  const time_t before = time(nullptr);
  QuorDate date;
  date.SetToday();
  const time_t after = time(nullptr);
  date.LocalToGMT();
  // timegm reads the fields as UTC whatever the zone in force. It expects years from 1900 and
  // months from 0, and zeroing the struct first leaves no field undefined.
  struct tm fields = {};
  fields.tm_year = date.year - 1900;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  fields.tm_hour = date.hour;
  fields.tm_min = date.minute;
  fields.tm_sec = date.second;
  const time_t now = timegm(&fields);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(QuorDateNow, SetFileTimeFromAnArchiveEntryStamp) {
  UseZone(kZoneJapan);
  // An archive in memory with two entries: one stamped 2009-01-05 13:05:09 UTC,
  // one without a stamp.
  const uint32_t blockSize = 256;
  std::string bytes(12 + blockSize, '\0');
  // Stores a number lowest byte first, so 256 becomes 00 01 00 00. The string is captured by
  // reference because it grows, and may move, while entries are added.
  auto put = [&bytes](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) bytes[at + i] = char(v >> (8 * i));
  };
  memcpy(&bytes[0], "BIGF", 4);
  put(12, 12);
  put(16, blockSize);
  put(24, 2);
  const struct {
    const char *name;
    uint32_t stamp;
  } entries[] = {{"stamped.txt", 1231160709u}, {"unstamped.txt", 0}};
  uint32_t nameStart = blockSize;
  for (size_t i = 0; i < 2; i++) {
    // Names are packed downward from the end of the block, and their positions count from byte 12
    // of the file. "stamped.txt" with its terminator takes 12 bytes and starts at 244;
    // "unstamped.txt" takes 14 and starts at 230.
    nameStart -= uint32_t(strlen(entries[i].name) + 1);
    memcpy(&bytes[12 + nameStart], entries[i].name, strlen(entries[i].name) + 1);
    const size_t entry = 12 + 20 + 20 * i;
    put(entry, nameStart);
    // Taken before the entry's byte is appended, so it is the position of that byte: 268 for the
    // first entry and 269 for the second.
    put(entry + 4, uint32_t(bytes.size()));
    put(entry + 8, 1);
    put(entry + 12, entries[i].stamp);
    bytes += "x";
  }
  put(28, nameStart);
  // Written last because the full size, 270 bytes, is known only after both entries have added
  // their data.
  put(4, uint32_t(bytes.size()));

  DataHandle::InitArchiveList();
  BigFile *archive = new BigFile;
  // The bytes stay in scope until after PurgeArchiveList at the end of the test.
  archive->SetMemory(bytes.data(), unsigned(bytes.size()));
  DataHandle::RegisterArchive(archive);

  QuorDate date = MakeDate(2000, 1, 1, 1, 1, 1);
  // The entry is stored in lower case, so the lookup must ignore case. Its UTC stamp comes out
  // nine hours later, in local time.
  EXPECT_TRUE(date.SetFileTime("STAMPED.TXT"));
  EXPECT_EQ(Fields(date), "2009-01-05 22:05:09");
  // Set back to a known value so that the two failing calls can be seen to leave the date
  // untouched. A stamp of 0 counts as no time at all, not as the start of 1970.
  date = MakeDate(2000, 1, 1, 1, 1, 1);
  EXPECT_FALSE(date.SetFileTime("unstamped.txt"));
  EXPECT_EQ(Fields(date), "2000-01-01 01:01:01");
  EXPECT_FALSE(date.SetFileTime("no-such-file.txt"));
  EXPECT_EQ(Fields(date), "2000-01-01 01:01:01");
  DataHandle::PurgeArchiveList();
}
