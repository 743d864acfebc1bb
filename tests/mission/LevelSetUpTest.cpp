/*
 * Checks how a stored mode and level index become a playable mission, from the pure lookup to the
 * running scene. The table test asks RowFor directly. The scene tests call Play with a mode and
 * level, then read the result from the manager's level lists, the player's position and the static
 * RenderSettings. Play leaves the mission behind its briefing with game time frozen, so tests of
 * timed or in-play behaviour must call StartGame first. RealSeconds drives what runs during the
 * briefing, GameSeconds what runs after it. The last test covers the colour parser that the fog
 * checks rely on.
 */
#include "MissionFixture.h"
#include "mission/LevelSetup.h"

namespace {

// A malformed string fails the test but does not stop it, and the colour then comes back with its
// default value.
Color Html(const char* text) {
  Color c;
  EXPECT_TRUE(TryParseHtmlString(text, c)) << text;
  return c;
}

// Mode 4 has no case of its own: it takes the default branch, as would any mode outside 1 to 3.
// The result refers into the manager, so it is valid only while that manager lives.
const std::vector<GameObject*>& LevelsOf(const LevelManger& m, int mode) {
  switch (mode) {
    case 1: return m.ActiveLevels5;
    case 2: return m.ActiveLevels2;
    case 3: return m.ActiveLevels4;
    default: return m.activeLevel;
  }
}

TEST(LevelSetupRowTest, EachModeAndIndexPlaysInItsPlace) {
  struct Case {
    int mode, index;
    bool known;
    int environment;
    bool sky;
    const char* fog;
    bool density, reopens;
  };
  // In mode 4 the index modulo 3 picks the place up to level 30: remainder 0 gives environment 2,
  // 1 gives 0 and 2 gives 1. So 30 % 3 = 0 lands on environment 2 and reopens, while 31 falls
  // outside the cycle.
  const Case cases[] = {
      {1, 0, true, 2, true, "#C5AB78", false, false},
      {2, 5, true, 0, true, "#C5AB78", false, false},
      {3, 7, true, 1, true, "#92C1DB", true, false},
      {4, 0, true, 2, true, "#C5AB78", false, true},
      {4, 1, true, 0, true, "#C5AB78", false, false},
      {4, 2, true, 1, true, "#92C1DB", true, false},
      {4, 30, true, 2, true, "#C5AB78", false, true},  // the last level that still turns
      {4, 31, true, 2, false, "", false, false},       // beyond: template 2, the scene's sky and fog
      {4, 44, true, 2, false, "", false, false},
      {0, 3, false, 0, false, "", false, false},  // no mode chosen
      {5, 3, false, 0, false, "", false, false},
  };
  for (const Case& c : cases) {
    const LevelSetup::Row r = LevelSetup::RowFor(c.mode, c.index);
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.index);
    EXPECT_EQ(r.known, c.known) << row;
    EXPECT_EQ(r.environment, c.environment) << row;
    EXPECT_EQ(r.setsSky, c.sky) << row;
    EXPECT_EQ(r.fogColor, c.fog) << row;
    EXPECT_EQ(r.setsFogDensity, c.density) << row;
    EXPECT_EQ(r.reopensLevel, c.reopens) << row;
  }
}

TEST(MissionSetUpTest, TheChosenLevelIsSwitchedOnWithItsSceneryAndThePlayerAtItsStart) {
  struct Case {
    int mode, level;
    const char* environment;
    const char* sky;
    const char* fog;
    float density;
  };
  // Density 0.01 is what remains where the row sets none; only the mode 3 row brings 0.02. Mode 4
  // level 7 gives 7 % 3 = 1, hence environment 0.
  const Case cases[] = {
      {1, 4, "Environment2(Clone)", "sky2", "#C5AB78", 0.01f},
      {2, 3, "Environment0(Clone)", "sky0", "#C5AB78", 0.01f},
      {3, 8, "Environment1(Clone)", "sky1", "#92C1DB", 0.02f},
      {4, 7, "Environment0(Clone)", "sky0", "#C5AB78", 0.01f},
  };
  for (const Case& c : cases) {
    MissionWorld w;
    w.Play({.mode = c.mode, .level = c.level});
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
    EXPECT_NE(w.engine.Find(c.environment), nullptr) << row;
    EXPECT_EQ(RenderSettings::skybox.name, c.sky) << row;
    EXPECT_EQ(RenderSettings::fogColor, Html(c.fog)) << row;
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, c.density) << row;
    const auto& levels = LevelsOf(*w.manager, c.mode);
    // Checks the whole list, so a second level left switched on fails as surely as the chosen one
    // being off.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
      EXPECT_EQ(levels[i]->activeSelf(), i == c.level) << row << ", level root " << i;
    // Each start is told apart by its coordinates, x for the mode and z for the level: mode 3
    // level 8 must put the player at x 3, z 8.
    const Vector3 at = w.player->transform().position();
    EXPECT_EQ(at.x, static_cast<float>(c.mode)) << row;
    EXPECT_EQ(at.z, static_cast<float>(c.level)) << row;
  }
}

TEST_F(MissionTest, ModeFourPastLevelThirtyCopiesTheLastPlaceAndKeepsTheScenesSkyAndFog) {
  // Set before Play, so that any sky written during set-up would replace this name and show.
  RenderSettings::skybox = {"scene sky", Color::white(), Color::white()};
  Play({.mode = 4, .level = 31});
  EXPECT_TRUE(Logged("else condition"));
  EXPECT_NE(engine.Find("Environment2(Clone)"), nullptr);
  EXPECT_EQ(RenderSettings::skybox.name, "scene sky");
  EXPECT_EQ(RenderSettings::fogColor, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(manager->activeLevel[31]->activeSelf());
  EXPECT_EQ(player->transform().position().z, 31.f);
}

TEST_F(MissionTest, AStoredModeOutsideOneToFourSetsNothingUp) {
  Play({.mode = 0, .level = 2});
  for (int mode = 1; mode <= 4; ++mode)
    for (GameObject* level : LevelsOf(*manager, mode)) EXPECT_FALSE(level->activeSelf()) << level->name;
  for (const char* e : {"Environment0(Clone)", "Environment1(Clone)", "Environment2(Clone)"})
    EXPECT_EQ(engine.Find(e), nullptr) << e;
  // Level 2's start would have z 2, so the origin shows the player was not moved.
  EXPECT_EQ(player->transform().position(), Vector3::zero());
}

TEST_F(MissionTest, ModeFourEveryThirdLevelIsSwitchedOnAgainTenSecondsIntoTheMission) {
  Play({.mode = 4, .level = 3});
  // Play left the level on, so it is switched off by hand; only the delayed reopening can bring it
  // back.
  manager->activeLevel[3]->SetActive(false);
  RealSeconds(20);  // behind the briefing panel the game is frozen
  EXPECT_FALSE(manager->activeLevel[3]->activeSelf());
  dialogs->StartGame();
  // 9.9 s and then 0.2 s more bracket the ten-second mark, counted from StartGame.
  GameSeconds(9.9);
  EXPECT_FALSE(manager->activeLevel[3]->activeSelf());
  GameSeconds(0.2);
  EXPECT_TRUE(manager->activeLevel[3]->activeSelf());
}

TEST(MissionSetUpTest, LevelsNineFourteenAndNineteenPlayWithoutOnePieceOfScenery) {
  struct Case {
    int mode, level;
    bool mountain, container1, container2;
  };
  // The last row is the control: at level 8 all three pieces stay.
  const Case cases[] = {{4, 9, false, true, true}, {1, 14, true, false, true}, {3, 19, true, true, false},
                        {2, 8, true, true, true}};
  for (const Case& c : cases) {
    MissionWorld w;
    w.Play({.mode = c.mode, .level = c.level});
    const std::string row = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
    EXPECT_EQ(w.manager->mountain->activeSelf(), c.mountain) << row;
    EXPECT_EQ(w.manager->container1->activeSelf(), c.container1) << row;
    EXPECT_EQ(w.manager->container2->activeSelf(), c.container2) << row;
    EXPECT_TRUE(w.Logged("Level is " + std::to_string(c.level))) << row;
  }
}

TEST_F(MissionTest, TheBriefingIsChosenByLevelIndexWithOneTextForEveryLevelFromSevenOn) {
  Play({});
  const std::pair<int, const char*> cases[] = {{0, "zero"}, {6, "six"}, {7, "later"}, {8, "later"}, {44, "later"}};
  for (const auto& [index, text] : cases) EXPECT_EQ(manager->StatementFor(index), text) << "level " << index;
}

TEST_F(MissionTest, TheBriefingIsTypedInRealTimeAndPlayStopsItWhereItIs) {
  Play({.level = 3});  // "three"
  // A reference, so each check below reads the text as it stands at that moment.
  const Text& typed = *manager->missionText;
  EXPECT_EQ(typed.text, "");
  RealSeconds(0.45);
  EXPECT_EQ(typed.text, "");
  RealSeconds(0.1);  // the first letter after half a second
  EXPECT_EQ(typed.text, "t");
  RealSeconds(0.22);  // a frame and 0.2 s per letter
  EXPECT_EQ(typed.text, "th");
  dialogs->StartGame();
  // Long enough for the remaining three letters at about 0.2 s each, had typing gone on.
  RealSeconds(3);
  EXPECT_EQ(typed.text, "th");
  EXPECT_EQ(manager->i, 2);
}

TEST_F(MissionTest, TheEnemyCounterShowsWhatIsLeftOverTheTotalOfTheFirstFrame) {
  Play({.objectives = {{ObjectiveTypes::Kill, 4}}, .counter = 4});
  // Without an intro the objectives start with play, so the first frame's total is 0.
  EXPECT_EQ(manager->texttarget->text, "0 / 0");
  dialogs->StartGame();
  Frames(1);
  // The total stays at the first frame's 0 even though four enemies are now left; only the
  // left-hand number follows the kills.
  EXPECT_EQ(manager->texttarget->text, "4 / 0");
  objectives->EnemyKilled();
  Frames(1);
  EXPECT_EQ(manager->texttarget->text, "3 / 0");
}

}  // namespace

namespace {

TEST(HtmlColourTest, ReadsSixAndEightDigitsAndRefusesTheRestLeavingTheColourAlone) {
  struct Case {
    const char* text;
    bool ok;
    Color colour;
  };
  // Each pair of hex digits is one channel over 255: C5 is 12 * 16 + 5 = 197. The leading # is
  // optional, case does not matter, and a fourth pair is alpha, which is 1 when absent.
  const Case cases[] = {
      {"#C5AB78", true, {197 / 255.f, 171 / 255.f, 120 / 255.f, 1}},
      {"92c1db", true, {146 / 255.f, 193 / 255.f, 219 / 255.f, 1}},
      {"#FF000080", true, {1, 0, 0, 128 / 255.f}},
      {"#C5AB7", false, {}},   // one digit short
      {"#C5AB7G", false, {}},  // not a hex digit
      {"", false, {}},
  };
  // Differs from a default colour in its channels, so a refused string that still wrote to the
  // output would be noticed.
  constexpr Color kBefore{0.1f, 0.2f, 0.3f, 0.4f};
  for (const Case& c : cases) {
    Color out = kBefore;
    EXPECT_EQ(TryParseHtmlString(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.colour : kBefore) << c.text;
  }
  EXPECT_EQ(HtmlString({197 / 255.f, 171 / 255.f, 120 / 255.f, 1}), "#C5AB78");
}

}  // namespace
