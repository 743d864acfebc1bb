#include "frontend/LvlLoading.h"

#include <limits>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GlobalScripts.h"
#include "game/Progress.h"
#include "game/StoredKeys.h"

void LvlLoading::OnFull() {
  SetBar(1.f);
  // Nothing else bounds the analytics copy; it stops at the top rather than overflowing.
  if (GlobalScripts::CurrLevelIndex1 < std::numeric_limits<int>::max())
    ++GlobalScripts::CurrLevelIndex1;
  GlobalScripts::CurrLevelIndex = Progress::NextLevelIndex(PlayerPrefs::GetInt(StoredKeys::Mode),
                                                           GlobalScripts::CurrLevelIndex);
  // Every level lives in the one mission scene, so the next level is the same scene built again.
  SceneManager::LoadSceneAsync(SceneManager::GetActiveScene().name);
  SetBar(0.f);
  gameObject().SetActive(false);
}

const FieldTable& LvlLoading::Fields() {
  using C = LvlLoading;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("loading", &C::loading)
      .Field("loadingpercent", &C::loadingpercent)
      .Field("time", &C::time);
  return table;
}
