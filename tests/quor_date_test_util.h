// quor_date_test_util.h: helpers shared by the quor_date_*_test.cpp files.
//
// Every test sets the time zone it needs first, so the results do not depend on
// the machine. Quor::GetTimeZoneOffset measures the zone once per process; CTest
// runs each case in a process of its own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "quor_date.h"

// Rule strings rather than zone names, so that no time-zone database is needed.
constexpr const char *kZoneUTC = "UTC0";
// Central European time: +1, summer time +2 from the last Sunday of March 02:00
// to the last Sunday of October 03:00.
constexpr const char *kZoneCET = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char *kZoneJapan = "JST-9";

inline void UseZone(const char *zone) {
  setenv("TZ", zone, 1);
  tzset();
}

inline QuorDate MakeDate(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0) {
  QuorDate date;
  date.year = year;
  date.month = month;
  date.day = day;
  date.hour = hour;
  date.minute = minute;
  date.second = second;
  return date;
}

// All six fields as "year-mm-dd hh:mm:ss", whatever their values.
inline std::string Fields(const QuorDate &date) {
  char text[96];
  snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
           date.hour, date.minute, date.second);
  return text;
}
