#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"
#include "engine/core/FieldTable.h"
#include "frontend/FrontendFields.h"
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

// The components' field tables walked through the console on the live game: every name of the
// front end and the mission is asked at every stage, and answers either with its kind of value or,
// for an instance field, with the sentence that its component has no live instance or several.
// By the end every name of the tables a test is about has answered with a value once.
class FieldTablesSession : public ::testing::Test, public ConsoleSession {
 protected:
  FieldTablesSession() : ConsoleSession({"--show-frame-time"}) {}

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
    for (auto tables : {FrontendFieldTables(), MissionFieldTables()})
      for (const FieldTable* table : tables)
        for (const FieldTable::Row& row : table->rows()) Read(stage, *table, row);
  }
  void Read(const std::string& stage, const FieldTable& table, const FieldTable::Row& row) {
    const std::string name = table.type() + "." + row.name;
    const json a = Raw({{"op", "state.get"}, {"name", name}});
    if (a["ok"] == true && row.nullWhenNone && a["value"].is_null()) return;  // the old names' none
    if (a["ok"] == true) {
      EXPECT_TRUE(Fits(row.kind, a["value"])) << stage << ": " << name << " -> " << a.dump();
      answered.insert(name);
      return;
    }
    EXPECT_FALSE(row.isStatic) << stage << ": " << name << " -> " << a.dump();
    const std::regex refusal("(no|[0-9]+) live " + table.type() + ": " + name + " is read from the one live instance");
    EXPECT_TRUE(std::regex_match(a["error"].get<std::string>(), refusal)) << stage << ": " << a.dump();
  }
  // Every name of `tables` has answered with a value, but those of the types listed.
  void EveryNameAnswered(std::span<const FieldTable* const> tables, const std::set<std::string>& exceptTypes) {
    for (const FieldTable* table : tables) {
      if (exceptTypes.contains(table->type())) continue;
      for (const FieldTable::Row& row : table->rows()) {
        const std::string name = table->type() + "." + row.name;
        EXPECT_TRUE(answered.contains(name)) << name << " never answered with a value";
      }
    }
  }

  std::set<std::string> answered;
};

TEST_F(FieldTablesSession, EveryFieldOfTheMissionsComponentsReadsByNameOnALiveMission) {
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

  // Every enemy carries its own MissionEnemy, so there are always several.
  EveryNameAnswered(MissionFieldTables(), {"MissionEnemy"});
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(FieldTablesSession, EveryFieldOfTheFrontEndsComponentsReadsByNameOnTheRoadToAMission) {
  Ask({{"op", "step"}});
  Walk("intro");
  Wait(3.05);
  Click("Agree");
  Walk("start-up loading bar");
  EXPECT_EQ(Wait(3.1)["scene"], "MainMenu");
  Walk("main menu");
  Click("SettingsButton");
  Walk("settings");
  Click("SettingClose");
  Click("Play");
  Click("Mode4");
  Click("LaunchMission");
  Ask({{"op", "step"}, {"frames", 2}});
  Walk("level selection");
  Click("Mode4Level0");
  Walk("loading the shop");
  EXPECT_EQ(Wait(2.2)["scene"], "WeaponSlection");
  Ask({{"op", "step"}});
  Walk("shop");
  Click("SelectButton");
  ThroughTheAdBreak();
  Walk("loading the mission");
  EXPECT_EQ(Wait(10.3)["scene"], "GamePlay");
  Click("PlayBtn");
  Ask({{"op", "call"}, {"component", "ObjectiveHandler"}, {"method", "SuccessStatementOn"}});
  for (int k = 0; k < 10 && !Shown("successPanel"); ++k) Wait(1);
  CloseAd();  // the success dialog's interstitial
  Click("NextButton");
  Walk("loading the next level");
  Ask({{"op", "step"}});
  Ask({{"op", "call"}, {"component", "GameDialogs"}, {"method", "OnTapMain"}});
  EXPECT_EQ(Wait(0.5)["scene"], "MainMenu");
  Click("StoreButton");  // the shop from the menu goes back to it
  EXPECT_EQ(Wait(0.5)["scene"], "WeaponSlection");
  Click("SelectButton");
  Walk("loading the menu");

  // Nothing shows these yet: no screen of this build places them.
  EveryNameAnswered(FrontendFieldTables(), {"PannelLoading", "filler", "Setting", "AdLoading"});
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
