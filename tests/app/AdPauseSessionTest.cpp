#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

constexpr const char* kPaused = "The application is paused: a full-screen ad took the screen";
constexpr const char* kResumed = "The application is resumed: the full-screen ad gave the screen back";

std::string EveryUnitWaits() {
  static TempFolder folder;
  const std::string file = (folder.path() / "every-unit-waits.json").string();
  std::ofstream(file) << R"({"initialization": {"latency": 0.1}, "units": {"*": {"manual": true}}})";
  return file;
}

// The real executable, headless, on the main menu with the manager ready and every unit holding
// its requests until the session answers them.
class AdPauseSession : public ::testing::Test, public ConsoleSession {
 protected:
  AdPauseSession() : ConsoleSession({"--ads-scenario", EveryUnitWaits()}) {}
  void SetUp() override {
    Ask({{"op", "device"}, {"reachable", true}, {"memoryMB", 4096}});
    int frames = 0;
    for (; frames < 600 && !Logged("GG >> Admob consent is send"); ++frames) Ask({{"op", "step"}});
    ASSERT_LT(frames, 600) << "the manager never reported its consent step";
    Wait(3.05);
    Click("Agree");
    ASSERT_EQ(Wait(3.1)["scene"], "MainMenu") << "the return rule does nothing on the start scene";
  }
  void Complete(const std::string& field) {
    Ask({{"op", "ads.complete"}, {"unit", State("AdmobAdsManager.ADMOB_ID." + field)}, {"fill", true}});
  }
  int LoggedTimes(const std::string& line) {
    const json lines = Ask({{"op", "log"}})["lines"];
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// The manager's interstitial takes the screen: the game is paused the next frame, the music held
// under it, and the close gives it back; the return is one the manager expected.
TEST_F(AdPauseSession, AnInterstitialPausesTheGameAndItsCloseResumesItAsAReturnTheManagerExpected) {
  Complete("ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM");
  Ask({{"op", "step"}});
  ASSERT_EQ(State("MediationHandler.iAdStatus"), "Loaded");

  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowInterstitial"}});
  ASSERT_TRUE(Ask({{"op", "ads.showing"}})["fullscreen"].is_object());
  EXPECT_EQ(State("AdmobAdsManager.ForeGroundedAD"), true) << "set by the show";
  EXPECT_FALSE(Logged(kPaused)) << "not before a frame sees the ad";
  Ask({{"op", "step"}});
  EXPECT_EQ(LoggedTimes(kPaused), 1);
  EXPECT_EQ(State("AudioListener.applicationPaused"), true) << "the sounds are held";
  EXPECT_EQ(State("AdmobAdsManager.ForeGroundedAD"), true) << "a pause leaves the flag";
  Wait(2);
  EXPECT_EQ(LoggedTimes(kPaused), 1) << "one pause however long the ad stays";

  Ask({{"op", "ads.close"}});
  Ask({{"op", "step"}});
  EXPECT_EQ(LoggedTimes(kResumed), 1);
  EXPECT_EQ(State("AudioListener.applicationPaused"), false);
  EXPECT_EQ(State("AdmobAdsManager.ForeGroundedAD"), false) << "the resume consumed it";
  EXPECT_TRUE(Logged("GG >> Admob:iad:Closed_H_Ecpm"));
  Ask({{"op", "step"}, {"frames", 3}});
  EXPECT_EQ(LoggedTimes(kResumed), 1);
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

// A video interstitial leaves the flag alone, so its close is an ordinary return: with an
// app-open ad held, that ad covers it and pauses the game in turn; its own close brings the game
// back and shows nothing more.
TEST_F(AdPauseSession, AVideoInterstitialsCloseIsAnOrdinaryReturnThatTheAppOpenAdCovers) {
  Ask({{"op", "prefs.set"}, {"key", "canShowAppOpen"}, {"int", 1}});
  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "LoadAppOpenAd"}});
  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "LoadVideo"}});
  Complete("ADMOB_APPOPEN_AD_ID_HIGH_ECPM");
  Complete("ADMOB_VIDEO_AD_ID_HIGH_ECPM");
  Ask({{"op", "step"}});
  ASSERT_EQ(State("AdmobAdsManager.appopenHighECPMLoaded"), true);

  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowVideo"}});
  json shown = Ask({{"op", "ads.showing"}})["fullscreen"];
  ASSERT_TRUE(shown.is_object()) << "the video interstitial is up";
  EXPECT_EQ(State("AdmobAdsManager.ForeGroundedAD"), false);
  Ask({{"op", "step"}});
  Ask({{"op", "ads.close"}});
  Ask({{"op", "step"}});
  shown = Ask({{"op", "ads.showing"}})["fullscreen"];
  ASSERT_TRUE(shown.is_object()) << "the return was covered";
  EXPECT_EQ(shown["kind"], "appOpen");
  Ask({{"op", "step"}});
  EXPECT_EQ(LoggedTimes(kPaused), 2) << "the app-open ad takes the screen in its turn";
  EXPECT_EQ(State("AudioListener.applicationPaused"), true);

  Ask({{"op", "ads.close"}});
  Ask({{"op", "step"}, {"frames", 5}});
  EXPECT_EQ(LoggedTimes(kResumed), 2);
  EXPECT_TRUE(Logged("Closed app open ad"));
  EXPECT_TRUE(Ask({{"op", "ads.showing"}})["fullscreen"].is_null()) << "its close shows nothing more";
  EXPECT_EQ(State("AudioListener.applicationPaused"), false);
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

// QA's app.pause is delivered as asked; an ad's close resumes only the pause it made.
TEST_F(AdPauseSession, QAsResumeUnderAnAdIsDeliveredAndTheAdsCloseThenSendsNothing) {
  Complete("ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM");
  Ask({{"op", "step"}});
  Ask({{"op", "call"}, {"component", "AdmobAdsManager"}, {"method", "ShowInterstitial"}});
  Ask({{"op", "step"}});
  ASSERT_EQ(LoggedTimes(kPaused), 1);
  Ask({{"op", "app.pause"}, {"paused", false}});
  EXPECT_EQ(State("AdmobAdsManager.ForeGroundedAD"), false) << "QA's resume is the return";
  EXPECT_EQ(State("AudioListener.applicationPaused"), false);
  Ask({{"op", "ads.close"}});
  Ask({{"op", "step"}, {"frames", 3}});
  EXPECT_EQ(LoggedTimes(kResumed), 0) << "the ad's pause was already undone";

  Ask({{"op", "app.pause"}, {"paused", true}});
  EXPECT_EQ(State("AudioListener.applicationPaused"), true);
  Ask({{"op", "step"}});
  Ask({{"op", "app.pause"}, {"paused", false}});
  EXPECT_EQ(State("AudioListener.applicationPaused"), false);
  Ask({{"op", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
