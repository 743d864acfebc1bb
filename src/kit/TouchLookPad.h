#pragma once

#include "engine/core/Math.h"
#include "kit/KitTouchControl.h"

// The touch controls' look pad: a finger dragged over it turns the view by how far it travelled,
// as the mouse does on a desktop; every finger on it counts. `smoothing` is the player's look
// sensitivity, 0 to 1, as the settings slider sets it; the camera reads it (LookControl).
class TouchLookPad : public KitTouchControl {
 public:
  float smoothing = 0.5f;
  // Look units per canvas point of finger travel: with the slider at its slowest a swipe across
  // the pad (half the screen) turns the view about a quarter round.
  float unitsPerPoint = 2.f;

  void Update() override;
  void OnDisable() override;
  void OnPointer(const PointerEvent& event) override;

 private:
  Vector2 travel_{};  // canvas points since the last frame
};
