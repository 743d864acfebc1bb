/*
 * Holds the listeners a press runs and the flag that can refuse it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
};
