// quor_date_parse.cpp: QuorDate::Parse, the reader of the date texts that files
// and network headers carry. The text comes from outside: every position is
// checked against the text's length before it is read (a position past the end
// reads as 0), and numbers stop at the limits of an int instead of overflowing.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "quor.h"
#include "quor_date.h"

namespace {

const char *const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr size_t kNotFound = SIZE_MAX;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The white space that atoi skips.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A read-only view of the text in which every position at or past the end
// reads as 0, so the fixed offsets of the date forms never reach outside it.
class DateText {
 public:
  explicit DateText(const char *text) : text(text ? text : ""), length(strlen(this->text)) {}

  size_t Length() const { return length; }
  char At(size_t pos) const { return pos < length ? text[pos] : 0; }

  size_t Find(char c, size_t from) const {
    for (size_t pos = from; pos < length; pos++) {
      if (text[pos] == c) return pos;
    }
    return kNotFound;
  }
  size_t FindBlank(size_t from) const {
    for (size_t pos = from; pos < length; pos++) {
      if (IsBlank(text[pos])) return pos;
    }
    return kNotFound;
  }
  size_t SkipBlanks(size_t pos) const {
    while (IsBlank(At(pos))) pos++;
    return pos;
  }
  bool Contains(const char *part, size_t from) const {
    return from < length && strstr(text + from, part) != nullptr;
  }
  // True when the whole word stands at pos, in any case.
  bool StartsWithNoCase(size_t pos, const char *word) const {
    const size_t wordLength = strlen(word);
    return pos <= length && length - pos >= wordLength &&
           Quor::CompareNoCase(text + pos, word, unsigned(wordLength)) == 0;
  }

  // Reads a number the way atoi does (leading white space, an optional sign,
  // digits), held at the limits of an int. *end receives the position after
  // the last digit read.
  int Number(size_t pos, size_t *end = nullptr) const {
    while (IsSpace(At(pos))) pos++;
    bool negative = false;
    if (At(pos) == '-' || At(pos) == '+') negative = At(pos++) == '-';
    const int64_t limit = negative ? -int64_t(INT_MIN) : INT_MAX;
    int64_t value = 0;
    for (; IsDigit(At(pos)); pos++) {
      value = value * 10 + (At(pos) - '0');
      if (value > limit) value = limit;
    }
    if (end) *end = pos;
    return int(negative ? -value : value);
  }

 private:
  const char *text;
  size_t length;
};

// "Mon, 05 Jan 2009 13:05:09 GMT", "Monday, 05-Jan-09 13:05:09",
// "Mon, 05 January 2009 13:05:09": the part after the first comma.
bool ParseHeaderForm(const DateText &text, size_t comma, QuorDate &date) {
  size_t pos = text.SkipBlanks(comma + 1);
  if (!IsDigit(text.At(pos))) return false;
  const int day = text.Number(pos, &pos);
  if (text.At(pos) != '-' && !IsBlank(text.At(pos))) return false;
  pos = text.SkipBlanks(pos + 1);

  int month = 0;
  // A separator three characters on means an abbreviation ("Jan "), otherwise
  // the full name followed by one separator.
  const char afterAbbreviation = text.At(pos + 3);
  if (afterAbbreviation == '-' || IsBlank(afterAbbreviation)) {
    for (int i = 0; i < 12 && !month; i++) {
      if (text.StartsWithNoCase(pos, kMonthAbbreviations[i])) month = i + 1;
    }
    pos += 4;
  } else {
    for (int i = 0; i < 12 && !month; i++) {
      const char *name = Quor::GetMonthName(i + 1);
      if (text.StartsWithNoCase(pos, name)) {
        month = i + 1;
        pos += strlen(name) + 1;
      }
    }
  }
  if (!month) return false;

  size_t yearEnd;
  int year = text.Number(pos, &yearEnd);
  // Two-digit years: 00-49 are this century, 50-99 the last.
  if (year < 50) {
    year += 2000;
  } else if (year < 100) {
    year += 1900;
  }

  const size_t blank = text.FindBlank(yearEnd);
  if (blank == kNotFound) return false;
  const size_t clock = text.SkipBlanks(blank);
  if (text.At(clock + 2) != ':' || text.At(clock + 5) != ':') return false;

  date.day = day;
  date.month = month;
  date.year = year;
  date.hour = text.Number(clock);
  date.minute = text.Number(clock + 3);
  date.second = text.Number(clock + 6);
  if (text.Contains("GMT", clock)) date.GMTToLocal();
  return true;
}

// "2009-01-05", "2009-01-05T13:05:09", "2009-01-05 13:05:09".
bool ParseNumericForm(const DateText &text, QuorDate &date) {
  size_t separator = text.Find('-', 0);
  if (separator == kNotFound) separator = text.FindBlank(0);
  if (separator == kNotFound) return false;

  date.year = text.Number(0);
  date.month = text.Number(separator + 1);
  date.day = text.Number(separator + 4);
  date.hour = date.minute = date.second = 0;

  const size_t timeStart = separator + 7;
  const char mark = text.At(separator + 6);
  if (mark == 'T' || (IsBlank(mark) && text.Find(':', timeStart) != kNotFound)) {
    date.hour = text.Number(timeStart);
    size_t colon = text.Find(':', timeStart);
    if (colon != kNotFound) {
      date.minute = text.Number(colon + 1);
      colon = text.Find(':', colon + 1);
      if (colon != kNotFound) date.second = text.Number(colon + 1);
    }
  }
  return true;
}

}  // namespace

bool QuorDate::Parse(const char *text) {
  const DateText input(text);
  QuorDate parsed;
  const size_t comma = input.Find(',', 0);
  bool accepted;
  if (comma != kNotFound) {
    accepted = ParseHeaderForm(input, comma, parsed);
  } else {
    accepted = input.Length() >= 10 && ParseNumericForm(input, parsed);
  }
  if (!accepted) {
    SetToday();
    return false;
  }
  *this = parsed;
  return true;
}
