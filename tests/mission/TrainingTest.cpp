/*
 * Boots a training scene holding little more than its manager and calls the manager's button and
 * slider handlers directly. The checks cover the copied scenery, the game speed across pause,
 * resume and scene changes, and which settings reach the preferences. Scene changes take effect in
 * a following step, so a test steps the engine after Home or LoadScene before it looks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/StoredKeys.h"
#include "kit/TouchLookPad.h"
#include "mission/TrainingGameManager.h"

namespace {

// The training scene with only its manager, a scenery template that records where it was
// copied, a pause panel and a look pad; "MainMenu" is an empty scene to go home to.
class TrainingTest : public ::testing::Test {
 protected:
  TrainingTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    // No builder, so the scene comes up empty; it is there to be loaded by name.
    engine.AddScene("MainMenu", nullptr);
    // Runs again when the scene is loaded again, which points manager and pad at the new objects.
    // A pointer copied out before that would be stale.
    engine.AddScene("Training", [this](Scene& s) {
      manager = s.CreateRoot("TrainingGameManager")->AddComponent<TrainingGameManager>();
      manager->Enviroment = std::make_shared<const Prefab>(Prefab{"Enviroment", [](GameObject& root) {
        root.AddChild("Ground");
      }});
      manager->pausePanel = s.CreateRoot("pausePanel");
      manager->pausePanel->SetActive(false);
      manager->Sensitivity = s.CreateRoot("Sensitivity");
      pad = manager->Sensitivity->AddComponent<TouchLookPad>();
    });
    // Scenes are numbered from 0 in the order they were added, so 1 starts in Training and not in
    // the menu.
    engine.Boot(1);
    engine.Step(1.0 / 60);
  }
  // Takes the bare pointer away from the global preferences before the store, a member, is
  // destroyed.
  ~TrainingTest() override { PlayerPrefs::Use(nullptr); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  TrainingGameManager* manager = nullptr;
  TouchLookPad* pad = nullptr;
};

TEST_F(TrainingTest, TheSceneryIsCopiedInOnceAtItsPlaceUnturned) {
  int copies = 0;
  GameObject* copy = nullptr;
  engine.ForEachObject([&](GameObject& g) {
    if (g.name == "Enviroment(Clone)") {
      // Counts on after the first match, so that a second copy would be noticed.
      ++copies;
      copy = &g;
    }
    return true;
  });
  ASSERT_EQ(copies, 1);
  const Vector3 at = copy->transform().position();
  EXPECT_FLOAT_EQ(at.x, -247);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_FLOAT_EQ(at.z, 51);
  EXPECT_EQ(copy->transform().rotation(), Quaternion::identity());
  EXPECT_NE(copy->FindChild("Ground"), nullptr);
}

TEST_F(TrainingTest, TheRangeOpensRunningWhateverSpeedTheLastSceneLeft) {
  manager->DiaPause();
  manager->Home();
  engine.Step(1.0 / 60);
  // Makes sure the speed really is 0 before the range is loaded again; otherwise the check below
  // would pass without the manager doing anything.
  ASSERT_EQ(Time::timeScale, 0.f);
  SceneManager::LoadScene("Training");
  engine.Step(1.0 / 60);
  EXPECT_EQ(Time::timeScale, 1.f);
  // This is the manager of the newly loaded scene, set by the builder.
  EXPECT_FALSE(manager->pausePanel->activeSelf());
}

TEST_F(TrainingTest, PauseFreezesTheGameBehindThePanelAndResumeLetsItRun) {
  manager->DiaPause();
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_TRUE(manager->pausePanel->activeSelf());
  const double before = Time::time;
  engine.Step(1.0 / 60);
  EXPECT_EQ(Time::time, before);
  manager->Resume();
  EXPECT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(manager->pausePanel->activeSelf());
  engine.Step(1.0 / 60);
  EXPECT_GT(Time::time, before);
}

// Level selection sets the speed back when the menu opens it; Home itself leaves it alone.
TEST_F(TrainingTest, HomeFromThePauseGoesToTheMenuWithTheGameStillFrozen) {
  manager->DiaPause();
  manager->Home();
  engine.Step(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_EQ(Time::timeScale, 0.f);
}

TEST_F(TrainingTest, TheSoundSwitchSetsTheVolumeAndStoresIt) {
  manager->Sound(false);
  EXPECT_EQ(AudioListener::volume, 0.f);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Volume), 0);
  // A missing key also reads as 0, so the line above alone would not prove that switching the
  // sound off was stored.
  EXPECT_TRUE(PlayerPrefs::HasKey(StoredKeys::Volume));
  manager->Sound(true);
  EXPECT_EQ(AudioListener::volume, 1.f);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Volume), 1);
}

TEST_F(TrainingTest, TheSensitivitySliderSetsTheLookPadWithoutStoringIt) {
  manager->OnSensitivityValueChange(0.8f);
  EXPECT_FLOAT_EQ(pad->smoothing, 0.8f);
  EXPECT_FALSE(PlayerPrefs::HasKey(StoredKeys::Sensitivity));
  manager->Sensitivity = nullptr;  // a scene without a pad: nothing to set, nothing breaks
  manager->OnSensitivityValueChange(0.2f);
  // Still the value from the first call: with no look pad attached, the 0.2 reaches nothing.
  EXPECT_FLOAT_EQ(pad->smoothing, 0.8f);
}

}  // namespace
