/*
 * Ends a loading bar by swapping panels: the inherited Update fills the slider and calls OnFull at
 * 0.99.
 */
#include "frontend/PannelLoading.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void PannelLoading::OnFull() {
  SetBar(1.f);
  if (pannelToOpen) pannelToOpen->SetActive(true);
  // Left full, the bar would trigger OnFull again on the first frame of its next showing.
  SetBar(0.f);
  gameObject().SetActive(false);
}

const FieldTable& PannelLoading::Fields() {
  using C = PannelLoading;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("loading", &C::loading)
      .Field("loadingpercent", &C::loadingpercent)
      .Field("time", &C::time)
      .Field("pannelToOpen", &C::pannelToOpen);
  return table;
}
