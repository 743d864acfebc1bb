#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// A new player's first road, driven through the console exactly as QA scripts drive it: from a
// fresh data folder through the intro, the consent, the loading bar, the menu, mode 4, its first
// level and the shop, to the loading circle that opens the mission.
class NewPlayerSession : public ::testing::Test, public ConsoleSession {};

TEST_F(NewPlayerSession, FromAFreshInstallToTheLoadingCircleOfTheFirstMission) {
  EXPECT_EQ(Ask({{"op", "step"}})["scene"], "Start");
  EXPECT_TRUE(Shown("Ani"));
  EXPECT_FALSE(Shown("PP"));

  Wait(3.05);
  EXPECT_FALSE(Shown("Ani"));
  ASSERT_TRUE(Shown("PP")) << "a fresh install asks for consent after the intro";
  EXPECT_EQ(Pref("LevelScore"), 0);
  Click("Agree");
  EXPECT_EQ(Pref("PP"), 1);
  EXPECT_EQ(Pref("LevelScore"), 100);
  EXPECT_TRUE(Shown("Load"));

  Ask({{"op", "step"}, {"frames", 90}});
  EXPECT_EQ(Find("loadingpercent")["text"], "50%");
  EXPECT_EQ(Wait(1.6)["scene"], "MainMenu");

  EXPECT_TRUE(Shown("mainMenu"));
  Click("Play");
  EXPECT_TRUE(Shown("modePanel"));
  EXPECT_FALSE(Shown("LaunchMission"));
  Click("Mode4");
  EXPECT_EQ(Pref("Mode"), 4);
  EXPECT_TRUE(Shown("LaunchMission"));
  Click("LaunchMission");
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_TRUE(Shown("levelSelection4"));
  EXPECT_FALSE(Shown("levelSelection1"));
  EXPECT_EQ(Find("Mode4Level0")["interactable"], true);
  EXPECT_EQ(Find("Mode4Level1")["interactable"], false);
  Click("Mode4Level0");
  EXPECT_EQ(Ask({{"op", "state.get"}, {"name", "GlobalScripts.CurrLevelIndex"}})["value"], 0);
  EXPECT_TRUE(Shown("loading"));
  EXPECT_EQ(Wait(2.2)["scene"], "WeaponSlection");

  Ask({{"op", "step"}});
  EXPECT_EQ(Find("WeaponPrice")["text"], "Using");
  EXPECT_TRUE(Shown("SelectButton"));
  EXPECT_FALSE(Shown("BuyButton"));
  Click("SelectButton");
  EXPECT_EQ(Ask({{"op", "state.get"}, {"name", "GlobalScripts.weaponIndex"}})["value"], 2);
  ThroughTheAdBreak();
  json circle = Ask({{"op", "step"}});
  EXPECT_NEAR(circle["timeScale"].get<double>(), 0.0001, 1e-9);
  Wait(5);
  EXPECT_NEAR(Find("LoadingCircle")["fill"].get<double>(), 0.5, 0.01);

  // What the store holds at the circle, before the mission scene starts writing its own keys.
  EXPECT_EQ(Pref("PP"), 1);
  EXPECT_EQ(Pref("LevelScore"), 100);
  EXPECT_EQ(Pref("Mode"), 4);
  for (const char* key : {"Tank1", "Tank2", "Tank3", "Tank4"}) EXPECT_EQ(Pref(key), 1) << key;
  EXPECT_EQ(Pref("guns"), 1);
  EXPECT_EQ(Pref("PistolM1911"), 1);
  EXPECT_EQ(Wait(5.2)["scene"], "GamePlay");
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

// Leaving the shop during the mission's loading circle (by its Back operation, as a button bound
// to it would) used to leave the circle's held load at the head of the queue: every later loading
// bar then read "Done!" for ever. The load goes with the shop, and the next circle opens the
// mission.
TEST_F(NewPlayerSession, LeavingTheShopDuringTheCircleLetsTheNextCircleOpenTheMission) {
  Ask({{"op", "prefs.set"}, {"key", "PP"}, {"int", 1}});
  Ask({{"op", "step"}});
  EXPECT_EQ(Wait(6.5)["scene"], "MainMenu");
  auto toTheCircle = [&] {
    if (!Shown("modePanel")) Click("Play");  // back from the shop, the menu opens on the modes
    Click("Mode4");
    Click("LaunchMission");
    Ask({{"op", "step"}, {"frames", 2}});
    Click("Mode4Level0");
    EXPECT_EQ(Wait(2.2)["scene"], "WeaponSlection");
    Ask({{"op", "step"}});
    Click("SelectButton");
    ThroughTheAdBreak();
    Wait(3);
  };
  toTheCircle();
  // A player's Esc or tap cannot reach the shop's Back under the circle's cover.
  game.Send(json{{"op", "click"}, {"name", "BackButton"}}.dump());
  json refused = json::parse(game.ReadLine());
  EXPECT_EQ(refused["ok"], false);
  EXPECT_EQ(refused["error"], "'BackButton' is covered by 'Loading'");
  Ask({{"op", "call"}, {"component", "WeaponSlection"}, {"method", "Back"}});
  EXPECT_EQ(Wait(0.5)["scene"], "MainMenu");
  json lines = Ask({{"op", "log"}})["lines"];
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "The background load of scene 'GamePlay' was dropped: nothing holds it any more."),
            lines.end());

  Wait(1);
  toTheCircle();
  EXPECT_EQ(Wait(7.5)["scene"], "GamePlay");
}

TEST_F(NewPlayerSession, AReturningPlayerIsNotAskedAgainAndKeepsTheirCash) {
  Ask({{"op", "prefs.set"}, {"key", "PP"}, {"int", 1}});
  Ask({{"op", "prefs.set"}, {"key", "LevelScore"}, {"int", 2500}});
  Ask({{"op", "step"}});
  Wait(3.05);
  EXPECT_FALSE(Shown("PP"));
  EXPECT_TRUE(Shown("Load"));
  EXPECT_EQ(Wait(3.2)["scene"], "MainMenu");
  EXPECT_EQ(Pref("LevelScore"), 2500);
}

}  // namespace
