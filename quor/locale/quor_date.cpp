// quor_date.cpp: QuorDate's calendar arithmetic through the C library's time
// functions, its English text forms, the day and month name tables, the
// duration formatter and the time-zone offset. The parser is in
// quor_date_parse.cpp.
#include "quor_date.h"

#include <climits>
#include <cstdint>
#include <ctime>

#include "datahandle.h"
#include "quor.h"
#include "quorstring.h"

namespace {

const char *const kDayShortNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
const char *const kMonthNames[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
const char *const kHalfDaySuffixes[2] = {"am", "pm"};

enum class Zone { LOCAL, UTC };

// The calendar time of the fields read in the given zone. False when the
// fields cannot be handed to the C library (a year or month whose offset would
// overflow an int) or the library cannot place the result.
bool ToCalendarTime(int day, int month, int year, int hour, int minute, int second, Zone zone,
                    time_t &out) {
  if (year < INT_MIN + 1900 || month == INT_MIN) return false;
  struct tm fields = {};
  fields.tm_mday = day;
  fields.tm_mon = month - 1;
  fields.tm_year = year - 1900;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;  // the library decides whether summer time applies
  // -1 is also a valid time (one second before 1970 in UTC); only a successful
  // conversion fills in the weekday, so that tells the two apart.
  fields.tm_wday = -1;
  time_t t = zone == Zone::UTC ? timegm(&fields) : mktime(&fields);
  if (t == time_t(-1) && fields.tm_wday == -1) return false;
  out = t;
  return true;
}

bool ToCalendarTime(const QuorDate &date, Zone zone, time_t &out) {
  return ToCalendarTime(date.day, date.month, date.year, date.hour, date.minute, date.second,
                        zone, out);
}

// The six fields of t in the given zone; false when the year does not fit an int.
bool FromCalendarTime(time_t t, Zone zone, QuorDate &out) {
  struct tm fields;
  if (!(zone == Zone::UTC ? gmtime_r(&t, &fields) : localtime_r(&t, &fields))) return false;
  if (fields.tm_year > INT_MAX - 1900) return false;
  out.day = fields.tm_mday;
  out.month = fields.tm_mon + 1;
  out.year = fields.tm_year + 1900;
  out.hour = fields.tm_hour;
  out.minute = fields.tm_min;
  out.second = fields.tm_sec;
  return true;
}

// The value read in one zone, given in the other; false (and out untouched)
// when either conversion fails.
bool Reinterpret(const QuorDate &date, Zone from, Zone to, QuorDate &out) {
  time_t t;
  return ToCalendarTime(date, from, t) && FromCalendarTime(t, to, out);
}

// other - date in seconds of elapsed time; 0 when either cannot be converted.
int64_t DiffSeconds(const QuorDate &date, const QuorDate &other) {
  time_t from, to;
  if (!ToCalendarTime(date, Zone::LOCAL, from) || !ToCalendarTime(other, Zone::LOCAL, to)) return 0;
  int64_t diff;
  if (__builtin_sub_overflow(int64_t(to), int64_t(from), &diff)) return 0;
  return diff;
}

int ClampToInt(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

void AssertValidForText(const QuorDate &date) {
  Quor::Assert(date.month != 0 && date.day != 0, "Invalid Date");
}

}  // namespace

// --- Names, durations and the zone ---------------------------------------

const char *Quor::GetDayShortName(int index) {
  Quor::Assert(index >= 0 && index <= 6, "Illegal Day Index!");
  return kDayShortNames[index];
}

const char *Quor::GetDayName(int index) {
  Quor::Assert(index >= 0 && index <= 6, "Illegal Day Index!");
  return kDayNames[index];
}

const char *Quor::GetMonthName(int month) {
  Quor::Assert(month >= 1 && month <= 12, "Illegal Month Index!");
  return kMonthNames[month - 1];
}

void Quor::FormatDuration(int seconds, QuorString &out) {
  // A negative duration is the positive one with a minus in front, so -125
  // reads "-2:05" rather than losing its minutes. 64 bits hold -INT_MIN.
  int64_t magnitude = seconds;
  const char *sign = "";
  if (magnitude < 0) {
    sign = "-";
    magnitude = -magnitude;
  }
  const int hours = int(magnitude / 3600);
  const int minutes = int(magnitude % 3600 / 60);
  const int rest = int(magnitude % 60);
  if (hours > 0) {
    out.Format("%s%d:%02d:%02d", sign, hours, minutes, rest);
  } else if (minutes > 0) {
    out.Format("%s%d:%02d", sign, minutes, rest);
  } else {
    out.Format("%s%d", sign, rest);
  }
}

int Quor::GetTimeZoneOffset() {
  static bool measured = false;
  static int offset = 0;
  if (!measured) {
    measured = true;
    const time_t now = time(nullptr);
    struct tm local;
    // The local broken-down time read back as UTC, less the moment itself: the
    // whole offset in force now, summer time included (read back as local
    // time, the summer hour would be taken off again).
    if (localtime_r(&now, &local)) {
      local.tm_wday = -1;
      const time_t localSeconds = timegm(&local);
      if (localSeconds != time_t(-1) || local.tm_wday != -1) {
        offset = ClampToInt(int64_t(localSeconds) - int64_t(now));
      }
    }
  }
  return offset;
}

// --- Setting the value ---------------------------------------------------

void QuorDate::Clear() { *this = QuorDate(); }

void QuorDate::SetToday() {
  QuorDate now;
  if (FromCalendarTime(time(nullptr), Zone::LOCAL, now)) *this = now;
}

void QuorDate::SetDate(int newDay, int newMonth, int newYear) {
  day = newDay;
  month = newMonth;
  year = newYear;
}

bool QuorDate::SetFileTime(const char *name) {
  const int stamp = Quor::FileTime(name);
  QuorDate stamped;
  if (stamp == 0 || !FromCalendarTime(time_t(stamp), Zone::LOCAL, stamped)) return false;
  *this = stamped;
  return true;
}

void QuorDate::SetDateString(const char *text) {
  if (!Parse(text)) Quor::AssertFormat(false, "Illegal datestring format '%s'", text ? text : "");
}

// --- Arithmetic ----------------------------------------------------------

int QuorDate::GetDayOfWeek() const {
  time_t t;
  struct tm fields;
  if (!ToCalendarTime(day, month, year, 0, 0, 0, Zone::LOCAL, t) || !localtime_r(&t, &fields)) {
    return -1;
  }
  return fields.tm_wday;
}

void QuorDate::AddSeconds(int seconds) {
  time_t t;
  QuorDate moved;
  if (!ToCalendarTime(*this, Zone::LOCAL, t) || __builtin_add_overflow(t, seconds, &t) ||
      !FromCalendarTime(t, Zone::LOCAL, moved)) {
    return;
  }
  *this = moved;
}

void QuorDate::AddDays(int days) {
  // Counted from noon: a day that a change of summer time makes 23 or 25 hours
  // long then still moves the date by exactly one per 86400 seconds, where
  // from midnight it would land an hour short, on the same date.
  time_t t = 0;
  Quor::AssertFormat(ToCalendarTime(day, month, year, 12, 0, 0, Zone::LOCAL, t),
                     "Error, not a valid day (Y/M/D) %d-%d-%d\n", year, month, day);
  QuorDate moved;
  // 64-bit product: days * 86400 passes the range of an int from 24856 days on.
  const bool placed = !__builtin_add_overflow(t, int64_t(days) * 86400, &t) &&
                      FromCalendarTime(t, Zone::LOCAL, moved);
  Quor::AssertFormat(placed, "Error, not a valid day (Y/M/D) %d-%d-%d + %d days\n", year, month,
                     day, days);
  day = moved.day;
  month = moved.month;
  year = moved.year;
}

int QuorDate::GetDiffSeconds(const QuorDate &other) const {
  return ClampToInt(DiffSeconds(*this, other));
}

int QuorDate::GetDiffMinutes(const QuorDate &other) const {
  return ClampToInt(DiffSeconds(*this, other) / 60);
}

int QuorDate::GetDiffHours(const QuorDate &other) const {
  return ClampToInt(DiffSeconds(*this, other) / 3600);
}

int QuorDate::GetDiffDays(const QuorDate &other) const {
  return ClampToInt(DiffSeconds(*this, other) / 86400);
}

void QuorDate::GMTToLocal() {
  QuorDate local;
  if (Reinterpret(*this, Zone::UTC, Zone::LOCAL, local)) *this = local;
}

void QuorDate::LocalToGMT() {
  QuorDate utc;
  if (Reinterpret(*this, Zone::LOCAL, Zone::UTC, utc)) *this = utc;
}

// --- Text forms ----------------------------------------------------------

void QuorDate::ShortDate(QuorString &out) const {
  AssertValidForText(*this);
  out.Format("%d-%02d-%02d", year, month, day);
}

void QuorDate::MedDate(QuorString &out) const {
  AssertValidForText(*this);
  const char *name = Quor::GetMonthName(month);
  out.Format("%c%c%c %d, %d", name[0], name[1], name[2], day, year);
}

void QuorDate::LongDate(QuorString &out) const {
  AssertValidForText(*this);
  out.Format("%s %d, %d", Quor::GetMonthName(month), day, year);
}

void QuorDate::Time(QuorString &out, bool twentyfour) const {
  if (twentyfour) {
    out.Format("%02d:%02d:%02d", hour, minute, second);
    return;
  }
  int clockHour = hour;
  const char *suffix = kHalfDaySuffixes[0];
  if (clockHour > 11) {
    suffix = kHalfDaySuffixes[1];
    clockHour -= 12;
  }
  if (clockHour == 0) clockHour = 12;
  out.Format("%d:%02d %s", clockHour, minute, suffix);
}

void QuorDate::DateTime(QuorString &out, bool twentyfour) const {
  ShortDate(out);
  QuorString timeText;
  Time(timeText, twentyfour);
  out.AppendFormat(" %S", &timeText);
}
