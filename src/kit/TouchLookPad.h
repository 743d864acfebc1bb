#pragma once

#include "engine/core/Component.h"

// The touch controls' look pad. `smoothing` is the player's look sensitivity, 0 to 1, as the
// settings slider sets it.
class TouchLookPad : public Component {
 public:
  float smoothing = 0.5f;
};
