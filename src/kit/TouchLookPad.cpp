/*
 * Sums drag travel between frames; Update passes it on once as look input.
 */
#include "kit/TouchLookPad.h"

#include "kit/KitInput.h"

void TouchLookPad::OnPointer(const PointerEvent& e) {
  if (e.phase == PointerEvent::Phase::Down) return;
  travel_ = {travel_.x + e.delta.x, travel_.y + e.delta.y};
}

void TouchLookPad::Update() {
  if (travel_.x == 0 && travel_.y == 0) return;
  if (KitInput* kit = Target()) {
    kit->onScreen.lookX += travel_.x * unitsPerPoint;
    kit->onScreen.lookY -= travel_.y * unitsPerPoint;  // a finger pushed up looks up
  }
  // Cleared even without a target, so old travel cannot turn the view later.
  travel_ = {};
}

void TouchLookPad::OnDisable() { travel_ = {}; }
