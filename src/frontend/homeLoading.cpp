/*
 * Keeps the load that HoldSceneLoad returns on enabling in `async`, then lets that same operation
 * activate its scene once the bar is full.
 */
#include "frontend/homeLoading.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/HeldSceneLoad.h"

void homeLoading::OnEnable() {
  async = HoldSceneLoad(sceneName, async);
}

void homeLoading::OnFull() {
  SetBar(1.f);
  SetText("Done!");
  SetBar(0.f);
  // Last, after the bar and text are set; with no load held, the bar still finishes but no scene
  // is let in.
  if (async) async->allowSceneActivation = true;
}

const FieldTable& homeLoading::Fields() {
  using C = homeLoading;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("loading", &C::loading)
      .Field("loadingpercent", &C::loadingpercent)
      .Field("time", &C::time)
      .Field("sceneName", &C::sceneName)
      // A background load reads as its progress, null while none was started.
      .Computed("async", FieldKind::Float, [](const C& c) { return c.async ? StateValue{static_cast<double>(c.async->progress)} : StateValue{}; });
  return table;
}
