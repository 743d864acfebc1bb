#pragma once

#include "engine/core/Component.h"

// Turns its object steadily about its vertical axis, as a display stand does. Real time: the
// shop's loading circle slows the game almost to a stop, and the stand must not stop with it.
class Turntable : public Component {
 public:
  float degreesPerSecond = 25.f;

  void Update() override;
};
