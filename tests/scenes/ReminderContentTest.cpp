/*
 * Checks the reminder settings from both sides: the shipped reminders.json loads with usable
 * values, and a copy with one field spoiled yields exactly one issue naming file, line and field.
 * The spoiled copy goes from parsed JSON through the case's edit to text in memory and straight
 * into the content reader.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "MissionScene.h"
#include "engine/content/ContentFile.h"
#include "scenes/ReminderContent.h"

namespace {

TEST(ReminderContent, TheShippedFileGivesSevenTextsAndADelayInHours) {
  const ReminderSettings s = LoadReminderSettings(ContentDir());
  EXPECT_EQ(s.texts.size(), 7u);
  EXPECT_TRUE(s.hours);
  EXPECT_GT(s.delay, 0);
  EXPECT_FALSE(s.title.empty());
  EXPECT_FALSE(s.icon.empty());
}

// The shipped reminders.json with one mistake made in it, written out one field per line.
struct BadReminders {
  const char* name;
  std::function<void(nlohmann::ordered_json&)> spoil;
  const char* issue;
};
// GoogleTest finds this overload by argument-dependent lookup and shows a failing case by its
// name.
void PrintTo(const BadReminders& c, std::ostream* os) { *os << c.name; }

class ReminderFileTest : public ::testing::TestWithParam<BadReminders> {};

TEST_P(ReminderFileTest, MistakesNameFileLineAndField) {
  std::ifstream in(ContentDir() / "reminders.json");
  // The ordered kind keeps the fields in file order; sorted keys would land on other lines than
  // the cases expect.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
  GetParam().spoil(doc);
  const ContentFile file = ContentFile::Parse(doc.dump(2), "content/reminders.json");
  ASSERT_TRUE(file.Ok());
  ReadReminderSettings(file.Root());
  ASSERT_EQ(file.Issues().size(), 1u);
  EXPECT_EQ(file.Issues().front().ToString(), GetParam().issue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderFileTest,
    ::testing::Values(
        BadReminders{"SixTexts", [](auto& d) { d["texts"].erase(6); },
                     "content/reminders.json:8: texts: has 6 items, expected exactly 7"},
        BadReminders{"EightTexts", [](auto& d) { d["texts"].push_back("again"); },
                     "content/reminders.json:8: texts: has 8 items, expected exactly 7"},
        BadReminders{"NoUnit", [](auto& d) { d["hours"] = false; },
                     "content/reminders.json:6: hours: minutes or hours must be true: a reminder needs a unit for its delay"},
        BadReminders{"NoDelay", [](auto& d) { d["delay"] = 0; },
                     "content/reminders.json:4: delay: must be above 0"},
        BadReminders{"UnknownField", [](auto& d) { d["hour"] = true; },
                     "content/reminders.json:17: hour: is not a setting of the reminder"},
        BadReminders{"TextNotAString", [](auto& d) { d["texts"][2] = 3; },
                     "content/reminders.json:11: texts[2]: expected a string, found a number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
