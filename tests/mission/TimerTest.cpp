/*
 * Checks the level countdown: how it is written, when it runs, and what happens at zero. The count
 * follows game time, so it waits for StartGame; running out raises isTimeOver, shows the banner
 * and schedules Dia_Failed, which freezes the game about a second later.
 */
#include "MissionFixture.h"

namespace {

TEST(TimerDisplayTest, MinutesAndSecondsWithTheLeadingZeroAlwaysWritten) {
  // The first zero is fixed text in front of the minutes, so ten minutes come out with three
  // digits. A count slightly below zero still reads 00:00.
  const std::pair<float, const char*> cases[] = {
      {90.f, "01:30"}, {65.3f, "01:05"}, {9.5f, "00:09"}, {600.f, "010:00"},
      {0.f, "00:00"},  {59.99f, "00:59"},  // seconds are cut, never rounded up
      {-0.5f, "00:00"},
  };
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(TimeController::Display(seconds), shown) << seconds;
}

TEST_F(MissionTest, TheCountdownStandsStillBehindTheBriefingAndRunsAfterPlay) {
  Play({.timeLimits = std::vector<int>(45, 90)});
  RealSeconds(5);
  EXPECT_EQ(timer->timecounterText->text, "01:30");
  dialogs->StartGame();
  // 90 - 1.05 leaves 88.95, far enough under 89 that the text reads 01:28 even when it is one
  // frame behind.
  GameSeconds(1.05);
  EXPECT_EQ(timer->timecounterText->text, "01:28");  // the display lags the count by one frame
  EXPECT_LT(timer->timeToCompleteLevel, 89.f);
}

TEST_F(MissionTest, RunningOutShowsTheBannerAndAsksForTheFailureDialogOnce) {
  std::vector<int> limits(45, 90);
  // The limits are indexed by level, so only level 2, the one played, gets three seconds.
  limits[2] = 3;
  Play({.level = 2, .timeLimits = limits});
  dialogs->StartGame();
  GameSeconds(2.9);
  EXPECT_FALSE(TimeController::isTimeOver);
  GameSeconds(0.2);
  EXPECT_TRUE(TimeController::isTimeOver);
  EXPECT_TRUE(Shown(timer->TimeUptext->gameObject().parent()));
  EXPECT_EQ(timer->TimeUptext->text, "Time's Up You Are Late ");
  EXPECT_FALSE(Shown(dialogs->PauseBtn));
  EXPECT_TRUE(dialogs->IsInvoking("Dia_Failed"));
  // The dialog was only scheduled at about 3 s; this wait carries the game past 4 s, where it
  // opens.
  GameSeconds(1.1);
  EXPECT_TRUE(Shown(dialogs->failedPanel));
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(timer->timecounterText->text, "00:00");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::onfail), 1);
  Frames(120);  // frozen, still timed out: nothing more is asked for
  EXPECT_FALSE(dialogs->IsInvoking("Dia_Failed"));
}

TEST_F(MissionTest, TenMoreSecondsRestartTheCountAndASecondTimeOutOnlyRefreshesTheDialog) {
  std::vector<int> limits(45, 90);
  limits[0] = 1;
  Play({.timeLimits = limits});
  dialogs->StartGame();
  // One second of limit and one of delay before the dialog, with a small margin.
  GameSeconds(2.2);
  ASSERT_TRUE(Shown(dialogs->failedPanel));
  timer->starton_failtime();
  // The game is still frozen, so this frame refreshes the text without using up any of the ten new
  // seconds.
  Frames(1);
  EXPECT_EQ(timer->timecounterText->text, "00:10");
  EXPECT_FALSE(TimeController::isTimeOver);
  Time::timeScale = 1;  // what a button that unfreezes the game would do
  GameSeconds(10.1);
  EXPECT_TRUE(TimeController::isTimeOver);
  GameSeconds(1.1);
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::onfail), 1) << "the second failure dialog counts nothing";
}

}  // namespace
