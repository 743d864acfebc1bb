/*
 * Takes missions to success or failure and checks the money, the unlocked levels and the panels
 * that follow, then the pause, the frozen start and the timed head shot and voice cues. Play loads
 * a mission, which begins frozen, and StartGame sets it running. Kill counters are written after
 * that, since a mission's start clears them. Win then takes the last objective and waits for the
 * success dialog. Payment and unlocking happen once per mission, so several tests ask for a result
 * twice and compare the stored values.
 */
#include "MissionFixture.h"

namespace {

// Wins the mission `kills` times over through the success statement, as the last objective does.
void Win(MissionWorld& w, int kills, int headShots = 0) {
  // Must come first: the mission is frozen until StartGame, and the waits below count game time.
  w.dialogs->StartGame();
  GlobalScripts::enemyKillcounter = kills;
  GlobalScripts::headShotcounter = headShots;
  // Jumps to the last objective, so the single Progressed call below completes the plan whatever
  // its length.
  w.objectives->Progress = static_cast<int>(w.plan.objectives.size()) - 1;
  w.objectives->Progressed();
  w.GameSeconds(3.05);  // the success statement
  w.GameSeconds(2.05);  // its AutoType, then the dialog a second later
}

TEST_F(MissionTest, SuccessPaysAHundredPerKillIntoTheStoredCash) {
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 250);
  Play({});
  Win(*this, 7, 3);
  ASSERT_TRUE(Shown(dialogs->successPanel));
  // 7 kills at 100 each make 700, and the 250 already stored brings the total to 950. The 3 head
  // shots are shown but add nothing.
  EXPECT_EQ(dialogs->LevelScore->text, "700");
  EXPECT_EQ(dialogs->TotalScore->text, "950");
  EXPECT_EQ(dialogs->headShots->text, "3");
  EXPECT_EQ(dialogs->enemyKills->text, "7");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 950);
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_FALSE(Shown(dialogs->successStatement));
  EXPECT_FALSE(Shown(dialogs->gamePlaysound));
  EXPECT_TRUE(Logged("remaing time 01:25"));
  EXPECT_TRUE(Logged("misionsucess and CurrLevelIndex 0"));
  EXPECT_TRUE(Logged("levelopen 0"));
}

TEST(MissionResultTest, WinningTheNewestOpenLevelOpensTheNextOneOfItsModeOnly) {
  struct Case {
    int mode, level, storedBefore, storedAfter;
  };
  // Levels count from 0 and the stored value is how many are open, so the newest open level is the
  // stored count less one. Winning level 3 with 4 open gives 5; with 5 open it is an older level
  // and the count stays.
  const Case cases[] = {
      {4, 3, 4, 5},    {4, 3, 5, 5},    // an older level changes nothing
      {4, 4, 5, 6},    {4, 44, 45, 46}, // level selection clamps the top back later
      {1, 24, 25, 26}, {1, 0, 0, 0},    // a count never set unlocks nothing
      {2, 9, 10, 11},  {3, 9, 10, 11},  {3, 10, 11, 11},  // past mode 3's last unlocking level
      {2, 0, 1, 2},
  };
  for (const Case& c : cases) {
    MissionWorld w;
    // Each mode keeps its count under its own key, so mode 4 uses Tank4.
    const std::string key = "Tank" + std::to_string(c.mode);
    PlayerPrefs::SetInt(key, c.storedBefore);
    w.Play({.mode = c.mode, .level = c.level});
    Win(w, 1);
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.storedAfter) << row;
    for (int other = 1; other <= 4; ++other)
      if (other != c.mode) {
        // Asks for the key itself rather than its value, since a stored 0 would read the same as
        // nothing stored.
        EXPECT_FALSE(PlayerPrefs::HasKey("Tank" + std::to_string(other))) << row;
      }
  }
}

// What "Cash" held when the panel it sits on opened, as a reward placement there reads it.
struct CashProbe : Component {
  // Stays -1 if the panel did not open or if nothing was stored under the key, which keeps both
  // apart from a real amount of 0.
  int seen = -1;
  void OnEnable() override { seen = PlayerPrefs::GetInt(StoredKeys::Cash, -1); }
};

// The success panel's reward placements read the mission's cash under "Cash" as they open.
TEST_F(MissionTest, TheSuccessStoresTheMissionsCashUnderCashBeforeItsPanelOpens) {
  PlayerPrefs::SetInt(StoredKeys::Cash, 123);  // a mission before
  Play({});
  // Added while the panel is still closed, so OnEnable runs at the moment it opens and records
  // what was stored by then.
  CashProbe* probe = dialogs->successPanel->AddComponent<CashProbe>();
  Win(*this, 4);
  ASSERT_TRUE(Shown(dialogs->successPanel));
  EXPECT_EQ(probe->seen, 400);
  // A recount would now give 500. The 400 from the first success has to stand.
  GlobalScripts::enemyKillcounter = 5;
  dialogs->Dia_Success();
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Cash), 400) << "paid once, kept once";
}

// The failure dialog's double-cash panel reads what the mission had earned when it failed, and
// none of it is paid to the player's cash.
TEST_F(MissionTest, TheFailureStoresWhatTheMissionHadEarnedUnderCashAndPaysNothing) {
  PlayerPrefs::SetInt(StoredKeys::Cash, 900);  // a mission before
  Play({});
  CashProbe* probe = dialogs->failedPanel->AddComponent<CashProbe>();
  dialogs->StartGame();
  GlobalScripts::enemyKillcounter = 2;
  dialogs->AddPickedUpCash(50);
  dialogs->Dia_Failed();
  ASSERT_TRUE(Shown(dialogs->failedPanel));
  // 2 kills at 100 plus the 50 picked up make 250, replacing the 900 left by the mission before.
  EXPECT_EQ(probe->seen, 250);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 0);
}

TEST_F(MissionTest, ARepeatedSuccessRefreshesThePanelButPaysAndUnlocksOnce) {
  PlayerPrefs::SetInt(StoredKeys::Tank4, 1);
  Play({});
  Win(*this, 2);
  ASSERT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 200);
  // Taken after the first success, so any sound of the second request would raise the number.
  const std::size_t sounds = Played().size();
  GlobalScripts::enemyKillcounter = 3;
  dialogs->Dia_Success();
  // The label is worked out again from 3 kills, while the stored cash keeps the 200 paid for the
  // first 2.
  EXPECT_EQ(dialogs->LevelScore->text, "300");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 200);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Tank4), 2);
  EXPECT_EQ(Played().size(), sounds) << "no second fanfare";
}

TEST_F(MissionTest, ASuccessRequestAfterTheFailureDialogPaysNothing) {
  Play({});
  dialogs->StartGame();
  GlobalScripts::enemyKillcounter = 4;
  // The first result decides: the success asked for next must neither open its panel nor pay the
  // 400 that 4 kills would bring.
  dialogs->Dia_Failed();
  dialogs->Dia_Success();
  EXPECT_TRUE(Shown(dialogs->failedPanel));
  EXPECT_FALSE(Shown(dialogs->successPanel));
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Tank4), 0);
}

TEST(MissionResultTest, TheFailureCounterRunsOneToFourThenBackToZero) {
  const int expected[] = {1, 2, 3, 4, 0, 1};
  for (int run = 0; run < 6; ++run) {
    MissionWorld w;
    // A new world starts with an empty store, so the count of the previous run is carried over by
    // hand. The fifth failure starts from 4 and gives 0, the sixth starts again at 1.
    PlayerPrefs::SetInt(StoredKeys::onfail, run == 0 ? 0 : expected[run - 1]);
    w.Play({});
    w.dialogs->StartGame();
    w.dialogs->GameFail(1);
    w.GameSeconds(1.05);
    EXPECT_TRUE(w.Shown(w.dialogs->failedPanel)) << "failure " << run + 1;
    w.dialogs->Dia_Failed();  // a second request counts nothing
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::onfail), expected[run]) << "failure " << run + 1;
  }
}

TEST_F(MissionTest, PauseStopsTheAmbienceAndResumePlaysItAgain) {
  Play({});
  dialogs->StartGame();
  AudioSource* ambience = sceneSound->GetComponent<AudioSource>();
  ambience->Play();
  dialogs->OnTapPause();
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_TRUE(Shown(dialogs->pausedPanel));
  EXPECT_FALSE(Shown(dialogs->PauseBtn));
  EXPECT_FALSE(ambience->isPlaying());
  const double frozenAt = Time::time;
  // The frames still run during the pause; it is game time that must stand still.
  Frames(30);
  EXPECT_EQ(Time::time, frozenAt);
  dialogs->OnTapResume();
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(Shown(dialogs->pausedPanel));
  EXPECT_TRUE(Shown(dialogs->PauseBtn));
  EXPECT_TRUE(ambience->isPlaying());
}

TEST_F(MissionTest, TheMissionStartsFrozenBehindItsPanelWithTheStoredSettings) {
  PlayerPrefs::SetInt(StoredKeys::Volume, 0);
  PlayerPrefs::SetFloat(StoredKeys::Sensitivity, 0.7f);
  // Left over from an earlier mission; the start must bring it back to 0.
  GlobalScripts::enemyKillcounter = 5;
  Play({});
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(AudioListener::volume, 0.f);
  EXPECT_FLOAT_EQ(dialogs->Sensitivity->GetComponent<TouchLookPad>()->smoothing, 0.7f);
  EXPECT_TRUE(Shown(dialogs->missionPanel));
  EXPECT_FALSE(Shown(dialogs->HeaderThingsCanvas));
  EXPECT_FALSE(Shown(dialogs->PauseBtn));
  EXPECT_EQ(GlobalScripts::enemyKillcounter, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::guns), 0);
  dialogs->StartGame();
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_TRUE(Shown(dialogs->HeaderThingsCanvas));
  EXPECT_TRUE(Shown(dialogs->PauseBtn));
  EXPECT_FALSE(Shown(dialogs->missionPanel));
  EXPECT_TRUE(manager->stoptext);
}

TEST_F(MissionTest, EachHeadShotFlashesForHalfASecondOfGameTime) {
  Play({});
  dialogs->StartGame();
  const std::size_t before = Played().size();
  // The flag is a request that one frame takes and clears, so the same head shot cannot flash
  // twice.
  GlobalScripts::headShot = true;
  Frames(1);
  EXPECT_TRUE(Shown(dialogs->headShotAnim));
  EXPECT_FALSE(GlobalScripts::headShot);
  const auto sounds = AudioListener::Played(before);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "headshot"), 1);
  // The two waits stand either side of the half second: still shown at about 0.45 s, gone by about
  // 0.55 s.
  GameSeconds(0.45);
  EXPECT_TRUE(Shown(dialogs->headShotAnim));
  GameSeconds(0.1);
  EXPECT_FALSE(Shown(dialogs->headShotAnim));
}

TEST_F(MissionTest, TheGoVoiceComesTwoSecondsAfterPlayAndThenEveryTenToNineteen) {
  Play({});
  dialogs->StartGame();
  // Just past the first voice at 2 s, when the wait for the next one has been drawn. The sounds
  // counted below start after that first voice.
  GameSeconds(2.05);
  EXPECT_GE(dialogs->random, 10);
  EXPECT_LT(dialogs->random, 20);
  const int next = dialogs->random;
  const std::size_t before = Played().size();
  // Counted from the draw, with 12 as an example: silence until about 11.95 s, then exactly one
  // voice by about 12.15 s.
  GameSeconds(next - 0.1);
  const auto early = AudioListener::Played(before);
  EXPECT_EQ(std::count(early.begin(), early.end(), "go"), 0);
  GameSeconds(0.2);
  const auto later = AudioListener::Played(before);
  EXPECT_EQ(std::count(later.begin(), later.end(), "go"), 1);
}

}  // namespace
