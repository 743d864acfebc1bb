/*
 * Enabling stores the scene's pending load; filling up resets the bar, then permits activation.
 */
#include "frontend/homeLoading.h"

#include "frontend/HeldSceneLoad.h"

void homeLoading::OnEnable() {
  async = HoldSceneLoad(sceneName, async);
}

void homeLoading::OnFull() {
  SetBar(1.f);
  SetText("Done!");
  SetBar(0.f);
  if (async) async->allowSceneActivation = true;
}
