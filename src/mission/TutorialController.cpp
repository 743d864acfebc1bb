#include "mission/TutorialController.h"

#include "engine/core/FieldTable.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "game/StoredKeys.h"

namespace {

// One level's step: the first `buttons` control buttons are on, and `pageCount` help pages from
// `firstPage`; everything else of the two arrays is off.
struct Step {
  int buttons;
  int firstPage;
  int pageCount;
};

// Levels 0 to 6. The first level teaches moving, looking and firing at once; each later one adds a
// button and its page; level 6 has every button and no page, and completes the tutorial.
constexpr std::array<Step, 7> kSteps = {{
    {2, 0, 3},
    {3, 3, 1},
    {4, 4, 1},
    {5, 5, 1},
    {6, 6, 1},
    {7, 7, 1},
    {7, 0, 0},
}};
constexpr int kCompletingLevel = 6;

constexpr int kDone = 1;

bool TutorialMode(int mode) {
  return mode >= 1 && mode <= 4;
}

}  // namespace

void TutorialController::Start() {
  const int mode = PlayerPrefs::GetInt(StoredKeys::Mode);
  if (PlayerPrefs::GetInt(StoredKeys::Tutorial) == 0) {
    Logging::Log("tutorial");
    if (TutorialMode(mode)) {
      Logging::Log("tutorial1");
      ApplyStep(GlobalScripts::CurrLevelIndex);
    }
  }
  // Also right after level 6 has completed the tutorial above.
  if (PlayerPrefs::GetInt(StoredKeys::Tutorial) == kDone && TutorialMode(mode))
    ShowAll(kButtons, 0, 0);
}

void TutorialController::ApplyStep(int levelIndex) {
  // Levels beyond the table, and any the table does not know, keep the scene's own set-up.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(kSteps.size())) return;
  const Step& step = kSteps[static_cast<std::size_t>(levelIndex)];
  ShowAll(step.buttons, step.firstPage, step.pageCount);
  if (levelIndex == 0) Logging::Log("tutorial2");
  if (levelIndex == kCompletingLevel) PlayerPrefs::SetInt(StoredKeys::Tutorial, kDone);
}

void TutorialController::ShowAll(int buttonsOn, int firstPage, int pageCount) {
  for (int b = 0; b < kButtons; ++b)
    Show(ControlsButtons[static_cast<std::size_t>(b)], b < buttonsOn);
  for (int p = 0; p < kPages; ++p)
    Show(TutorialControl[static_cast<std::size_t>(p)], p >= firstPage && p < firstPage + pageCount);
}

const FieldTable& TutorialController::Fields() {
  using C = TutorialController;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("TutorialControl", &C::TutorialControl)
      .Field("ControlsButtons", &C::ControlsButtons);
  return table;
}
