#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"
#include "engine/core/FieldTable.h"
#include "mission/MissionFields.h"

using nlohmann::json;

namespace {

bool Fits(FieldKind kind, const json& v) {
  switch (kind) {
    case FieldKind::Bool: return v.is_boolean();
    case FieldKind::Int:
    case FieldKind::Count: return v.is_number_integer();
    case FieldKind::Float: return v.is_number();
    case FieldKind::String:
    case FieldKind::Enum: return v.is_string();
    case FieldKind::Object: return v.is_string() || v.is_null();
  }
  return false;
}

// The mission components' field tables walked through the console on live missions: every name
// is asked at every stage, and answers either with its kind of value or, for an instance field,
// with the sentence that its component has no live instance or several. By the end every name
// has answered with a value once.
class MissionFieldsSession : public ::testing::Test, public ConsoleSession {
 protected:
  MissionFieldsSession() : ConsoleSession({"--show-frame-time"}) {}

  json Raw(const json& request) {
    game.Send(request.dump());
    return json::parse(game.ReadLine());
  }
  // Straight into another level, the way the restart button reloads the mission scene.
  void Into(int mode, int level) {
    Ask({{"op", "prefs.set"}, {"key", "Mode"}, {"int", mode}});
    Ask({{"op", "state.set"}, {"name", "GlobalScripts.CurrLevelIndex"}, {"value", level}});
    Ask({{"op", "call"}, {"component", "GameDialogs"}, {"method", "OnTapRestart"}});
    EXPECT_EQ(Wait(1)["scene"], "GamePlay");
    EXPECT_EQ(State("LevelManger.remainder"), level);
  }
  void Walk(const std::string& stage) {
    for (const FieldTable* table : MissionFieldTables())
      for (const FieldTable::Row& row : table->rows()) {
        const std::string name = table->type() + "." + row.name;
        const json a = Raw({{"op", "state.get"}, {"name", name}});
        if (a["ok"] == true && row.nullWhenNone && a["value"].is_null()) continue;  // the old names' none
        if (a["ok"] == true) {
          EXPECT_TRUE(Fits(row.kind, a["value"])) << stage << ": " << name << " -> " << a.dump();
          answered.insert(name);
          continue;
        }
        EXPECT_FALSE(row.isStatic) << stage << ": " << name << " -> " << a.dump();
        const std::regex refusal("(no|[0-9]+) live " + table->type() + ": " + name +
                                 " is read from the one live instance");
        EXPECT_TRUE(std::regex_match(a["error"].get<std::string>(), refusal)) << stage << ": " << a.dump();
      }
  }

  std::set<std::string> answered;
};

TEST_F(MissionFieldsSession, EveryFieldOfTheMissionsComponentsReadsByNameOnALiveMission) {
  ToTheFirstMission();
  Walk("menu to the first briefing");

  Into(4, 12);  // the parachute drop, a timed spawner and the frame-time overlay
  EXPECT_EQ(State("NPCSpawner1.NpcsToSpawn"), 3);
  Walk("mode 4 level 12");
  Click("PlayBtn");
  Click("PauseBtn");  // the pause panel's show and hide hooks
  Walk("paused");
  Click("ResumeButton");
  json target;
  const json listed = Ask({{"op", "mission.enemies"}});
  for (const json& e : listed["enemies"])
    if (e["ragdoll"] == true && target.is_null()) target = e;
  ASSERT_FALSE(target.is_null());
  Ask({{"op", "mission.kill"}, {"name", target["name"]}});
  Wait(1);  // the cash drops half a second after the kill
  Walk("cash on the ground");
  // Its spawner's reinforcements come for minutes; the objectives' own call brings the end sooner.
  Ask({{"op", "call"}, {"component", "ObjectiveHandler"}, {"method", "SuccessStatementOn"}});
  Ask({{"op", "step"}});
  ASSERT_TRUE(Shown("successStatement"));
  Walk("success statement");

  Into(3, 1);  // both kinds of dead animal
  Walk("mode 3 level 1");
  Into(4, 1);  // the jump
  Walk("mode 4 level 1");
  Into(4, 2);  // the climbing edge
  Walk("mode 4 level 2");
  Ask({{"op", "call"}, {"component", "GameDialogs"}, {"method", "OnTapMain"}});
  EXPECT_EQ(Wait(0.5)["scene"], "MainMenu");
  Click("TrainingButton");
  EXPECT_EQ(Wait(0.5)["scene"], "Training");
  Walk("training");

  for (const FieldTable* table : MissionFieldTables())
    for (const FieldTable::Row& row : table->rows()) {
      const std::string name = table->type() + "." + row.name;
      // Every enemy carries its own, so there are always several.
      if (table->type() == "MissionEnemy") continue;
      EXPECT_TRUE(answered.contains(name)) << name << " never answered with a value";
    }
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
