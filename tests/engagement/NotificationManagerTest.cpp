/*
 * Starts the game on chosen local days and checks which reminder the manager hands to the
 * notification service. A test picks a clock reading with LocalMonday; StartAt sets the device
 * clock and zone from it, builds a fresh engine with one manager and runs one frame. What came of
 * it is read from the recording service, the preference store and the log. Store and service live
 * as long as the fixture, so several StartAt calls in one test act as restarts of one phone, and a
 * loop that wants a first start clears both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engagement/NotificationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/IsoTime.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/StoredKeys.h"
#include "sdk/Device.h"
#include "sdk/notifications/LocalNotifications.h"

namespace {

using Clock = std::chrono::system_clock;

// What the phone's service was asked, in order.
struct RecordingService : notifications::Service {
  // Holds copies of both arguments, so a test can still read them after the engine that asked is
  // gone.
  struct Scheduled {
    notifications::Notification n;
    std::string channel;
  };
  std::vector<Scheduled> scheduled;
  std::vector<notifications::Channel> channels;
  std::vector<std::string> calls;
  void RegisterChannel(const notifications::Channel& c) override {
    channels.push_back(c);
    calls.push_back("RegisterChannel");
  }
  // The id handed back is the count so far: 1 for the first reminder, 2 for the second, and 1
  // again once the recorder is emptied.
  long long Schedule(const notifications::Notification& n, const std::string& channel) override {
    scheduled.push_back({n, channel});
    calls.push_back("Schedule");
    return static_cast<long long>(scheduled.size());
  }
};

// 2027-01-04 is a Monday; the clock stands still at `time` on the day `day` days after it.
Clock::time_point LocalMonday(int day, const char* time = "09:30:00") {
  // `time` needs the full HH:MM:SS form, since the parsed result is used unchecked. The local
  // reading is converted as though it were UTC; StartAt takes the zone's offset off afterwards.
  // LocalMonday(5) is thus Saturday the 9th at 09:30, zone not yet applied.
  const auto parsed = IsoTime::Parse(std::string("2027-01-04T") + time);
  return IsoTime::ToUtc(parsed->civil) + std::chrono::days(day);
}

// Monday first, so the index is the `day` given to LocalMonday, one less than the weekday number
// kept in the preferences.
const std::vector<std::string> kTexts = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// One start of the game: a scene with the manager as the content sets it, run to its first frame.
class Reminders : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the store and the service already exist when
  // their addresses are handed out.
  Reminders() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    notifications::Use(&service);
  }
  // Both globals are let go before the members die, so neither is left pointing at a destroyed
  // store or service. The engine member is destroyed after this body, hence with nothing
  // installed.
  ~Reminders() override {
    notifications::Use(nullptr);
    PlayerPrefs::Use(nullptr);
  }

  // Starts the game on the local time `local` in a zone `offset` minutes east of UTC.
  NotificationManager& StartAt(Clock::time_point local, int offset = 60) {
    Device::SetUtcOffsetMinutes(offset);
    const Clock::time_point utc = local - std::chrono::minutes(offset);
    // `utc` is captured by value because the clock is still asked after this call has returned.
    Device::SetUtcClock([utc] { return utc; });
    // Marked before the engine exists, so Logged() starts at this start's first line and leaves
    // out earlier starts.
    lines = Logging::LineCount();
    // On a restart the new engine is constructed first, and only then is the previous one
    // destroyed by the assignment.
    engine = std::make_unique<Engine>();
    engine->AddScene("Start", [this](Scene& s) {
      manager = s.CreateRoot("NotificationManager")->AddComponent<NotificationManager>();
      manager->Tit = "Redmarch";
      manager->tiMe = tiMe;
      manager->Min = Min;
      manager->Hou = Hou;
      manager->day_SmS = kTexts;
      manager->my_Icon = "icon";
    });
    engine->Boot();
    engine->Step(1.0 / 60);
    return *manager;
  }
  std::vector<std::string> Logged() { return Logging::Lines(lines, &lines); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  RecordingService service;
  std::unique_ptr<Engine> engine;
  NotificationManager* manager = nullptr;
  // Copied into the manager while the scene is built, so a test must change these before it calls
  // StartAt.
  float tiMe = 30;
  bool Min = true, Hou = false;
  std::size_t lines = 0;
};

TEST_F(Reminders, AFirstStartOnEachWeekdaySchedulesThatDaysText) {
  const char* const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(names[day]);
    // Emptied in place: the address given to notifications::Use stays the same, so it need not be
    // installed again.
    service = {};
    store->DeleteAll();  // "DyRd" absent: reads 0
    const NotificationManager& m = StartAt(LocalMonday(day));
    EXPECT_EQ(m.toDay, names[day]);
    EXPECT_TRUE(m.Notification);
    // Stored as 1 for Monday to 7 for Sunday, which keeps the 0 of an absent key apart from every
    // weekday.
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::DyRd), day + 1);
    ASSERT_EQ(service.scheduled.size(), 1u);
    const notifications::Notification& n = service.scheduled[0].n;
    EXPECT_EQ(n.title, "Redmarch");
    EXPECT_EQ(n.text, kTexts[static_cast<std::size_t>(day)]);
    EXPECT_EQ(n.smallIcon, "icon");
    EXPECT_EQ(n.largeIcon, "icon");
    EXPECT_EQ(service.scheduled[0].channel, "Noti");
    EXPECT_EQ(service.calls, (std::vector<std::string>{"Schedule", "RegisterChannel"}));
    ASSERT_EQ(service.channels.size(), 1u);
    EXPECT_EQ(service.channels[0].name, "playreminder");
    EXPECT_EQ(service.channels[0].importance, 4);
    EXPECT_EQ(service.channels[0].description, "Reminds the player to play this game after time");
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Name of Day = " + std::string(names[day]),
                                                  ".....Notification_Now....."}));
  }
}

// Late on a Sunday in UTC is already Monday in Tokyo: the weekday is the phone's local one.
TEST_F(Reminders, TheWeekdayIsTheLocalOne) {
  // Half past midnight at UTC+9 is 15:30 on Sunday in UTC; 23:30 at UTC-5 is 04:30 on Tuesday. A
  // weekday taken from UTC would fail on one side or the other.
  EXPECT_EQ(StartAt(LocalMonday(0, "00:30:00"), 9 * 60).toDay, "Monday");
  EXPECT_EQ(StartAt(LocalMonday(0, "23:30:00"), -5 * 60).toDay, "Monday");
}

TEST_F(Reminders, OnlyTheFirstStartOfADaySchedulesAndTheNextDayDoesAgain) {
  StartAt(LocalMonday(4, "08:00:00"));  // a Friday
  StartAt(LocalMonday(4, "21:00:00"));
  EXPECT_TRUE(manager->Notification);
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Name of Day = Friday", ".....Notification_Already....."}));
  // The recorder was not emptied between the starts, so a count of 1 means the second added
  // nothing.
  EXPECT_EQ(service.scheduled.size(), 1u);
  StartAt(LocalMonday(5));
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::DyRd), 6);
  ASSERT_EQ(service.scheduled.size(), 2u);
  EXPECT_EQ(service.scheduled[1].n.text, "sat");
}

// Only the weekday is kept: a Wednesday a week after the last start, with none in between, finds
// its reminder "already" scheduled.
TEST_F(Reminders, AStartAWeekLaterOnTheSameWeekdaySchedulesNothing) {
  // Days 2 and 9 are the 6th and the 13th, both Wednesdays, so both come to the same stored
  // number, 3.
  StartAt(LocalMonday(2));
  StartAt(LocalMonday(9));
  EXPECT_EQ(Logged(), (std::vector<std::string>{"Name of Day = Wednesday", ".....Notification_Already....."}));
  EXPECT_EQ(service.scheduled.size(), 1u);
}

TEST_F(Reminders, MinutesOrHoursSetTheFireTimeAndHoursWin) {
  struct Case {
    const char* name;
    bool minutes, hours;
    std::chrono::minutes after;  // none: nothing handed to the service
  };
  const Case cases[] = {
      {"minutes", true, false, std::chrono::minutes(30)},
      {"hours", false, true, std::chrono::hours(30)},
      {"both", true, true, std::chrono::hours(30)},
      {"neither", false, false, std::chrono::minutes(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service = {};
    // All cases start on the same Friday; with the 5 of the case before still stored, the next
    // would count as already scheduled.
    store->DeleteAll();
    Min = c.minutes;
    Hou = c.hours;
    const Clock::time_point local = LocalMonday(4);
    StartAt(local);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::DyRd), 5) << "the day is handled";
    EXPECT_TRUE(manager->Notification);
    if (c.after.count() == 0) {
      EXPECT_TRUE(service.calls.empty()) << "a reminder with no fire time is not handed on";
      const std::vector<std::string> logged = Logged();
      ASSERT_EQ(logged.size(), 2u);
      // rfind from position 0 tests for a prefix only, so the rest of the line may change freely.
      EXPECT_EQ(logged[1].rfind(".....Notification_NoTime.....", 0), 0u) << logged[1];
      continue;
    }
    ASSERT_EQ(service.scheduled.size(), 1u);
    const notifications::Notification& n = service.scheduled[0].n;
    // 09:30 local at UTC+1 is 08:30 UTC, so 30 minutes gives 09:00 UTC the same day and 30 hours
    // gives 14:30 UTC on Saturday.
    EXPECT_EQ(n.fireTime, local - std::chrono::minutes(60) + c.after) << "an instant, now plus the delay";
    EXPECT_EQ(n.utcOffsetMinutes, 60);
  }
}

}  // namespace
