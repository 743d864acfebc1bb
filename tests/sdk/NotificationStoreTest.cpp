/*
 * Checks that reminders written to a folder survive reopening and are delivered once, when they
 * fall due. The tests open a store on a temporary folder, schedule entries and then deliver with a
 * moment and a deliverer's name of their own choosing, so no result depends on the real clock.
 * Delivery marks the entry in the store, and that mark keeps a later call, or another connection
 * to the same folder, from delivering it again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../app/TempFolder.h"
#include "sdk/notifications/DueReminders.h"
#include "sdk/notifications/NotificationStore.h"

namespace {

using notifications::NotificationStore;
using Clock = std::chrono::system_clock;

// A fixed moment: 20000 whole days after the clock's epoch, plus 12 hours.
const Clock::time_point kNoon = Clock::time_point(std::chrono::hours(24 * 20000 + 12));

// The braces fill the fields by position. The 60 is utcOffsetMinutes, which the reopening test
// reads back.
notifications::Notification Reminder(const std::string& text, Clock::time_point at) {
  return {"Redmarch", text, at, 60, "icon", "icon"};
}

std::vector<std::string> Texts(const std::vector<NotificationStore::Entry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.notification.text);
  return out;
}

// A session bus unset: what falls due is only logged and recorded, as on a build machine.
class NotificationStoreTest : public ::testing::Test {
 protected:
  // This changes the whole process and is not undone, so the variable stays unset for tests that
  // run later in the same binary.
  NotificationStoreTest() { ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
  TempFolder data;
};

// The inner block ends the first store before the second is opened, so everything checked
// afterwards was read back from the folder. Registering "Noti" twice leaves one channel with the
// later description.
TEST_F(NotificationStoreTest, WhatIsScheduledSurvivesReopeningTheFolder) {
  {
    auto store = NotificationStore::Open(data.path());
    store->RegisterChannel({"Noti", "playreminder", 4, "Reminds"});
    EXPECT_EQ(store->Schedule(Reminder("fri", kNoon), "Noti"), 1);
    store->RegisterChannel({"Noti", "playreminder", 4, "Reminds again"});  // the same channel, again
  }
  auto store = NotificationStore::Open(data.path());
  ASSERT_EQ(store->Channels().size(), 1u);
  EXPECT_EQ(store->Channels()[0].description, "Reminds again");
  const auto all = store->List();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].channel, "Noti");
  EXPECT_EQ(all[0].notification.fireTime, kNoon);
  EXPECT_EQ(all[0].notification.utcOffsetMinutes, 60);
  EXPECT_EQ(all[0].notification.smallIcon, "icon");
  EXPECT_FALSE(all[0].deliveredAt.has_value());
}

// A reminder is due from its exact fire time on: one second before noon yields nothing, noon
// yields "now", and two hours later yields "later", which was set for one o'clock.
TEST_F(NotificationStoreTest, OnlyWhatHasFallenDueIsDeliveredAndEachOnce) {
  auto store = NotificationStore::Open(data.path());
  store->Schedule(Reminder("later", kNoon + std::chrono::hours(1)), "Noti");
  store->Schedule(Reminder("now", kNoon), "Noti");
  EXPECT_TRUE(notifications::DeliverDueReminders(*store, kNoon - std::chrono::seconds(1), "game").empty());
  const auto first = notifications::DeliverDueReminders(*store, kNoon, "game");
  EXPECT_EQ(Texts(first), std::vector<std::string>{"now"});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].deliveredHow, "recorded (no desktop notification service)");
  EXPECT_TRUE(notifications::DeliverDueReminders(*store, kNoon, "game").empty()) << "not twice";
  EXPECT_EQ(Texts(notifications::DeliverDueReminders(*store, kNoon + std::chrono::hours(2), "timer")),
            std::vector<std::string>{"later"});
  const auto all = store->List();
  ASSERT_EQ(all.size(), 2u);
  // Entry 0 is "later", scheduled first but due second, so the list does not follow the fire
  // times.
  EXPECT_EQ(all[0].deliveredBy, "timer");
  EXPECT_EQ(all[1].deliveredBy, "game");
  // The recorded time is the moment passed in, not the time at which the test ran.
  EXPECT_EQ(all[1].deliveredAt, kNoon);
}

// The game and a timer's run at the same moment: two connections to one file, each claiming as
// fast as it can. Every reminder is delivered by exactly one of them.
TEST_F(NotificationStoreTest, TwoDeliverersAtOnceDeliverEachReminderOnce) {
  {
    auto store = NotificationStore::Open(data.path());
    for (int i = 0; i < 200; ++i) store->Schedule(Reminder(std::to_string(i), kNoon), "Noti");
  }
  // Each thread fills a list of its own, so they need no lock, and the lists are read only after
  // both joins.
  std::vector<NotificationStore::Entry> byGame, byTimer;
  auto deliver = [&](std::vector<NotificationStore::Entry>& into, const char* by) {
    auto store = NotificationStore::Open(data.path());
    // Rounds after the first ask again for reminders already claimed, which gives a double
    // delivery more chances to show up.
    for (int round = 0; round < 5; ++round)
      for (auto& e : store->DeliverDue(kNoon, by, nullptr)) into.push_back(std::move(e));
  };
  std::thread game(deliver, std::ref(byGame), "game");
  std::thread timer(deliver, std::ref(byTimer), "timer");
  game.join();
  timer.join();
  EXPECT_EQ(byGame.size() + byTimer.size(), 200u);
  auto store = NotificationStore::Open(data.path());
  // The total alone could hide one reminder delivered twice and another missed. With all 200
  // marked as well, each was delivered exactly once.
  for (const auto& e : store->List()) EXPECT_TRUE(e.deliveredAt.has_value()) << e.id;
}

TEST_F(NotificationStoreTest, AFolderThatCannotBeUsedIsAStartupError) {
  // A plain file stands where the folder should be, so the store cannot keep anything under that
  // path.
  const auto file = data.path() / "not-a-folder";
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
  EXPECT_THROW(NotificationStore::Open(file), notifications::StoreError);
}

}  // namespace
