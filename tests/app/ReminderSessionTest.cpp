#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// The phone's clock on a Friday morning in Paris, long before the test runs, so the reminder's
// fire time (24 hours on, as content/reminders.json says) has passed by the real clock too.
constexpr const char* kFriday = "2021-01-08T09:30:00+01:00";
constexpr const char* kFridayText = "Friday night ops: clear the compound before the weekend.";

json Reminders(ConsoleSession& s) { return s.Ask({{"op", "notifications"}})["notifications"]; }

// `redmarch` run to its end with these arguments; its stdout.
std::string RunToItsEnd(std::vector<std::string> args) {
  Child child(std::move(args));
  child.CloseInput();
  std::string out = child.RestOfStdout();
  EXPECT_EQ(child.Wait(), 0) << out;
  return out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class ReminderSession : public ::testing::Test {
 protected:
  // No desktop notification service, on any machine: delivery is recorded only.
  ReminderSession() { ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); }

  // A start of the game in the shared data folder, with the clock at `now`, to its first frame.
  std::unique_ptr<ConsoleSession> StartAt(const char* now) {
    auto s = std::make_unique<ConsoleSession>(std::vector<std::string>{}, data.path());
    s->Ask({{"op", "device"}, {"now", now}});
    s->Ask({{"op", "step"}});
    return s;
  }
  TempFolder data;
};

TEST_F(ReminderSession, AFridayStartListsTheFridayReminderASecondStartFindsItAndItIsDeliveredOnce) {
  {
    auto s = StartAt(kFriday);
    const json list = Reminders(*s);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["text"], kFridayText);
    EXPECT_EQ(list[0]["title"], "Redmarch");
    EXPECT_EQ(list[0]["channel"], "Noti");
    EXPECT_EQ(list[0]["fireTime"], "2021-01-09T09:30:00+01:00");
    EXPECT_EQ(list[0]["state"], "pending");
    EXPECT_TRUE(s->Logged(".....Notification_Now....."));
    s->Ask({{"op", "quit"}});
  }
  auto s = StartAt("2021-01-08T20:00:00+01:00");
  EXPECT_TRUE(s->Logged("Name of Day = Friday"));
  EXPECT_TRUE(s->Logged(".....Notification_Already....."));
  EXPECT_EQ(Reminders(*s).size(), 1u) << "nothing more scheduled";
  s->Wait(1.5);
  EXPECT_EQ(Reminders(*s)[0]["state"], "pending") << "not before its time";

  // Past its fire time: the running game delivers it, once.
  s->Ask({{"op", "device"}, {"now", "2021-01-09T09:30:01+01:00"}});
  s->Wait(0.1);
  json list = Reminders(*s);
  EXPECT_EQ(list[0]["state"], "delivered");
  EXPECT_EQ(list[0]["deliveredBy"], "game");
  EXPECT_EQ(list[0]["deliveredHow"], "recorded (no desktop notification service)");
  s->Ask({{"op", "device"}, {"now", "2021-01-10T12:00:00+01:00"}});
  s->Wait(1.5);
  s->Ask({{"op", "quit"}});
  s.reset();
  EXPECT_EQ(Count(RunToItsEnd({"--deliver-due-reminders", "--data-dir", data.path().string()}), "delivered 0 reminders"), 1)
      << "the timer finds nothing left";
  const std::string log = RunToItsEnd({"--notifications", "--data-dir", data.path().string()});
  EXPECT_EQ(Count(log, "delivered"), 1) << log;
  EXPECT_EQ(Count(log, kFridayText), 1) << log;
}

// Killed straight after the reminder was scheduled, the game never delivers it; the timer's run
// does, once, and a second run finds nothing.
TEST_F(ReminderSession, AReminderScheduledBeforeAKillIsDeliveredOnceByTheTimer) {
  auto s = StartAt(kFriday);
  ASSERT_EQ(Reminders(*s).size(), 1u);
  s->game.Kill();
  s.reset();
  const std::string first = RunToItsEnd({"--deliver-due-reminders", "--data-dir", data.path().string()});
  EXPECT_EQ(Count(first, "delivered 1 reminder"), 1) << first;
  EXPECT_EQ(Count(first, kFridayText), 1) << first;
  const std::string second = RunToItsEnd({"--deliver-due-reminders", "--data-dir", data.path().string()});
  EXPECT_EQ(Count(second, "delivered 0 reminders"), 1) << second;
  const std::string list = RunToItsEnd({"--notifications", "--data-dir", data.path().string()});
  EXPECT_EQ(Count(list, "delivered 2021-01-09T09:30:00+01:00"), 1) << list;
  EXPECT_EQ(Count(list, "by the timer"), 1) << list;
}

}  // namespace
