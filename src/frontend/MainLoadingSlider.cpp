#include "frontend/MainLoadingSlider.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void MainLoadingSlider::OnFull() {
  SetBar(1.f);
  SetText("Done!");
  // The bar stays on screen, full, until the scene changes; it must not queue a load per frame.
  if (val == 0) {
    SceneManager::LoadSceneAsync(sceneName);
    val = 1;
  }
}

void MainLoadingSlider::Restart() {
  SetBar(0.f);
  val = 0;
}

const FieldTable& MainLoadingSlider::Fields() {
  using C = MainLoadingSlider;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("loading", &C::loading)
      .Field("loadingpercent", &C::loadingpercent)
      .Field("time", &C::time)
      .Field("sceneName", &C::sceneName)
      .Field("val", &C::val);
  return table;
}
