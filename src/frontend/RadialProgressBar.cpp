#include "frontend/RadialProgressBar.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/HeldSceneLoad.h"
#include "frontend/PercentText.h"

void RadialProgressBar::OnEnable() {
  Time::timeScale = kNearlyStopped;
  async = HoldSceneLoad("GamePlay", async);
}

void RadialProgressBar::Update() {
  if (!image) return;
  // Real time: at the near-zero game speed set above, scaled time would take a day to fill.
  image->SetFillAmount(image->fillAmount() + Time::unscaledDeltaTime / kSecondsToFill);
  if (loadingpercent) loadingpercent->text = PercentText(image->fillAmount());
  if (image->fillAmount() >= 0.99f) {
    image->SetFillAmount(1.f);
    if (loadingpercent) loadingpercent->text = "Done!";
    if (async) async->allowSceneActivation = true;
  }
}

const FieldTable& RadialProgressBar::Fields() {
  using C = RadialProgressBar;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("image", &C::image)
      .Field("loadingpercent", &C::loadingpercent)
      // A background load reads as its progress, null while none was started.
      .Computed("async", FieldKind::Float, [](const C& c) { return c.async ? StateValue{static_cast<double>(c.async->progress)} : StateValue{}; });
  return table;
}
