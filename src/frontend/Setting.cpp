/*
 * Activates the Set panel on every enable, if one is assigned.
 */
#include "frontend/Setting.h"

#include "engine/core/GameObject.h"

void Setting::OnEnable() {
  if (Set) Set->SetActive(true);
}
