#pragma once

#include "engine/core/Component.h"
#include "kit/KitInput.h"

// Reads the kit's input in its Update, as the kit's movement, look and weapons do, so a test sees
// what they would see that frame.
class InputReader : public Component {
 public:
  KitInput* input = nullptr;
  KitInputState seen;
  void Update() override { seen = input->state; }
};
