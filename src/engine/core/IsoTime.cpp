/*
 * Converts between ISO 8601 text, calendar fields and system_clock instants, using its own
 * calendar arithmetic. Parse moves one cursor through the text with small readers that advance it
 * only on success, then checks the fields' ranges once the whole text is consumed. ToUtc and
 * UtcCivil go through a count of days since 1970-01-01, and both formatters build on UtcCivil. The
 * functions share no state, and a text without a zone leaves the offset empty for the caller to
 * settle.
 */
#include "engine/core/IsoTime.h"

#include <cmath>
#include <cstdio>

namespace IsoTime {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back (H. Hinnant's algorithms).
long long DaysFromCivil(int y, int m, int d) {
  // Counting years from March puts the leap day last, so month lengths before it never shift.
  // 1970-01-01 becomes year 1969, day 306, and the result is 0.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is lowered first to get the floor: year -1
  // falls in era -1 with yoe 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

Civil CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  Civil c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a March-based year, so they belong to the next calendar year.
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
  return c;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at `at`.
bool Digits(std::string_view text, std::size_t& at, int digits, int& out) {
  // A failed read leaves `at` where it was, though `out` may already hold a partial number.
  if (at + digits > text.size()) return false;
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += digits;
  return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<Parsed> Parse(std::string_view text) {
  Parsed p;
  Civil& c = p.civil;
  std::size_t at = 0;
  if (!Digits(text, at, 4, c.year) || !Expect(text, at, '-') || !Digits(text, at, 2, c.month) ||
      !Expect(text, at, '-') || !Digits(text, at, 2, c.day))
    return std::nullopt;
  if (at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
  ++at;
  if (!Digits(text, at, 2, c.hour) || !Expect(text, at, ':') || !Digits(text, at, 2, c.minute)) return std::nullopt;
  if (at < text.size() && text[at] == ':') {
    ++at;
    int whole = 0;
    if (!Digits(text, at, 2, whole)) return std::nullopt;
    c.second = whole;
    if (at < text.size() && text[at] == '.') {
      ++at;
      double scale = 0.1;
      const std::size_t first = at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Each digit weighs a tenth of the one before, for a fraction of any length: ".250" adds
        // 0.2, 0.05 and 0.
        c.second += (text[at] - '0') * scale;
        scale /= 10;
        ++at;
      }
      if (at == first) return std::nullopt;
    }
  }
  if (at < text.size()) {
    if (text[at] == 'Z' && at + 1 == text.size()) {
      p.offsetMinutes = 0;
      ++at;
    } else if (text[at] == '+' || text[at] == '-') {
      const int sign = text[at] == '-' ? -1 : 1;
      ++at;
      int hours = 0, minutes = 0;
      if (!Digits(text, at, 2, hours) || !Expect(text, at, ':') || !Digits(text, at, 2, minutes) || hours > 23 ||
          minutes > 59)
        return std::nullopt;
      // The sign covers hours and minutes together, so "-05:30" gives -330.
      p.offsetMinutes = sign * (hours * 60 + minutes);
    }
  }
  if (at != text.size()) return std::nullopt;
  // The month must be tested before DaysIn, which uses it as an array index.
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysIn(c.year, c.month) || c.hour > 23 || c.minute > 59 ||
      c.second >= 60)
    return std::nullopt;
  return p;
}

std::chrono::system_clock::time_point ToUtc(const Civil& c, int offsetMinutes) {
  using namespace std::chrono;
  // Subtracting the offset turns zone time into UTC: 09:30 at +120 minutes is 07:30.
  const long long seconds = DaysFromCivil(c.year, c.month, c.day) * 86400LL + c.hour * 3600LL + c.minute * 60LL -
                            offsetMinutes * 60LL;
  const auto whole = system_clock::time_point(duration_cast<system_clock::duration>(std::chrono::seconds(seconds)));
  return whole + duration_cast<system_clock::duration>(duration<double>(c.second));
}

Civil UtcCivil(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const long long micros = duration_cast<microseconds>(t.time_since_epoch()).count();
  long long days = micros / 86400000000LL;
  long long rest = micros % 86400000000LL;
  // Before 1970 the remainder is negative, so a day is borrowed: -1 microsecond becomes day -1 at
  // 23:59:59.999999.
  if (rest < 0) {
    rest += 86400000000LL;
    --days;
  }
  Civil c = CivilFromDays(days);
  c.hour = static_cast<int>(rest / 3600000000LL);
  c.minute = static_cast<int>(rest / 60000000LL % 60);
  c.second = static_cast<double>(rest % 60000000LL) / 1e6;
  return c;
}

std::string FormatUtc(std::chrono::system_clock::time_point t) {
  const Civil c = UtcCivil(t);
  char text[32];
  // Seconds are floored, since rounding 59.9 would print 60.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                static_cast<int>(std::floor(c.second)));
  return text;
}

std::string FormatInZone(std::chrono::system_clock::time_point t, int offsetMinutes) {
  std::string text = FormatUtc(t + std::chrono::minutes(offsetMinutes));
  text.pop_back();  // the 'Z'
  const int east = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char zone[16];
  // The sign comes from the original offset because the hours can be zero: -30 prints as "-00:30".
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', east / 60 % 100, east % 60);
  return text + zone;
}

}  // namespace IsoTime
