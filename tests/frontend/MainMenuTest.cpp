/*
 * Exercises the main menu by calling its button handlers directly and checking which panels show
 * and what is stored. Tests set the store and the shared statics before BootMenu, because the menu
 * reads and overwrites them as it opens. Handlers that change scene need one more frame before the
 * switch can be seen. After a reload, the fixture's menu and selection pointers refer to the newly
 * built objects.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/audio/Audio.h"

namespace {

TEST_F(MenuTest, OpeningTheMenuSelectsModeFourAndTurnsSoundOn) {
  // The starting values are the opposite of what opening must leave behind, so none of the checks
  // can pass by default.
  store->SetInt("Volume", 0);
  store->SetInt("Mode", 2);
  GlobalScripts::store = true;
  AudioListener::volume = 0;
  BootMenu();
  EXPECT_EQ(store->GetInt("Mode"), 4);
  EXPECT_EQ(store->GetInt("Volume"), 1);
  EXPECT_EQ(AudioListener::volume, 1.f);
  EXPECT_FALSE(GlobalScripts::store);
  EXPECT_TRUE(Active(menu->mainMenu));
  EXPECT_FALSE(Active(menu->modePanel));
}

TEST_F(MenuTest, ComingBackFromTheShopOpensOnTheModePanel) {
  // The shop stores this 1 whenever it is enabled, which is how the menu can tell where the player
  // came from.
  store->SetInt("guns", 1);
  BootMenu();
  EXPECT_FALSE(Active(menu->mainMenu));
  EXPECT_TRUE(Active(menu->modePanel));
  EXPECT_FALSE(Active(menu->lvlSelection));
}

TEST_F(MenuTest, ModesOpenFromModeFoursProgressAndClosedOnesAlert) {
  struct Case {
    int tank4;
    bool open[3];
  };
  // Modes 1, 2 and 3 open at counts of 6, 12 and 18. The 5 is the last count at which all three
  // are still closed.
  const Case cases[] = {{5, {false, false, false}}, {6, {true, false, false}}, {12, {true, true, false}},
                        {18, {true, true, true}}};
  BootMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE("Tank4 = " + std::to_string(c.tank4));
    store->SetInt("Tank4", c.tank4);
    // The new count is picked up by a freshly built menu, so each case reloads the scene; the
    // frame after it performs the switch.
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    // These fields are true when the mode is open, the reverse of the lock icon checked below.
    const bool locks[3] = {menu->lock1, menu->lock2, menu->lock3};
    GameObject* alerts[3] = {menu->AlertPanel1, menu->AlertPanel2, menu->AlertPanel3};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(locks[i], c.open[i]) << "mode " << i + 1;
      EXPECT_EQ(Active(Lock(menu->modeButtons[i])), !c.open[i]) << "lock icon of mode " << i + 1;
      menu->SelectMode(i);
      // Choosing a closed mode stores 0 rather than keeping the earlier choice, so no mission can
      // start in a mode that was not opened.
      EXPECT_EQ(store->GetInt("Mode"), c.open[i] ? i + 1 : 0);
      EXPECT_EQ(Active(menu->LaunchMission), c.open[i]);
      EXPECT_EQ(Active(alerts[i]), !c.open[i]);
      EXPECT_EQ(Active(Highlight(menu->modeButtons[i])), c.open[i]);
      // Clears the alert, so the next index starts without one left from this step.
      menu->AlertOff1();
      menu->AlertOff2();
      menu->AlertOff3();
    }
  }
}

TEST_F(MenuTest, AClosedModesAlertHidesTheModeButtonsForEightSeconds) {
  store->SetInt("Tank4", 5);
  BootMenu();
  menu->modePlay();
  // Mode 4 is chosen first so that its highlight and the launch button are on; the closed mode
  // then has to turn both off.
  menu->SelectMode(3);
  menu->SelectMode(0);
  EXPECT_TRUE(Active(menu->AlertPanel1));
  EXPECT_FALSE(Active(menu->LaunchMission));
  EXPECT_EQ(store->GetInt("Mode"), 0);
  for (GameObject* b : menu->modeButtons) EXPECT_FALSE(Active(b));
  for (GameObject* b : menu->modeButtons) EXPECT_FALSE(Active(Highlight(b)));
  // Checks at 7.9 s and 8.1 s bracket the eight seconds. When the alert goes, the buttons return
  // but the mode stays 0.
  Seconds(7.9);
  EXPECT_TRUE(Active(menu->AlertPanel1));
  Seconds(0.2);
  EXPECT_FALSE(Active(menu->AlertPanel1));
  for (GameObject* b : menu->modeButtons) EXPECT_TRUE(Active(b));
  EXPECT_EQ(store->GetInt("Mode"), 0);
}

TEST_F(MenuTest, ModeFourIsAlwaysOpenAndEachChoiceShowsItsLevelList) {
  BootMenu();
  // With no progress stored, index 0 is a closed mode, yet its level list is still shown. Going
  // back to 3 proves that a refused choice leaves nothing behind.
  for (int index : {3, 0, 3}) {
    menu->SelectMode(index);
    for (int list = 0; list < 4; ++list)
      EXPECT_EQ(Active(selection->levelSelections[list]), list == index) << "choice " << index;
  }
  EXPECT_EQ(store->GetInt("Mode"), 4);
  EXPECT_TRUE(Active(menu->LaunchMission));
  EXPECT_TRUE(Active(Highlight(menu->modeButtons[3])));
  EXPECT_FALSE(Active(Highlight(menu->modeButtons[0])));
  menu->SelectMode(7);  // no such button: nothing breaks, nothing opens
  EXPECT_EQ(store->GetInt("Mode"), 0);
}

TEST_F(MenuTest, TheSoundSwitchIsStoredAndTheNextMenuTurnsItBackOn) {
  BootMenu();
  menu->Sound(false);
  EXPECT_EQ(store->GetInt("Volume"), 0);
  EXPECT_EQ(AudioListener::volume, 0.f);
  menu->Spinner();  // reload the menu
  Frames(1);
  EXPECT_EQ(store->GetInt("Volume"), 1);
  EXPECT_EQ(AudioListener::volume, 1.f);
  menu->Sound(true);
  EXPECT_EQ(store->GetInt("Volume"), 1);
}

TEST_F(MenuTest, EverySensitivityChangeIsStoredAsAFloat) {
  BootMenu();
  const std::size_t before = Played().size();
  // Two different values, so storing just the first change would fail.
  for (float v : {0.25f, 0.8f}) {
    menu->OnSensitivityValueChange(v);
    EXPECT_FLOAT_EQ(store->GetFloat("Sensitivity"), v);
  }
  EXPECT_EQ(store->GetInt("Sensitivity"), 0);  // a float key, not an int one
  EXPECT_EQ(Played().size(), before);          // the slider does not click
}

TEST_F(MenuTest, TheExitDialogStopsTheMusicAndNoPlaysItAgain) {
  BootMenu();
  auto* music = engine.Find("GameMusic")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  menu->Exit();
  EXPECT_TRUE(Active(menu->dialogexit));
  EXPECT_FALSE(music->isPlaying());
  menu->ButtonNo();
  EXPECT_FALSE(Active(menu->dialogexit));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(engine.quitRequested());
  // This only raises the quit request, so the test itself keeps running.
  menu->ButtonYes();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, TheStoreButtonMarksTheVisitAndLeavesAtOnce) {
  BootMenu();
  menu->Store();
  EXPECT_TRUE(GlobalScripts::store);
  // The flag must survive the scene switch, because the shop's Select button behaves differently
  // when it is set.
  Frames(1);
  EXPECT_EQ(ActiveScene(), "WeaponSlection");
  EXPECT_TRUE(GlobalScripts::store);
}

TEST_F(MenuTest, ButtonsClickButTheSliderAndSpinnerDoNot) {
  BootMenu();
  // Taken after opening, so sounds started by the menu itself do not count; the six handlers
  // called below add one click each.
  const std::size_t before = Played().size();
  menu->modePlay();
  menu->modeBack();
  menu->SettingButton();
  EXPECT_TRUE(Active(menu->Setting));
  menu->SettingClose();
  EXPECT_FALSE(Active(menu->Setting));
  menu->FeedBack();
  menu->moreapps();
  EXPECT_EQ(Played().size(), before + 6);
}

}  // namespace
