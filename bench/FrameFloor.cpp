/*
 * Walks borrowed pointers with no null check, so each must be a live component.
 */
#include "FrameFloor.h"

#include "engine/core/Component.h"

void CallUpdates(const std::vector<Component*>& components) {
  for (Component* c : components) c->Update();
}
