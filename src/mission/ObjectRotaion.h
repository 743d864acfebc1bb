#pragma once

#include "engine/core/Component.h"

// A decoration that turns about its own vertical axis, in game time (it stops while frozen).
class ObjectRotaion : public Component {
 public:
  static constexpr float kDegreesPerSecond = 50;

  void Update() override;
};
