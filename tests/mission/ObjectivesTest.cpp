/*
 * Plays short missions on the test fixture and checks how kills, fades, messages and the intro
 * move the objectives along. A case describes the mission to Play, begins it with StartGame,
 * reports kills or a reached zone to the objectives, then lets game time run and reads Progress,
 * Enemies and the dialogs. Timed effects are checked just before and just after they are due, so
 * the order and length of the waits matter. The intro cases build their own MissionWorld and add a
 * LevelIntro to the level already being played.
 */
#include "MissionFixture.h"
#include "mission/LevelIntro.h"

namespace {

TEST_F(MissionTest, TheFirstKillObjectiveCountsFromTheModesArrayAndLaterOnesFromTheirEnemies) {
  // The counter of 4 differs from the first objective's own 2, so the check shows which one is
  // used. Four kills finish it, and after the swap Enemies is the second objective's 3.
  Play({.objectives = {{ObjectiveTypes::Kill, 2}, {ObjectiveTypes::Kill, 3}}, .counter = 4});
  dialogs->StartGame();
  EXPECT_EQ(objectives->Enemies, 4);
  for (int k = 0; k < 4; ++k) objectives->EnemyKilled();
  EXPECT_EQ(objectives->Progress, 1);
  EXPECT_TRUE(objectives->fadeIn);
  GameSeconds(3);
  EXPECT_EQ(objectives->Enemies, 3);
  for (GameObject* g : objectiveObjects[1]) EXPECT_TRUE(g->activeSelf()) << g->name;
}

TEST_F(MissionTest, AStoredModeOutsideOneToFourLeavesTheCountAlone) {
  Play({.mode = 7, .counter = 4});
  dialogs->StartGame();
  EXPECT_EQ(objectives->Enemies, 0);
  EXPECT_TRUE(objectives->Started);
}

TEST_F(MissionTest, TheLastKillSlowsTheGameAndTheStatementFollowsThreeSecondsOfGameTimeLater) {
  Play({.objectives = {{ObjectiveTypes::Kill, 3}}, .counter = 3});
  dialogs->StartGame();
  objectives->EnemyKilled();
  objectives->EnemyKilled();
  EXPECT_EQ(Time::timeScale, 1.f);
  objectives->EnemyKilled();
  EXPECT_EQ(Time::timeScale, 0.5f);
  EXPECT_FALSE(Shown(dialogs->PauseBtn));
  // The slow motion does not shorten this wait, which is counted in game time. The statement is
  // still hidden at 2.95 s and shown at 3.05 s, and the success panel is up by 5.1 s.
  GameSeconds(2.95);
  EXPECT_FALSE(Shown(dialogs->successStatement));
  GameSeconds(0.1);
  EXPECT_TRUE(Shown(dialogs->successStatement));
  EXPECT_FALSE(Shown(dialogs->touchControls));
  GameSeconds(2.05);
  EXPECT_TRUE(Shown(dialogs->successPanel));
}

TEST_F(MissionTest, SurplusKillsCountAgainstTheNextKillObjectiveButNotAgainstOtherKinds) {
  {
    MissionWorld w;
    w.Play({.objectives = {{ObjectiveTypes::Kill, 1}, {ObjectiveTypes::Kill, 2}}, .counter = 1});
    w.dialogs->StartGame();
    w.objectives->EnemyKilled();
    w.GameSeconds(1.1);  // the swap, behind the opaque overlay
    // Enemies holds the second objective's 2 by now, so this extra kill brings it to 1.
    w.objectives->EnemyKilled();
    EXPECT_EQ(w.objectives->Enemies, 1);
  }
  {
    MissionWorld w;
    w.Play({.objectives = {{ObjectiveTypes::Kill, 1}, {ObjectiveTypes::Secure, 1}}, .counter = 1});
    w.dialogs->StartGame();
    w.objectives->EnemyKilled();
    w.GameSeconds(1.1);
    // The count is noted after the swap and compared with itself, so the case does not depend on
    // what a Secure objective puts there.
    const int before = w.objectives->Enemies;
    w.objectives->EnemyKilled();
    EXPECT_EQ(w.objectives->Enemies, before);
    EXPECT_EQ(w.objectives->Progress, 1);
    w.objectives->Progressed();  // the zone reached
    w.GameSeconds(3.05);
    EXPECT_TRUE(w.Shown(w.dialogs->successStatement));
  }
}

TEST_F(MissionTest, KillsAfterTheLastObjectiveChangeNothing) {
  Play({.objectives = {{ObjectiveTypes::Kill, 1}}, .counter = 1});
  dialogs->StartGame();
  objectives->EnemyKilled();
  objectives->EnemyKilled();
  objectives->EnemyKilled();
  EXPECT_EQ(objectives->Progress, 1);
  EXPECT_EQ(objectives->Enemies, 0);
}

TEST_F(MissionTest, AFadeTakesASecondOfGameTimeEachWayAlsoUnderSlowMotion) {
  Play({.objectives = {{ObjectiveTypes::Kill, 1, true}, {ObjectiveTypes::Kill, 2}}, .counter = 1});
  dialogs->StartGame();
  const double real0 = Time::unscaledTime;
  const double game0 = Time::time;
  objectives->EnemyKilled();  // slow motion from here, eased back by nothing in this scene
  GameObject& overlay = objectives->toFade->gameObject();
  EXPECT_TRUE(overlay.activeSelf());
  while (objectives->fadeIn) engine.Step(kFrame);
  EXPECT_NEAR(Time::time - game0, 1.0, 2 * kFrame);
  // At half speed two frames of game time are four of real time, so both allowances are equally
  // wide.
  EXPECT_NEAR(Time::unscaledTime - real0, 2.0, 4 * kFrame) << "half speed: two real seconds";
  for (GameObject* g : objectiveObjects[0]) EXPECT_FALSE(g->activeSelf()) << "hidden on next";
  for (GameObject* g : objectiveObjects[1]) EXPECT_TRUE(g->activeSelf());
  while (objectives->fading) engine.Step(kFrame);
  EXPECT_NEAR(Time::time - game0, 2.0, 3 * kFrame);
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(MissionTest, StartingTheObjectivesAgainBeforePlayResetsThemToTheFirst) {
  Play({.objectives = {{ObjectiveTypes::Kill, 2}, {ObjectiveTypes::Kill, 2}}, .counter = 5});
  objectives->InitObjeiveMech();  // an intro's first frame
  // Spoils both values by hand, so that the second call has something to reset: Progress goes back
  // to 0 and Enemies to the counter's 5.
  objectives->Progress = 1;
  objectives->Enemies = 1;
  objectives->InitObjeiveMech();  // its end
  EXPECT_EQ(objectives->Progress, 0);
  EXPECT_EQ(objectives->Enemies, 5);
  dialogs->StartGame();
  EXPECT_EQ(objectives->Progress, 0);
  EXPECT_EQ(objectives->Enemies, 5);
}

TEST_F(MissionTest, CheckpointMessagesShowLaterAndHideOnTheirOwnTimes) {
  Play({});
  dialogs->StartGame();
  GameObject* box = objectives->lastcheckpointtext->gameObject().parent();
  objectives->Checklastobjective("Last target ahead");
  EXPECT_EQ(objectives->lastcheckpointtext->text, "Last target ahead");
  GameSeconds(2.95);
  EXPECT_FALSE(box->activeSelf());
  GameSeconds(0.1);
  EXPECT_TRUE(box->activeSelf());
  // Brings the clock to 14.95 s after the call; the box, shown at about 3 s, goes at about 15 s.
  GameSeconds(11.9);
  EXPECT_TRUE(box->activeSelf());
  GameSeconds(0.1);
  EXPECT_FALSE(box->activeSelf());

  ASSERT_EQ(objectives->FindOperation("settextontext")->Call(OperationArg{}), "");
  EXPECT_EQ(objectives->lastcheckpointtext->text, "");
  GameSeconds(0.15);
  EXPECT_TRUE(box->activeSelf()) << "an empty message box";
  // For this operation the box is already up at 0.15 s and gone at 5.05 s.
  GameSeconds(4.9);
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace

namespace {

// An intro on the played level, as the mission scene gives every level; added to the live level,
// it wakes at once with its default three seconds.
LevelIntro* AddIntro(MissionWorld& w) { return w.manager->activeLevel[w.plan.level]->AddComponent<LevelIntro>(); }

TEST(LevelIntroTest, ItsFirstFrameGivesTheCounterItsTotalAndItsEndStartsTheObjectivesAgain) {
  MissionWorld w;
  w.Play({.objectives = {{ObjectiveTypes::Kill, 2}, {ObjectiveTypes::Kill, 2}}, .counter = 2});
  AddIntro(w);
  w.Frames(2);
  EXPECT_TRUE(w.objectives->Started);
  EXPECT_EQ(w.objectives->Enemies, 2);
  w.dialogs->StartGame();
  w.objectives->Enemies = 7;  // as if the objectives had been set up oddly: the intro's end resets them
  // The two frames run before play leave this short of three seconds even if they count, so the 7
  // must still stand. The next wait crosses the end, and the counter's 2 returns.
  w.GameSeconds(2.9);
  EXPECT_EQ(w.objectives->Enemies, 7);
  w.GameSeconds(0.15);
  EXPECT_EQ(w.objectives->Enemies, 2);
  EXPECT_EQ(w.objectives->Progress, 0);
  EXPECT_EQ(w.manager->activeLevel[w.plan.level]->GetComponent<LevelIntro>(), nullptr) << "it removes itself";
}

TEST(LevelIntroTest, KillsMadeBeforeTheIntroEndsStand) {
  MissionWorld w;
  w.Play({.objectives = {{ObjectiveTypes::Kill, 2}, {ObjectiveTypes::Kill, 2}}, .counter = 2});
  AddIntro(w);
  w.Frames(1);
  w.dialogs->StartGame();
  w.objectives->EnemyKilled();
  w.objectives->EnemyKilled();  // the first objective is done within the intro's three seconds
  w.GameSeconds(3.05);
  // Both counts are 2 here, so it is Progress staying at 1 that shows the intro's end did not
  // start the first objective again.
  EXPECT_EQ(w.objectives->Progress, 1);
  EXPECT_EQ(w.objectives->Enemies, 2) << "the second objective's enemies, not the first's again";
}

}  // namespace
