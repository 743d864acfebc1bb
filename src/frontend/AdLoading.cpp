#include "frontend/AdLoading.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void AdLoading::Update() {
  if (!Loadingfill) return;
  // Real time, like the loading bars: it must move on screens that have stopped the game.
  Loadingfill->SetFillAmount(Loadingfill->fillAmount() + Time::unscaledDeltaTime * kFillPerSecond);
  if (Loadingfill->fillAmount() >= 1.f) {
    gameObject().SetActive(false);
    Loadingfill->SetFillAmount(0.f);
  }
}

const FieldTable& AdLoading::Fields() {
  using C = AdLoading;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Loadingfill", &C::Loadingfill);
  return table;
}
