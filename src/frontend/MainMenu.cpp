/*
 * Drives the menu by showing and hiding panels and handing choices on through stored keys and
 * GlobalScripts. Start turns stored progress into the lock flags; SelectMode later reads them
 * through ModeOpen to offer the launch button or raise an alert that closes on a timer. The
 * constructor registers the handlers under string names, and the timer finds its handler by such a
 * name. Settings, exit and scene changes are short handlers that play the click first, apart from
 * the sensitivity and Spinner ones.
 */
#include "frontend/MainMenu.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frontend/MissionOneSelection.h"
#include "game/ClickSound.h"
#include "game/GlobalScripts.h"
#include "game/Progress.h"
#include "game/Show.h"
#include "game/StoredKeys.h"

namespace {

// Null for a missing parent or too few children, so an incomplete button cannot cause an
// out-of-range read.
GameObject* Child(GameObject* parent, std::size_t i) {
  if (!parent || parent->children().size() <= i) return nullptr;
  return parent->children()[i].get();
}

// Looked up afresh on each call, so no pointer to the music object is kept; callers must test for
// null.
AudioSource* GameMusic() {
  GameObject* music = Engine::Current().Find("GameMusic");
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

// Entry i closes AlertPanel i + 1. The strings must match those given to Expose below, since
// SelectMode passes them to Invoke.
constexpr const char* kAlertOffNames[3] = {"AlertOff1", "AlertOff2", "AlertOff3"};

}  // namespace

MainMenu::MainMenu() {
  instance = this;
  Expose("modePlay", &MainMenu::modePlay);
  Expose("modeBack", &MainMenu::modeBack);
  Expose("SelectMode", &MainMenu::SelectMode);
  Expose("AlertOff1", &MainMenu::AlertOff1);
  Expose("AlertOff2", &MainMenu::AlertOff2);
  Expose("AlertOff3", &MainMenu::AlertOff3);
  Expose("ModesOff", &MainMenu::ModesOff);
  Expose("ModesOn", &MainMenu::ModesOn);
  Expose("Store", &MainMenu::Store);
  Expose("Training", &MainMenu::Training);
  Expose("SettingButton", &MainMenu::SettingButton);
  Expose("SettingClose", &MainMenu::SettingClose);
  Expose("Sound", &MainMenu::Sound);
  Expose("OnSensitivityValueChange", &MainMenu::OnSensitivityValueChange);
  Expose("Exit", &MainMenu::Exit);
  Expose("ButtonYes", &MainMenu::ButtonYes);
  Expose("ButtonNo", &MainMenu::ButtonNo);
  Expose("FeedBack", &MainMenu::FeedBack);
  Expose("moreapps", &MainMenu::moreapps);
  Expose("Spinner", &MainMenu::Spinner);
}

MainMenu::~MainMenu() {
  // A newer menu may already have taken the pointer; clearing it unconditionally would lose that
  // one.
  if (instance == this) instance = nullptr;
}

void MainMenu::Start() {
  // A mission left from its pause, or a loading circle, may have left the game stopped; the
  // menu's own timers (a closed mode's alert closes after 8 seconds) run on game time.
  Time::timeScale = 1.f;
  // A stored 1 skips the title and opens straight on the mode panel.
  if (PlayerPrefs::GetInt(StoredKeys::guns) == 1) {
    Show(mainMenu, false);
    Show(modePanel, true);
    Show(lvlSelection, false);
  }
  const int tank4 = PlayerPrefs::GetInt(StoredKeys::Tank4);
  // Pointers let one loop fill three separate flags: i = 0 asks about mode 1 and sets lock1.
  bool* opened[3] = {&lock1, &lock2, &lock3};
  for (int i = 0; i < 3; ++i) {
    // A closed mode is skipped whole, so its lock icon and flag stay as the scene set them.
    if (!Progress::IsModeOpen(i + 1, tank4)) continue;
    if (i < static_cast<int>(modeButtons.size())) Show(Child(modeButtons[i], 1), false);
    *opened[i] = true;
  }
  // Until a button is pressed the stored mode is 4, the value SelectMode writes for index 3, which
  // needs no unlocking.
  PlayerPrefs::SetInt(StoredKeys::Mode, 4);
  GlobalScripts::store = false;
  // Sound is always on when the menu opens, whatever the toggle was left at.
  PlayerPrefs::SetInt(StoredKeys::Volume, 1);
  AudioListener::volume = PlayerPrefs::GetInt(StoredKeys::Volume) == 1 ? 1.f : 0.f;
}

void MainMenu::Click() { PlayClick(*this, buttonSound); }

// Index 3 has no flag and is always open; an index outside 0 to 3 counts as closed.
bool MainMenu::ModeOpen(int index) const {
  switch (index) {
    case 0: return lock1;
    case 1: return lock2;
    case 2: return lock3;
    default: return index == 3;
  }
}

void MainMenu::modePlay() {
  Click();
  Show(modePanel, true);
  Show(mainMenu, false);
}

void MainMenu::modeBack() {
  Click();
  Show(modePanel, false);
  Show(mainMenu, true);
}

void MainMenu::SelectMode(int index) {
  Click();
  // Cleared first, so a closed or unknown choice leaves 0. With index 1, an open mode then stores
  // 2; a closed one keeps 0, shows AlertPanel2 and schedules AlertOff2.
  PlayerPrefs::SetInt(StoredKeys::Mode, 0);
  for (GameObject* button : modeButtons) Show(Child(button, 0), false);
  const bool known = index >= 0 && index <= 3;
  if (known && ModeOpen(index)) {
    PlayerPrefs::SetInt(StoredKeys::Mode, index + 1);
    if (index < static_cast<int>(modeButtons.size())) Show(Child(modeButtons[index], 0), true);
    Show(LaunchMission, true);
  } else if (known) {
    // Three entries are enough: index 3 is always open and never reaches this branch.
    GameObject* alerts[3] = {AlertPanel1, AlertPanel2, AlertPanel3};
    Show(alerts[index], true);
    Show(LaunchMission, false);
    // The mode buttons stay hidden until AlertOff brings them back through ModesOn, so no other
    // mode can be picked under the alert.
    ModesOff();
    Invoke(kAlertOffNames[index], 8.f);
  }
  // The list of a closed mode is switched on as well; with the launch button hidden nobody
  // can reach it.
  if (MissionOneSelection* selection = MissionOneSelection::instance) {
    // All lists go off before one goes on, so lists from two modes never show together.
    for (GameObject* list : selection->levelSelections) Show(list, false);
    if (index >= 0 && index < static_cast<int>(selection->levelSelections.size()))
      Show(selection->levelSelections[index], true);
  }
}

void MainMenu::AlertOff(GameObject* alert) {
  Show(alert, false);
  Click();
  ModesOn();
}

void MainMenu::AlertOff1() { AlertOff(AlertPanel1); }
void MainMenu::AlertOff2() { AlertOff(AlertPanel2); }
void MainMenu::AlertOff3() { AlertOff(AlertPanel3); }

void MainMenu::ModesOff() {
  for (GameObject* button : modeButtons) Show(button, false);
}

void MainMenu::ModesOn() {
  for (GameObject* button : modeButtons) Show(button, true);
}

void MainMenu::Store() {
  // Set before the load so the flag is already in place for the next scene; Start resets it when
  // the menu returns.
  GlobalScripts::store = true;
  Click();
  SceneManager::LoadScene("WeaponSlection");
}

void MainMenu::Training() {
  Click();
  SceneManager::LoadScene("Training");
}

void MainMenu::SettingButton() {
  Click();
  Show(Setting, true);
}

void MainMenu::SettingClose() {
  Click();
  Show(Setting, false);
}

// Applies the volume at once and stores the same choice as 1 or 0.
void MainMenu::Sound(bool isOn) {
  Click();
  AudioListener::volume = isOn ? 1.f : 0.f;
  PlayerPrefs::SetInt(StoredKeys::Volume, isOn ? 1 : 0);
}

void MainMenu::OnSensitivityValueChange(float value) { PlayerPrefs::SetFloat(StoredKeys::Sensitivity, value); }

void MainMenu::Exit() {
  Click();
  Show(dialogexit, true);
  if (AudioSource* music = GameMusic()) music->Stop();
}

void MainMenu::ButtonYes() {
  Click();
  Application::Quit();
}

void MainMenu::ButtonNo() {
  Click();
  Show(dialogexit, false);
  if (AudioSource* music = GameMusic()) music->Play();
}

void MainMenu::FeedBack() { Click(); }
void MainMenu::moreapps() { Click(); }

// Goes by scene number, not by name as the other loads do, so it depends on the order of the
// scenes.
void MainMenu::Spinner() { SceneManager::LoadScene(1); }

const FieldTable& MainMenu::Fields() {
  using C = MainMenu;
  // Built on the first call and shared afterwards; the strings are the lookup names, so renaming
  // one changes what tools must ask for.
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("mainMenu", &C::mainMenu)
      .Field("lvlSelection", &C::lvlSelection)
      .Field("dialogexit", &C::dialogexit)
      .Field("Setting", &C::Setting)
      .Field("buttonSound", &C::buttonSound)
      .Field("modePanel", &C::modePanel)
      .Field("AlertPanel1", &C::AlertPanel1)
      .Field("AlertPanel2", &C::AlertPanel2)
      .Field("AlertPanel3", &C::AlertPanel3)
      .Field("LaunchMission", &C::LaunchMission)
      .Field("modeButtons", &C::modeButtons)
      .Field("lock1", &C::lock1)
      .Field("lock2", &C::lock2)
      .Field("lock3", &C::lock3)
      .Static("instance", &C::instance);
  return table;
}
