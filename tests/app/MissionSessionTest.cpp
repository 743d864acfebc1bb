#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// Missions played through the console as QA plays them: from a data folder, through the menu,
// level selection and the shop's circle into mode 4's first level, then won, timed out or
// carried on into the next level.
class MissionSession : public ::testing::Test, public ConsoleSession {};

TEST_F(MissionSession, KillingEveryEnemyPaysTheKillsAndOpensTheNextLevel) {
  ToTheFirstMission();
  EXPECT_TRUE(Shown("missionPanel"));
  EXPECT_EQ(Ask({{"op", "step"}})["timeScale"], 0.0);
  Click("PlayBtn");
  EXPECT_TRUE(Shown("HeaderThingsCanvas"));
  KillEverything();
  ASSERT_TRUE(Shown("successStatement"));
  Wait(2.2);
  ASSERT_TRUE(Shown("successPanel"));
  const int kills = State("GlobalScripts.enemyKillcounter").get<int>();
  EXPECT_GT(kills, 0);
  EXPECT_EQ(Find("LevelScore")["text"], std::to_string(kills * 100));
  EXPECT_EQ(Find("TotalScore")["text"], std::to_string(100 + kills * 100));
  EXPECT_EQ(Pref("LevelScore"), 100 + kills * 100);
  EXPECT_EQ(Pref("Tank4"), 2);
  EXPECT_EQ(Pref("guns"), 0);
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(MissionSession, AHeadShotFlashesDropsCashHalfASecondLaterAndBothAreCountedOnSuccess) {
  ToTheFirstMission();
  Click("PlayBtn");
  json target;
  const json listed = Ask({{"op", "mission.enemies"}});
  for (const json& e : listed["enemies"])
    if (e["ragdoll"] == true && target.is_null()) target = e;
  ASSERT_FALSE(target.is_null()) << "mode 4 level 0 has an enemy that falls as a ragdoll";
  const json kill = Ask({{"op", "mission.kill"}, {"name", target["name"]}, {"headshot", true}});
  ASSERT_EQ(kill["killed"], json::array({target["name"]}));
  const double killedAt = State("Time.time").get<double>();
  Ask({{"op", "step"}});
  EXPECT_TRUE(Shown("headShotAnim"));

  // The cash comes on the frame at which half a second of game time has passed (a head shot may
  // slow the game, so game time is what is watched).
  json pickups;
  double appearedAt = 0;
  for (int frame = 0; frame < 120; ++frame) {
    pickups = Ask({{"op", "mission.pickups"}})["pickups"];
    if (!pickups.empty()) break;
    appearedAt = Ask({{"op", "step"}})["time"].get<double>();
  }
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]["kind"], "cash");
  EXPECT_NEAR(appearedAt - killedAt, 0.5, 1.5 / 60);
  Ask({{"op", "step"}});  // its first frame: it comes up out of the body
  const json& at = target["position"];
  const json moved = Ask({{"op", "mission.pickups"}})["pickups"];
  ASSERT_EQ(moved.size(), 1u);
  const json& cash = moved[0]["position"];
  EXPECT_NEAR(cash[0].get<double>(), at[0].get<double>() + 1, 0.01);
  EXPECT_NEAR(cash[1].get<double>(), at[1].get<double>() + 5, 0.01);
  EXPECT_NEAR(cash[2].get<double>(), at[2].get<double>() + 1, 0.01);

  // It drifts down beside the body; the player walks onto it and the cash is kept for the payout.
  EXPECT_EQ(State("PlayerWeapons.currentWeapon"), 2) << "a new player's pistol";
  EXPECT_EQ(State("GameDialogs.score"), 0);
  Wait(3);
  const json lying = Ask({{"op", "mission.pickups"}})["pickups"];
  ASSERT_EQ(lying.size(), 1u);
  EXPECT_LT(lying[0]["position"][1].get<double>(), at[1].get<double>() + 0.5) << "on the ground";
  Ask({{"op", "player.teleport"}, {"position", lying[0]["position"]}});
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(State("GameDialogs.score"), 200);
  Wait(0.5);
  EXPECT_TRUE(Ask({{"op", "mission.pickups"}})["pickups"].empty()) << "gone once taken";

  Ask({{"op", "mission.kill"}, {"all", true}});
  for (int k = 0; k < 10 && !Shown("successPanel"); ++k) Wait(1);
  ASSERT_TRUE(Shown("successPanel"));
  EXPECT_EQ(Find("headShots")["text"], "1");
  EXPECT_EQ(State("GlobalScripts.headShotcounter"), 1);
  const int kills = State("GlobalScripts.enemyKillcounter").get<int>();
  EXPECT_EQ(Find("LevelScore")["text"], std::to_string(kills * 100 + 200)) << "the picked-up cash is paid too";
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(MissionSession, LettingTheTimeRunOutShowsTheBannerAndTheFailureDialog) {
  ToTheFirstMission();
  Click("PlayBtn");
  const std::string limit = Find("timecounterText")["text"];
  EXPECT_NE(limit, "00:00");
  // Out of the enemies' way, so the clock and not a bullet ends the mission.
  Ask({{"op", "player.teleport"}, {"position", {-2000, 0, 0}}});
  for (int k = 0; k < 40 && !Shown("TimeUpBanner"); ++k) Wait(15);
  ASSERT_TRUE(Shown("TimeUpBanner"));
  EXPECT_EQ(Find("TimeUptext")["text"], "Time's Up You Are Late ");
  Wait(1.1);
  EXPECT_TRUE(Shown("failedPanel"));
  EXPECT_EQ(Find("failReason")["text"], "Time ran out before the objectives were done");
  EXPECT_FALSE(Shown("PauseBtn"));
  EXPECT_EQ(Pref("onfail"), 1);
  EXPECT_EQ(Pref("Tank4"), 1);
}

// Killed: the failure dialog says so, and offers no extra time.
TEST_F(MissionSession, AfterADeathTheFailureDialogSaysThePlayerWasKilled) {
  ToTheFirstMission();
  Click("PlayBtn");
  Wait(0.5);
  EXPECT_TRUE(Shown("PauseBtn"));
  EXPECT_EQ(Ask({{"op", "player.damage"}, {"amount", 1000}})["dead"], true);
  for (int k = 0; k < 20 && !Shown("failedPanel"); ++k) Wait(0.5);
  ASSERT_TRUE(Shown("failedPanel"));
  EXPECT_EQ(Find("failReason")["text"], "You were killed in action");
  EXPECT_FALSE(Shown("ExtraTimeButton")) << "more time does not undo a death";
}

TEST_F(MissionSession, NextFromTheSuccessDialogPlaysTheNextLevel) {
  ToTheFirstMission();
  Click("PlayBtn");
  KillEverything();
  Wait(2.2);
  ASSERT_TRUE(Shown("successPanel"));
  EXPECT_TRUE(CloseAd()) << "the success dialog's interstitial";
  Click("NextButton");
  EXPECT_TRUE(Logged("Next Press"));
  EXPECT_EQ(Wait(2.3)["scene"], "GamePlay");
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(State("GlobalScripts.CurrLevelIndex"), 1);
  EXPECT_TRUE(Logged("Level is 1"));
  EXPECT_TRUE(Shown("missionPanel"));
  EXPECT_TRUE(Shown("Mode4Level1"));
  EXPECT_FALSE(Shown("Mode4Level0"));
}

}  // namespace
