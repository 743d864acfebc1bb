#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

using nlohmann::json;

namespace {

// Every unit fills in a fifth of a second: the rewarded video is on hand by the mission.
class ExtraTimeSession : public ::testing::Test, public ConsoleSession {
 protected:
  explicit ExtraTimeSession(const std::string& scenario = ScenarioFile("fills.json", R"({"units": {"*": {"fill": 1, "latency": 0.2}}})"))
      : ConsoleSession({"--ads-scenario", scenario}) {}

  // From the briefing to the time-out's failure dialog, with one second on the clock.
  void RunOutOfTime() {
    Click("PlayBtn");
    Ask({{"op", "state.set"}, {"name", "TimeController.timeToCompleteLevel"}, {"value", 1.0}});
    Wait(1.2);
    ASSERT_TRUE(Shown("TimeUpBanner"));
    Wait(1.1);
    ASSERT_TRUE(Shown("failedPanel"));
    EXPECT_TRUE(CloseAd()) << "the failure dialog's interstitial, over it as it opens";
  }
};

TEST_F(ExtraTimeSession, AVideoWatchedOnTheTimeOutsDialogGivesTenSecondsAndTheMissionCanStillBeWon) {
  ToTheFirstMission();
  RunOutOfTime();
  ASSERT_TRUE(Shown("ExtraTimeButton"));
  EXPECT_FALSE(Shown("NoVideoText"));
  Click("ExtraTimeButton");
  const json shown = Ask({{"op", "ads.showing"}})["fullscreen"];
  ASSERT_TRUE(shown.is_object()) << "the rewarded video is on";
  EXPECT_EQ(shown["kind"], "rewarded");
  EXPECT_TRUE(Shown("failedPanel")) << "nothing is given before the reward";
  Ask({{"op", "ads.close"}, {"reward", true}});
  Ask({{"op", "step"}, {"frames", 2}});
  EXPECT_FALSE(Shown("failedPanel"));
  EXPECT_FALSE(Shown("TimeUpBanner"));
  EXPECT_TRUE(Shown("PauseBtn"));
  EXPECT_EQ(Ask({{"op", "step"}})["timeScale"], 1.0);
  EXPECT_EQ(Find("timecounterText")["text"], "00:09");
  WinQuickly();
  ASSERT_TRUE(Shown("successStatement")) << "left on the clock: " << Find("timecounterText")["text"];
  Wait(5.2);  // the statement, then the dialog
  EXPECT_TRUE(Shown("successPanel"));
  EXPECT_FALSE(Shown("failedPanel"));
}

TEST_F(ExtraTimeSession, ASecondTimeOutOpensTheFailureDialogAgainWithoutTheOffer) {
  ToTheFirstMission();
  RunOutOfTime();
  Click("ExtraTimeButton");
  Ask({{"op", "ads.close"}, {"reward", true}});
  Ask({{"op", "step"}, {"frames", 2}});
  ASSERT_FALSE(Shown("failedPanel"));
  Wait(11.5);  // the ten seconds, then the failure dialog a second later
  EXPECT_TRUE(Shown("failedPanel"));
  EXPECT_FALSE(Shown("ExtraTimeButton")) << "once per mission";
  EXPECT_EQ(Pref("onfail"), 2) << "a second failure of the mission";
  EXPECT_EQ(Ask({{"op", "step"}})["timeScale"], 0.0);
}

// The rewarded units never fill: the offer says so and the dialog stays. The manager's start
// waits a second, so the session can turn those units off before it asks them.
class NoVideoSession : public ExtraTimeSession {
 protected:
  NoVideoSession()
      : ExtraTimeSession(ScenarioFile("late-start.json",
                                  R"({"initialization": {"latency": 1}, "units": {"*": {"fill": 1, "latency": 0.2}}})")) {}
};

TEST_F(NoVideoSession, WithNoVideoTheDialogSaysSoAndStays) {
  Ask({{"op", "step"}});
  for (const char* field : {"ADMOB_REWARDED_AD_ID_High_ECPM", "ADMOB_REWARDED_AD_ID_Medium_ECPM",
                            "ADMOB_REWARDED_AD_ID_Low_ECPM"})
    Ask({{"op", "ads.network"}, {"unit", State(std::string("AdmobAdsManager.ADMOB_ID.") + field)}, {"fill", false}});
  ToTheFirstMission();
  RunOutOfTime();
  Click("ExtraTimeButton");
  EXPECT_TRUE(Ask({{"op", "ads.showing"}})["fullscreen"].is_null());
  EXPECT_TRUE(Shown("NoVideoText"));
  EXPECT_TRUE(Shown("failedPanel"));
  EXPECT_EQ(Pref("LoadReward"), 0);
}

// A death is not undone by more time: the offer stays away.
TEST_F(ExtraTimeSession, ADeathsFailureDialogOffersNoExtraTime) {
  ToTheFirstMission();
  Click("PlayBtn");
  Ask({{"op", "call"}, {"component", "GameDialogs"}, {"method", "Dia_Failed"}});
  Ask({{"op", "step"}});
  ASSERT_TRUE(Shown("failedPanel"));
  EXPECT_FALSE(Shown("ExtraTimeButton"));
}

}  // namespace
