/*
 * Turns each mode's stored level count into open buttons and records the level the player picks.
 * Start clamps the four counts and derives the newest level of each; Update then applies them to
 * the buttons on every frame through OpenLevels. Picking a level only stores its index and shows
 * the loading object, while the scene change waits for OnLoading.
 */
#include "frontend/MissionOneSelection.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TweenScale.h"
#include "game/ClickSound.h"
#include "game/GlobalScripts.h"
#include "game/Progress.h"
#include "game/Show.h"

namespace {

// Opens buttons 0 to count - 1 and pulses the newest; the rest keep the scene's locked look.
// Counts beyond the list (a hand-edited store) stop at its end.
void OpenLevels(const std::vector<GameObject*>& buttons, int count, int newest) {
  // Signed, so it compares cleanly with count and newest, which may be zero or negative.
  const int n = static_cast<int>(buttons.size());
  // A count of 3 on a list of 10 opens buttons 0, 1 and 2; the others are not touched, so lowering
  // a count later does not lock anything again.
  for (int i = 0; i < count && i < n; ++i) {
    GameObject* button = buttons[i];
    if (!button) continue;
    if (auto* b = button->GetComponent<Button>()) b->interactable = true;
    if (button->children().size() > 1) button->children()[1]->SetActive(false);
  }
  // A count of 0 gives newest = -1 and a count past the list gives an index past its end; both
  // fail this test and nothing pulses.
  if (newest >= 0 && newest < n && buttons[newest])
    if (auto* pulse = buttons[newest]->GetComponent<TweenScale>()) pulse->SetEnabled(true);
}

}  // namespace

MissionOneSelection::MissionOneSelection() {
  instance = this;
  Expose("SelectLevel", &MissionOneSelection::SelectLevel);
  Expose("SelectLevelAnalytics", &MissionOneSelection::SelectLevelAnalytics);
  Expose("OnLoading", &MissionOneSelection::OnLoading);
  Expose("OnBtnBack", &MissionOneSelection::OnBtnBack);
  Expose("modeBack", &MissionOneSelection::modeBack);
}

MissionOneSelection::~MissionOneSelection() {
  // Only the current holder clears the pointer, so a later controller stays reachable.
  if (instance == this) instance = nullptr;
}

void MissionOneSelection::Start() {
  // A loading circle on the way here may have left the game all but stopped.
  Time::timeScale = 1.f;
  // Both arrays are indexed by mode - 1, so their order must follow the mode numbers.
  int* counts[4] = {&levelOpenMode1, &levelOpenMode2, &levelOpenMode3, &levelOpenMode4};
  int* newest[4] = {&open1, &open2, &open3, &open4};
  for (int mode = 1; mode <= 4; ++mode) {
    const std::string_view key = Progress::LevelCountKey(mode);
    const int stored = PlayerPrefs::GetInt(key);
    const int clamped = Progress::ClampLevelCount(mode, stored);
    // The corrected count is written back only when it differs, so the store and the fields agree
    // from here on.
    if (clamped != stored) PlayerPrefs::SetInt(key, clamped);
    *counts[mode - 1] = PlayerPrefs::GetInt(key);
    *newest[mode - 1] = *counts[mode - 1] - 1;
  }
}

// Repeating this each frame does no harm: it sets the same states again, and picks up counts or
// lists changed since Start.
void MissionOneSelection::Update() {
  OpenLevels(levelsContent1, levelOpenMode1, open1);
  OpenLevels(levelsContent2, levelOpenMode2, open2);
  OpenLevels(levelsContent3, levelOpenMode3, open3);
  OpenLevels(levelsContent4, levelOpenMode4, open4);
}

void MissionOneSelection::Click() { PlayClick(*this, buttonSound); }

// Does not change scene itself; the index must be stored before OnLoading runs, as the scene load
// follows there.
void MissionOneSelection::SelectLevel(int index) {
  Click();
  Show(loading, true);
  GlobalScripts::CurrLevelIndex = index;
}

// Writes CurrLevelIndex1, a separate value from the CurrLevelIndex that SelectLevel sets, and
// shows no loading object.
void MissionOneSelection::SelectLevelAnalytics(int index) {
  Click();
  GlobalScripts::CurrLevelIndex1 = index;
}

void MissionOneSelection::OnLoading() {
  Show(loading, true);
  SceneManager::LoadScene("WeaponSlection");
}

// Brings the mode panel up without hiding this one, unlike modeBack.
void MissionOneSelection::OnBtnBack() {
  Click();
  Show(modePanel, true);
}

void MissionOneSelection::modeBack() {
  Click();
  Show(Levels, false);
  Show(modes, true);
  // Comes last, after the other panels are switched, because it turns off the object this
  // component sits on.
  gameObject().SetActive(false);
}

const FieldTable& MissionOneSelection::Fields() {
  using C = MissionOneSelection;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("loading", &C::loading)
      .Field("buttonSound", &C::buttonSound)
      .Field("levelOpenMode1", &C::levelOpenMode1)
      .Field("levelOpenMode2", &C::levelOpenMode2)
      .Field("levelOpenMode3", &C::levelOpenMode3)
      .Field("levelOpenMode4", &C::levelOpenMode4)
      .Field("open1", &C::open1)
      .Field("open2", &C::open2)
      .Field("open3", &C::open3)
      .Field("open4", &C::open4)
      .Field("levelSelections", &C::levelSelections)
      .Field("levelsContent1", &C::levelsContent1)
      .Field("levelsContent2", &C::levelsContent2)
      .Field("levelsContent3", &C::levelsContent3)
      .Field("levelsContent4", &C::levelsContent4)
      .Field("modePanel", &C::modePanel)
      .Field("modes", &C::modes)
      .Field("Levels", &C::Levels)
      .Static("instance", &C::instance);
  return table;
}
