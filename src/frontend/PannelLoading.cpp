/*
 * Opens the next panel, then empties and hides its own.
 */
#include "frontend/PannelLoading.h"

#include "engine/core/GameObject.h"

void PannelLoading::OnFull() {
  SetBar(1.f);
  if (pannelToOpen) pannelToOpen->SetActive(true);
  SetBar(0.f);
  gameObject().SetActive(false);
}
