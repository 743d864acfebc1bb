#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/GlobalScripts.h"
#include "game/StoredKeys.h"
#include "mission/TutorialController.h"

namespace {

// What the scene shows before the tutorial acts: an arbitrary mix, so "unchanged" cannot pass by
// chance as "all on" or "all off".
const std::set<int> kDefaultPages{1, 5};
const std::set<int> kDefaultButtons{0, 3};

// A scene with only the tutorial, its eight pages and seven buttons, opened for one stored
// tutorial flag, mode and level index.
class TutorialScene {
 public:
  TutorialScene(int tutorial, int mode, int level) {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    if (tutorial >= 0) PlayerPrefs::SetInt(StoredKeys::Tutorial, tutorial);  // below 0: never written
    PlayerPrefs::SetInt(StoredKeys::Mode, mode);
    GlobalScripts::CurrLevelIndex = level;
    engine.AddScene("GamePlay", [this](Scene& s) {
      controller = s.CreateRoot("Tutorial")->AddComponent<TutorialController>();
      GameObject* ui = s.CreateRoot("UI");
      for (int p = 0; p < TutorialController::kPages; ++p) {
        GameObject* g = ui->AddChild("Page" + std::to_string(p));
        g->SetActive(kDefaultPages.count(p) > 0);
        controller->TutorialControl[static_cast<std::size_t>(p)] = g;
      }
      for (int b = 0; b < TutorialController::kButtons; ++b) {
        GameObject* g = ui->AddChild("Button" + std::to_string(b));
        g->SetActive(kDefaultButtons.count(b) > 0);
        controller->ControlsButtons[static_cast<std::size_t>(b)] = g;
      }
    });
    engine.Boot();
    engine.Step(1.0 / 60);
  }
  ~TutorialScene() { PlayerPrefs::Use(nullptr); }

  std::set<int> PagesOn() const { return On(controller->TutorialControl); }
  std::set<int> ButtonsOn() const { return On(controller->ControlsButtons); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  TutorialController* controller = nullptr;

 private:
  template <class Array>
  static std::set<int> On(const Array& objects) {
    std::set<int> on;
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->activeSelf()) on.insert(static_cast<int>(i));
    return on;
  }
};

const std::set<int> kAllButtons{0, 1, 2, 3, 4, 5, 6};

struct Row {
  const char* what;
  int tutorial;  // stored "Tutorial"; -1 never written
  int mode;
  int level;
  std::set<int> pages, buttons;
  int tutorialAfter;
  std::vector<std::string> log;
};

TEST(TutorialTest, EachLevelShowsItsStepUntilTheTutorialIsDone) {
  const std::vector<Row> rows = {
      {"new player, first level", -1, 4, 0, {0, 1, 2}, {0, 1}, 0, {"tutorial", "tutorial1", "tutorial2"}},
      {"level 1", 0, 4, 1, {3}, {0, 1, 2}, 0, {"tutorial", "tutorial1"}},
      {"level 2", 0, 4, 2, {4}, {0, 1, 2, 3}, 0, {"tutorial", "tutorial1"}},
      {"level 3", 0, 1, 3, {5}, {0, 1, 2, 3, 4}, 0, {"tutorial", "tutorial1"}},
      {"level 4", 0, 2, 4, {6}, {0, 1, 2, 3, 4, 5}, 0, {"tutorial", "tutorial1"}},
      {"level 5", 0, 3, 5, {7}, kAllButtons, 0, {"tutorial", "tutorial1"}},
      // Starting level 6 completes it, in any mode.
      {"level 6 completes it", 0, 2, 6, {}, kAllButtons, 1, {"tutorial", "tutorial1"}},
      // A jump past the table keeps the scene's own pages and buttons, and the tutorial open.
      {"level 7 before completion", 0, 4, 7, kDefaultPages, kDefaultButtons, 0, {"tutorial", "tutorial1"}},
      {"level 30 before completion", -1, 1, 30, kDefaultPages, kDefaultButtons, 0, {"tutorial", "tutorial1"}},
      {"a level index below 0", 0, 4, -1, kDefaultPages, kDefaultButtons, 0, {"tutorial", "tutorial1"}},
      // Once done, every mission has all the buttons and no page.
      {"done, level 0", 1, 4, 0, {}, kAllButtons, 1, {}},
      {"done, level 3", 1, 3, 3, {}, kAllButtons, 1, {}},
      {"done, level 12", 1, 1, 12, {}, kAllButtons, 1, {}},
      // No mode chosen, or one the game does not have: nothing changes.
      {"mode 0, new player", 0, 0, 0, kDefaultPages, kDefaultButtons, 0, {"tutorial"}},
      {"mode 5, new player", 0, 5, 2, kDefaultPages, kDefaultButtons, 0, {"tutorial"}},
      {"mode 0, done", 1, 0, 0, kDefaultPages, kDefaultButtons, 1, {}},
      // A flag that is neither 0 nor 1 is neither a tutorial to run nor a finished one.
      {"flag 2", 2, 4, 0, kDefaultPages, kDefaultButtons, 2, {}},
  };
  for (const Row& r : rows) {
    TutorialScene scene(r.tutorial, r.mode, r.level);
    EXPECT_EQ(scene.PagesOn(), r.pages) << r.what;
    EXPECT_EQ(scene.ButtonsOn(), r.buttons) << r.what;
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Tutorial), r.tutorialAfter) << r.what;
    EXPECT_EQ(Logging::Lines(0), r.log) << r.what;
  }
}

TEST(TutorialTest, ItActsOnceOnTheFirstFrameOnly) {
  TutorialScene scene(0, 4, 0);
  scene.controller->ControlsButtons[5]->SetActive(true);
  scene.controller->TutorialControl[0]->SetActive(false);  // a page the player closed stays closed
  for (int k = 0; k < 5; ++k) scene.engine.Step(1.0 / 60);
  EXPECT_EQ(scene.ButtonsOn(), (std::set<int>{0, 1, 5}));
  EXPECT_EQ(scene.PagesOn(), (std::set<int>{1, 2}));
  EXPECT_EQ(Logging::LineCount(), 3u);
}

TEST(TutorialTest, AfterLevelSixTheNextMissionOfAnyModeHasEveryButton) {
  TutorialScene scene(0, 2, 6);
  PlayerPrefs::SetInt(StoredKeys::Mode, 4);
  GlobalScripts::CurrLevelIndex = 0;
  SceneManager::LoadScene("GamePlay");
  scene.engine.Step(1.0 / 60);
  scene.engine.Step(1.0 / 60);
  EXPECT_EQ(scene.ButtonsOn(), kAllButtons);
  EXPECT_TRUE(scene.PagesOn().empty());
  EXPECT_FALSE(Logging::Contains("tutorial2"));
}

}  // namespace
