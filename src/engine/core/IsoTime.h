#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Times written as ISO 8601 text, for tools that set a clock: "2027-01-04T09:30:00Z",
// "2027-01-04T09:30:00.250+02:00", "2027-01-04 09:30" (seconds optional, 'T' or one blank).
namespace IsoTime {

// A calendar date and time of day with no zone attached.
struct Civil {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;
};

struct Parsed {
  Civil civil;
  // Minutes east of UTC when the text names its zone ("Z", "+02:00"); none for a local time.
  std::optional<int> offsetMinutes;
};

// None for text that is not such a time, or names a day, hour or minute that does not exist.
std::optional<Parsed> Parse(std::string_view text);

// The instant a civil time stands for in UTC, shifted back by `offsetMinutes`.
std::chrono::system_clock::time_point ToUtc(const Civil& civil, int offsetMinutes = 0);
// The UTC civil time of an instant, and its text "YYYY-MM-DDTHH:MM:SSZ".
Civil UtcCivil(std::chrono::system_clock::time_point t);
std::string FormatUtc(std::chrono::system_clock::time_point t);
// An instant as the wall clock of the zone `offsetMinutes` east of UTC reads it, with that zone:
// "YYYY-MM-DDTHH:MM:SS+HH:MM".
std::string FormatInZone(std::chrono::system_clock::time_point t, int offsetMinutes);

}  // namespace IsoTime
