/*
 * Drives a running game through console requests to check two ad flows: a rewarded video that must
 * pay once, and an app-open ad that must cover a return to the game. Each fixture passes a
 * scenario in which every unit is manual, so an ad loads only when the test completes its request.
 * A test first steps until the manager is ready, then fills units by field name, steps so the game
 * can react, and checks state, log lines and the ads on show. Both tests end by quitting the game
 * and expecting exit code 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// A session whose ad units hold their requests until it answers them, on a phone whose network
// is reachable whatever this machine's is.
class ManualAdsSession : public ::testing::Test, public ConsoleSession {
 protected:
  // Deriving from both the gtest fixture and the session lets test bodies call Ask and State
  // directly, and gives each test a fresh game, as gtest builds a new fixture per test.
  explicit ManualAdsSession(const std::string& scenario) : ConsoleSession({"--ads-scenario", scenario}) {}
  // The id is read from the running game, so tests name a field and hold no unit ids of their own.
  std::string Unit(const std::string& field) { return State("AdmobAdsManager.ADMOB_ID." + field); }
  void Complete(const std::string& field) {
    Ask({{"op", "ads.complete"}, {"unit", Unit(field)}, {"fill", true}});
  }
  // The manager ready, its first four requests out.
  void UntilTheManagerIsReady() {
    Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});
    int frames = 0;
    // Stops at the first frame that has the line: seen after five steps, frames is 5; reaching 600
    // means failure.
    for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
    ASSERT_LT(frames, 600) << "the manager never reported its consent step";
  }
  int LoggedTimes(const std::string& line) {
    const json lines = Ask({{"op", "log"}})["lines"];
    // Counts only entries equal to the whole line; one with extra text around it does not count.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// Every view's earned-reward and close events arrive twice, as some networks send them.
class RewardedSession : public ManualAdsSession {
 protected:
  RewardedSession()
      : ManualAdsSession(ScenarioFile("repeated-events.json",
                                  R"({"initialization": {"latency": 0.1},
                                      "units": {"*": {"manual": true, "faults": {"duplicateEvents": 1}}}})")) {}
};

TEST_F(RewardedSession, ARewardedVideoWatchedToTheEndPaysOnceThoughTheNetworkRepeatsTheReward) {
  UntilTheManagerIsReady();
  Complete("ADMOB_REWARDED_AD_ID_High_ECPM");
  Ask({{"op", "step"}});
  ASSERT_EQ(State("MediationHandler.rAdStatus"), "Loaded");

  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowRewardedVideo"}});
  const json shown = Ask({{"op", "ads.showing"}})["fullscreen"];
  ASSERT_TRUE(shown.is_object()) << shown.dump();
  EXPECT_EQ(shown["kind"], "rewarded");
  EXPECT_EQ(shown["unit"], Unit("ADMOB_REWARDED_AD_ID_High_ECPM"));
  Ask({{"op", "step"}});
  // A zero here ties the single payment counted later to the close with its reward.
  EXPECT_EQ(LoggedTimes("console reward callback ran"), 0) << "nothing is paid before the reward";

  Ask({{"op", "ads.close"}, {"reward", true}});
  // Several frames, so a payment made for the repeated event would have time to reach the log.
  Ask({{"op", "step"}, {"frames", 3}});
  EXPECT_TRUE(Ask({{"op", "ads.showing"}})["fullscreen"].is_null());
  EXPECT_EQ(Pref("LoadReward"), 1);
  EXPECT_EQ(LoggedTimes("console reward callback ran"), 1) << "one view, one payment";
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

class AppOpenSession : public ManualAdsSession {
 protected:
  AppOpenSession()
      : ManualAdsSession(ScenarioFile("every-unit-waits.json",
                                  R"({"initialization": {"latency": 0.1}, "units": {"*": {"manual": true}}})")) {}
  json Banner(const json& banners, const std::string& field) {
    for (const json& b : banners)
      if (b["unit"] == Unit(field)) return b;
    // A missing banner comes back as JSON null, whose "visible" is null too, so comparing it with
    // true fails with the dump.
    return nullptr;
  }
};

// The player leaves the game on the main menu and comes back: the app-open ad covers the return
// and the banners make way for it.
TEST_F(AppOpenSession, AResumeOnTheMainMenuHidesBothBannersAndShowsTheAppOpenAd) {
  UntilTheManagerIsReady();
  Wait(3.05);
  Click("Agree");
  ASSERT_EQ(Wait(3.1)["scene"], "MainMenu");

  Ask({{"op", "prefs.set"}, {"key", "canShowAppOpen"}, {"int", 1}});
  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "LoadAppOpenAd"}});
  // The load call must come first: a manual unit has to have a request waiting before it can be
  // filled.
  Complete("ADMOB_APPOPEN_AD_ID_HIGH_ECPM");
  Complete("ADMOB_BANNER_AD_ID_HIGH__ECPM");
  Complete("ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM");
  Ask({{"op", "step"}});
  ASSERT_EQ(State("AdmobAdsManager.appopenHighECPMLoaded"), true);
  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowSmallBanner"}, {"arg", 0}});
  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowMediumBanner"}, {"arg", 4}});
  Ask({{"op", "step"}});
  json banners = Ask({{"op", "ads.showing"}})["banners"];
  // Both banners must be up before the pause, or finding them hidden afterwards would prove
  // nothing.
  ASSERT_EQ(Banner(banners, "ADMOB_BANNER_AD_ID_HIGH__ECPM")["visible"], true) << banners.dump();
  ASSERT_EQ(Banner(banners, "ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM")["visible"], true) << banners.dump();
  EXPECT_TRUE(Ask({{"op", "ads.showing"}})["fullscreen"].is_null());

  Ask({{"op", "app.pause"}, {"paused", true}});
  // A frame between pausing and resuming lets the game run while paused before it comes back.
  Ask({{"op", "step"}});
  Ask({{"op", "app.pause"}, {"paused", false}});
  Ask({{"op", "step"}});
  const json showing = Ask({{"op", "ads.showing"}});
  ASSERT_TRUE(showing["fullscreen"].is_object()) << showing.dump();
  EXPECT_EQ(showing["fullscreen"]["kind"], "appOpen");
  EXPECT_EQ(showing["fullscreen"]["unit"], Unit("ADMOB_APPOPEN_AD_ID_HIGH_ECPM"));
  for (const json& b : showing["banners"]) EXPECT_EQ(b["visible"], false) << b.dump();
  EXPECT_TRUE(Logged("Displayed app open ad"));
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
