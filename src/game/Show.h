#pragma once

#include "engine/core/GameObject.h"

// Shows or hides a panel the scene may have left unset; an unset panel is simply skipped.
inline void Show(GameObject* panel, bool visible) {
  if (panel) panel->SetActive(visible);
}
