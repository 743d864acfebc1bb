/*
 * Plays the training range, then the tutorial's first and completing steps, on real scenes with no
 * window, pressing controls by name and reading back component state. The TrainingScene tests
 * share a fixture whose constructor only registers the scenes, so each one calls FromTheMenu
 * before it looks up an object. Frames pass only when a test steps the engine, which keeps timing
 * in frame counts. The tutorial tests build a Mission for a mode and level instead and check what
 * is showing as soon as it exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "MissionScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "kit/AimControl.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitInput.h"
#include "kit/PlayerBody.h"
#include "kit/TouchLookPad.h"
#include "kit/Weapon.h"
#include "mission/TrainingGameManager.h"
#include "scenes/BuildList.h"

namespace {

// Frame counts below are times at this rate: 12 frames are 0.2 s, 30 are half a second, 60 * 10
// are ten seconds.
constexpr double kFrame = 1.0 / 60;

// The real game from the main menu on, with the shipped content.
class TrainingScene : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the store already exists when PlayerPrefs is
  // pointed at it.
  TrainingScene() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    RegisterScenes(engine, std::make_shared<const GameContent>(Content()));
  }
  // PlayerPrefs is global and holds a bare pointer, so it must let go before the store member is
  // freed.
  ~TrainingScene() override { PlayerPrefs::Use(nullptr); }

  // The training ground as the menu's button opens it.
  void FromTheMenu() {
    engine.Boot(1);
    engine.Step(kFrame);
    // A failed ASSERT leaves only this helper, not the test that called it. The new scene is
    // looked for only after a further step.
    ASSERT_EQ(Pointer::Click(Object("TrainingButton")), "");
    engine.Step(kFrame);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Training");
    engine.Step(kFrame);
  }
  GameObject& Object(const std::string& name) {
    // FindAny also finds switched-off objects, which the checks on the hidden pause panel need.
    // The throw fails the test with the missing name instead of dereferencing null.
    GameObject* g = engine.FindAny(name);
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
  }
  void Click(const std::string& name) { ASSERT_EQ(Pointer::Click(Object(name)), "") << name; }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step(kFrame);
  }
  // Stands the player at a point of the range (its own frame), facing down the lanes.
  void StandAt(Vector3 local) {
    Transform& t = Object("Player").transform();
    // With the range at (-247, 0, 51), where the first test expects it, a local {-5, 0, -16}
    // becomes (-252, 0, 35).
    t.SetPosition(Vector3{TrainingGameManager::kEnviromentX, TrainingGameManager::kEnviromentY,
                          TrainingGameManager::kEnviromentZ} + local);
    t.SetRotation(Quaternion::identity());
    Physics::SyncTransforms();
    Frames(2);
  }
  Weapon& Rifle() { return *Object("Weapon1_AK47").GetComponent<Weapon>(); }

  // Declared before the engine so that it is destroyed after it.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};

TEST_F(TrainingScene, TheMenusTrainingButtonOpensTheRangeAndHomeFromThePauseGoesBack) {
  FromTheMenu();
  const Vector3 at = Object("Enviroment(Clone)").transform().position();
  EXPECT_EQ(at, (Vector3{-247, 0, 51}));
  EXPECT_EQ(Object("Enviroment(Clone)").transform().rotation(), Quaternion::identity());
  EXPECT_FALSE(Object("pausePanel").activeInHierarchy());

  Click("PauseBtn");
  // No frame is stepped between the click and these checks, so the button has to act at once.
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_TRUE(Object("pausePanel").activeInHierarchy());
  Click("ResumeButton");
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(Object("pausePanel").activeInHierarchy());

  Click("PauseBtn");
  Click("HomeButton");
  engine.Step(kFrame);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  // The time scale is global: the 0 set by the pause would carry over into the menu if going home
  // did not restore it.
  EXPECT_EQ(Time::timeScale, 1.f) << "the menu runs at once: its timers go on game time";

  // Straight back from the menu, without level selection: the range runs again.
  Click("TrainingButton");
  engine.Step(kFrame);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Training");
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(Object("pausePanel").activeInHierarchy());
}

TEST_F(TrainingScene, ThePausePanelsSoundAndSensitivityReachTheStoreAndTheLookPad) {
  FromTheMenu();
  Click("PauseBtn");
  ASSERT_EQ(Pointer::SetToggle(Object("SoundToggle"), false), "");
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Volume), 0);
  ASSERT_EQ(Pointer::Slide(Object("SensitivitySlider"), 0.9f), "");
  EXPECT_FLOAT_EQ(Object("Sensitivity").GetComponent<TouchLookPad>()->smoothing, 0.9f);
}

TEST_F(TrainingScene, ATargetInALaneFallsToTheRifleTappedFromItsButton) {
  FromTheMenu();
  StandAt({-5, 0, -16});  // 8 m short of the near target of lane 2
  // Without this, a target that was never there would pass the final check.
  ASSERT_NE(engine.FindAny("Target1"), nullptr);
  const float full = Object("Target1").GetComponent<EnemyDamage>()->hitPoints;
  // At most 60 taps, 0.2 s apart, stopping early once the target is gone from the scene.
  for (int shot = 0; shot < 60 && engine.FindAny("Target1"); ++shot) {
    Click("FireButton");
    Frames(12);
  }
  EXPECT_EQ(engine.FindAny("Target1"), nullptr) << "started with " << full << " hit points";
  // Clip and reserve are added together so that a reload during the loop cannot hide the rounds
  // fired.
  EXPECT_LT(Rifle().bulletsLeft + Rifle().ammo, Rifle().bulletsPerClip + Rifle().maxAmmo);
}

TEST_F(TrainingScene, ThePointerHeldOnFireKeepsFiringAndLettingGoStops) {
  FromTheMenu();
  StandAt({0, 0, -30});
  const UiItem* fire = nullptr;
  // Kept in a local because `fire` points into it.
  const std::vector<UiItem> drawn = CollectUi(engine);
  for (const UiItem& item : drawn)
    if (item.object == &Object("FireButton")) fire = &item;
  ASSERT_NE(fire, nullptr);
  Input::SetMousePosition({fire->rect.x + fire->rect.width / 2, fire->rect.y + fire->rect.height / 2});
  Input::SetMouseButton(0, true);
  const int before = Rifle().bulletsLeft;
  Frames(30);
  // Read before the button is released; a single round fired after that fails the equality below.
  const int held = Rifle().bulletsLeft;
  EXPECT_LE(held, before - 3) << "half a second held fires a burst";
  Input::SetMouseButton(0, false);
  Frames(30);
  EXPECT_EQ(Rifle().bulletsLeft, held);
  EXPECT_FALSE(Object("Player").GetComponent<KitInput>()->state.fireHeld);
}

TEST_F(TrainingScene, TheMoveAimAndJumpButtonsDriveThePlayer) {
  FromTheMenu();
  StandAt({0, 0, -45});
  const Vector3 start = Object("Player").transform().position();
  // Forward is +z, since StandAt leaves the player unrotated. Each frame gets its own tap, as
  // nothing holds the button down.
  for (int k = 0; k < 30; ++k) {
    Click("MoveForward");
    Frames(1);
  }
  EXPECT_GT(Object("Player").transform().position().z, start.z + 0.3f);

  AimControl* aim = Object("Player").GetComponent<AimControl>();
  Click("AimButton");
  Frames(2);
  EXPECT_TRUE(aim->zoomed) << "a tap switches the aim on";
  Click("AimButton");
  Frames(2);
  EXPECT_FALSE(aim->zoomed);

  Frames(30);  // on the ground
  const float ground = Object("Player").transform().position().y;
  Click("JumpButton");
  // Sampled a sixth of a second into the jump, while the player should still be in the air.
  Frames(10);
  EXPECT_GT(Object("Player").transform().position().y, ground + 0.2f);
}

TEST_F(TrainingScene, TheWalkersWalkTheirRoutesAndNeverHurtThePlayer) {
  FromTheMenu();
  const Vector3 start = Object("Walker0").transform().position();
  Frames(60 * 10);  // the player behind the firing line, out of their sight
  EXPECT_GT(Vector3::Distance(Object("Walker0").transform().position(), start), 5.f);

  StandAt({0, 0, 10});  // in the open between their routes
  const float health = Object("Player").GetComponent<PlayerBody>()->hitPoints;
  Frames(60 * 20);
  // Summed over the walkers, so one that fires is enough. Without any shots, unchanged health
  // would prove nothing.
  int shots = 0;
  for (const char* w : {"Walker0", "Walker1", "Walker2"}) shots += Object(w).GetComponent<EnemyAI>()->shotsFired;
  EXPECT_GT(shots, 0) << "they do fight back";
  EXPECT_EQ(Object("Player").GetComponent<PlayerBody>()->hitPoints, health);
}

// The tutorial on the real mission scene: what a new player sees on the first level, and the
// level that completes it.
TEST(TutorialScene, ANewPlayerOnTheFirstLevelOfModeFourSeesThreePagesAndTwoButtons) {
  Mission mission(4, 0);
  const std::string buttons[] = {"FireButton", "MoveButtons", "AimButton",   "ReloadButton",
                                 "JumpButton", "CrouchButton", "GrenadeButton"};
  // Comparing whole sets catches an extra page or button as well as a missing one. Button numbers
  // index the array above, so {0, 1} means FireButton and MoveButtons.
  std::set<int> shownPages, shownButtons;
  for (int p = 0; p < 8; ++p)
    if (mission.engine.FindAny("TutorialPage" + std::to_string(p))->activeInHierarchy()) shownPages.insert(p);
  for (int b = 0; b < 7; ++b)
    if (mission.engine.FindAny(buttons[b])->activeInHierarchy()) shownButtons.insert(b);
  EXPECT_EQ(shownPages, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(shownButtons, (std::set<int>{0, 1}));
  EXPECT_TRUE(Logging::Contains("tutorial2"));
  // Seeing the first level does not mark the tutorial as done; the next test expects 1 here.
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Tutorial), 0);
}

TEST(TutorialScene, StartingLevelSixCompletesTheTutorialWithEveryButtonAndNoPage) {
  // Mode 2, level index 6: the stored flag must be set by starting the level, as the test plays
  // none of it.
  Mission mission(2, 6);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Tutorial), 1);
  for (const char* b : {"FireButton", "MoveButtons", "AimButton", "ReloadButton", "JumpButton", "CrouchButton",
                        "GrenadeButton"})
    EXPECT_TRUE(mission.engine.FindAny(b)->activeInHierarchy()) << b;
  for (int p = 0; p < 8; ++p)
    EXPECT_FALSE(mission.engine.FindAny("TutorialPage" + std::to_string(p))->activeInHierarchy()) << p;
}

}  // namespace
