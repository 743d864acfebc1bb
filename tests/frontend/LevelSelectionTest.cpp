/*
 * Checks how the level-selection panel turns the stored level counts into open and locked buttons,
 * and what its buttons do. Each test fills the in-memory store first, then calls
 * OpenLevelSelection, because the counts are read when the hidden panel is first shown. Results
 * are read from the button objects, from the store, where corrected counts are written back, and
 * from GlobalScripts, which carries the chosen level.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Time.h"

namespace {

class LevelSelectionTest : public MenuTest {
 protected:
  void OpenLevelSelection() {
    BootMenu();
    menu->lvlSelection->SetActive(true);
    Frames(2);  // Start, then the first per-frame unlock
  }
  static bool Clickable(GameObject* b) { return b->GetComponent<Button>()->interactable; }
  static bool Pulsing(GameObject* b) { return b->GetComponent<TweenScale>()->enabled(); }
  // Takes the mode as 1 to 4; another number would index outside the array.
  const std::vector<GameObject*>& List(int mode) const {
    const std::vector<GameObject*>* lists[4] = {&selection->levelsContent1, &selection->levelsContent2,
                                                &selection->levelsContent3, &selection->levelsContent4};
    return *lists[mode - 1];
  }
};

TEST_F(LevelSelectionTest, AFirstVisitOpensLevelZeroOfEveryMode) {
  OpenLevelSelection();
  for (int mode = 1; mode <= 4; ++mode) {
    EXPECT_EQ(store->GetInt("Tank" + std::to_string(mode)), 1);
    const auto& list = List(mode);
    for (int i = 0; i < kLevelsPerList; ++i) {
      EXPECT_EQ(Clickable(list[i]), i == 0) << "mode " << mode << " level " << i;
      EXPECT_EQ(Active(Lock(list[i])), i != 0) << "mode " << mode << " level " << i;
      EXPECT_EQ(Pulsing(list[i]), i == 0) << "mode " << mode << " level " << i;
    }
  }
  EXPECT_EQ(selection->open4, 0);
}

TEST_F(LevelSelectionTest, StoredCountsAreClampedAndOpenThatManyLevels) {
  // The four counts cover the clamp: 50 drops to mode 4's cap of 45, -4 rises to 1, while 3 and 12
  // pass unchanged.
  store->SetInt("Tank2", 3);
  store->SetInt("Tank4", 50);
  store->SetInt("Tank1", -4);
  store->SetInt("Tank3", 12);
  OpenLevelSelection();
  EXPECT_EQ(store->GetInt("Tank4"), 45);
  EXPECT_EQ(store->GetInt("Tank1"), 1);
  EXPECT_EQ(store->GetInt("Tank3"), 12);
  EXPECT_EQ(selection->levelOpenMode2, 3);
  // open2 is the zero-based index of the newest open level, so a count of 3 gives 2, the one
  // button that pulses.
  EXPECT_EQ(selection->open2, 2);
  const auto& mode2 = List(2);
  for (int i = 0; i < kLevelsPerList; ++i) {
    EXPECT_EQ(Clickable(mode2[i]), i < 3) << i;
    EXPECT_EQ(Active(Lock(mode2[i])), i >= 3) << i;
    EXPECT_EQ(Pulsing(mode2[i]), i == 2) << i;
  }
  // Counts beyond the list (45 open levels, 6 buttons here) open the whole list and stop there.
  for (GameObject* b : List(4)) EXPECT_TRUE(Clickable(b));
}

TEST_F(LevelSelectionTest, OpeningLevelSelectionRestoresNormalSpeed) {
  // The same near-stop speed RadialProgressBar sets; without the reset it would carry over into
  // the menu.
  Time::timeScale = 0.0001f;
  OpenLevelSelection();
  EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(LevelSelectionTest, ChoosingALevelRecordsItAndShowsTheLoadingPanel) {
  OpenLevelSelection();
  // The 7 is a marker: SelectLevel has to leave CurrLevelIndex1 alone, and SelectLevelAnalytics is
  // what replaces it.
  GlobalScripts::CurrLevelIndex1 = 7;
  selection->SelectLevel(2);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 2);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex1, 7);
  EXPECT_TRUE(Active(selection->loading));
  selection->SelectLevelAnalytics(2);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex1, 2);
  EXPECT_EQ(store->GetInt("Mode"), 4);  // the mode is the menu's business
}

TEST_F(LevelSelectionTest, BackButtonsReturnToTheModes) {
  OpenLevelSelection();
  // Hidden first, so that finding it active afterwards proves modeBack showed it.
  selection->modes->SetActive(false);
  selection->modeBack();
  EXPECT_FALSE(Active(selection->Levels));
  EXPECT_TRUE(Active(selection->modes));
  EXPECT_FALSE(Active(menu->lvlSelection));
  menu->modePanel->SetActive(false);
  selection->OnBtnBack();
  EXPECT_TRUE(Active(menu->modePanel));
}

TEST_F(LevelSelectionTest, OnLoadingGoesToTheShopAtOnce) {
  OpenLevelSelection();
  selection->OnLoading();
  EXPECT_TRUE(Active(selection->loading));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "WeaponSlection");
}

}  // namespace
