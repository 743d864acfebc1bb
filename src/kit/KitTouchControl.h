#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class KitInput;

// Base of the kit's on-screen controls (buttons, the move stick, the look pad): a widget that
// follows the pointers pressed on it and puts what they ask for into the player's `KitInput`,
// the same input the keyboard and tests fill.
class KitTouchControl : public PointerHandler {
 public:
  KitInput* input = nullptr;  // found in the scene when unset

 protected:
  KitInput* Target();

 private:
  Ref<KitInput> input_;
};
