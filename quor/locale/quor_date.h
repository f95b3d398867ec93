// quor_date.h: QuorDate, the framework's local calendar date and time of day.
// Arithmetic goes through the C library's local-time calendar of the process's
// time zone; Parse reads the date texts that files and network headers carry;
// the text forms are fixed English ones. The name tables, the duration
// formatter and the time-zone offset are static members of Quor (quor.h).
#pragma once

class QuorString;

// A plain value of six ints, freely copied; a new date has every field 0.
// Fields may hold any value: the calendar functions normalise out-of-range
// ones (day 32 of January is the 1st of February) when they convert.
class QuorDate {
 public:
  int day = 0;     // 1..31
  int month = 0;   // 1..12
  int year = 0;    // the full year, such as 2009
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  void Clear();
  // The local date and time now.
  void SetToday();
  // The time fields are unchanged.
  void SetDate(int newDay, int newMonth, int newYear);
  // The local date and time of the stamp of the data source of that name (an
  // entry of a registered archive or a disk file). False, with the fields
  // unchanged, when the source reports no stamp.
  bool SetFileTime(const char *name);

  // Reads "Mon, 05 Jan 2009 13:05:09" (with an optional " GMT", then converted
  // to local time), "Monday, 05-Jan-09 13:05:09", "..., 05 January 2009 ...",
  // "2009-01-05", "2009-01-05T13:05:09" or "2009-01-05 13:05:09". On any other
  // text the value becomes the present moment and the result is false.
  bool Parse(const char *text);
  // Parse, and fatal when the text is rejected.
  void SetDateString(const char *text);

  // 0 = Sunday .. 6 = Saturday, of the date fields; -1 when the calendar
  // cannot hold the date.
  int GetDayOfWeek() const;
  // Moves the whole value through the local calendar, so a change to or from
  // summer time is honoured; unchanged when the result cannot be held.
  void AddSeconds(int seconds);
  // Moves the date by whole days; the time fields are unchanged. Fatal when the
  // calendar cannot hold the date or the result.
  void AddDays(int days);
  // other - this, in elapsed time. The larger units truncate toward zero;
  // results beyond the range of an int are held at its limits; 0 when either
  // date cannot be held by the calendar.
  int GetDiffSeconds(const QuorDate &other) const;
  int GetDiffMinutes(const QuorDate &other) const;
  int GetDiffHours(const QuorDate &other) const;
  int GetDiffDays(const QuorDate &other) const;
  // Reads the value as a time in UTC and gives it in local time, or the
  // reverse, with the offset in force at that date; unchanged when the result
  // cannot be held.
  void GMTToLocal();
  void LocalToGMT();

  // Text forms; each replaces the contents of out. The date forms are fatal
  // for a date whose day or month is 0.
  void ShortDate(QuorString &out) const;  // "2009-01-05"
  void MedDate(QuorString &out) const;    // "Jan 5, 2009"
  void LongDate(QuorString &out) const;   // "January 5, 2009"
  // "13:05:09", or on the 12-hour clock "1:05 pm" (midnight is "12:00 am").
  void Time(QuorString &out, bool twentyfour) const;
  // ShortDate, a blank, Time.
  void DateTime(QuorString &out, bool twentyfour) const;
};
