#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object steadily about its vertical axis, as a display stand does, starting again
// from the way it was set up each time it is shown. Real time: the shop's loading circle slows
// the game almost to a stop, and the stand must not stop with it.
class Turntable : public Component {
 public:
  float degreesPerSecond = 25.f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Quaternion rest_ = Quaternion::identity();
};
