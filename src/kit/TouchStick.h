#pragma once

#include "engine/core/Math.h"
#include "kit/KitTouchControl.h"

// The on-screen move stick. A thumb put down on it walks the player the way it is pushed from
// the stick's middle: at the rim (and beyond it) at full speed, in between in proportion, inside
// the dead zone not at all, so a resting thumb does not creep. One thumb drives it; a second
// finger on it is ignored until the first lifts. The knob follows the thumb within the rim.
class TouchStick : public KitTouchControl {
 public:
  float deadZone = 0.15f;      // share of the radius that does not move the player
  GameObject* knob = nullptr;  // drawn where the thumb is

  void Start() override;
  void Update() override;
  void OnDisable() override;  // a hidden stick lets go
  void OnPointer(const PointerEvent& event) override;

  // Where it is pushed: x right, y forward, each -1 to 1, no longer than 1.
  Vector2 push() const { return push_; }

 private:
  void Aim(Vector2 at);
  void Release();

  bool held_ = false;
  long long pointer_ = 0;
  Vector2 centre_{};
  float radius_ = 1;
  Vector2 push_{};
  Vector2 thumb_{};     // the thumb from the middle, canvas points, within the rim
  Vector2 knobHome_{};  // the knob's place at rest
};
