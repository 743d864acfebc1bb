/*
 * Picks the reminder text for the local weekday and hands one notification to the platform
 * service. Awake works out the weekday name and must run before Start, which turns that name into
 * a number, compares it with the stored one and calls ScheduleFor only when they differ. The
 * number ties these steps together: it is the stored value and, less one, the index of the text.
 */
#include "engagement/NotificationManager.h"

#include <array>
#include <chrono>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/StoredKeys.h"
#include "sdk/Device.h"
#include "sdk/notifications/LocalNotifications.h"

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

const notifications::Channel kChannel{"Noti", "playreminder", 4, "Reminds the player to play this game after time"};

std::string Today() {
  using namespace std::chrono;
  // The calendar weekday is built from whole days, so the time of day is floored away first.
  const weekday day{floor<days>(Device::localNow())};
  // ISO encoding runs from Monday 1 to Sunday 7, so Wednesday, 3, reads index 2.
  return kWeekdays[day.iso_encoding() - 1];
}

}  // namespace

// The match is exact and case-sensitive. "Sunday" sits at index 6 and gives 7, so 0 stays free to
// mean no match.
int NotificationManager::WeekdayNumber(const std::string& name) {
  for (std::size_t i = 0; i < kWeekdays.size(); ++i)
    if (name == kWeekdays[i]) return static_cast<int>(i) + 1;
  return 0;
}

void NotificationManager::Awake() {
  Notification = false;
  toDay = Today();
  Logging::Log("Name of Day = " + toDay);
}

void NotificationManager::Start() {
  if (toDay.empty()) return;
  const int weekday = WeekdayNumber(toDay);
  if (weekday == 0) return;
  if (PlayerPrefs::GetInt(StoredKeys::DyRd) == weekday) {
    Notification = true;
    Logging::Log(".....Notification_Already.....");
    return;
  }
  // Stored before scheduling, so the early return in ScheduleFor still leaves the day marked as
  // handled.
  PlayerPrefs::SetInt(StoredKeys::DyRd, weekday);
  ScheduleFor(weekday);
}

void NotificationManager::ScheduleFor(int weekday) {
  Notification = true;
  notifications::Notification n;
  n.title = Tit;
  const auto index = static_cast<std::size_t>(weekday - 1);
  // A list shorter than the weekday number gives an empty text instead of a read past the end:
  // with five texts, Saturday's index 5 fails the test.
  n.text = index < day_SmS.size() ? day_SmS[index] : std::string();
  // Without a unit there is no fire time, and a reminder with none is not handed on as though it
  // had one (it would show at once, or at the epoch): the day counts as handled, nothing is shown.
  if (!Min && !Hou) {
    Logging::Log(".....Notification_NoTime..... neither minutes nor hours is set, so no reminder is scheduled");
    return;
  }
  // Hours win when both flags are set: a `tiMe` of 1.5 gives 5400 seconds in hours, 90 in minutes.
  const double seconds = tiMe * (Hou ? 3600.0 : 60.0);
  // Rounded to the nearest whole second and added to UTC; the local offset travels separately in
  // the next field.
  n.fireTime = Device::utcNow() + std::chrono::seconds(static_cast<long long>(std::llround(seconds)));
  n.utcOffsetMinutes = Device::utcOffsetMinutes();
  n.smallIcon = n.largeIcon = my_Icon;
  if (notifications::Service* service = notifications::Current()) {
    service->Schedule(n, kChannel.id);
    service->RegisterChannel(kChannel);
  }
  Logging::Log(".....Notification_Now.....");
}

const FieldTable& NotificationManager::Fields() {
  using C = NotificationManager;
  static const FieldsOf<C> table = FieldsOf<C>()
                                       .Field("Notification", &C::Notification)
                                       .Field("toDay", &C::toDay)
                                       .Field("Tit", &C::Tit)
                                       .Field("tiMe", &C::tiMe)
                                       .Field("Min", &C::Min)
                                       .Field("Hou", &C::Hou)
                                       .Field("day_SmS", &C::day_SmS)
                                       .Field("my_Icon", &C::my_Icon);
  return table;
}
