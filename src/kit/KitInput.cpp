/*
 * Adds the on-screen controls to the frame's input in Update, then in LateUpdate puts the held
 * controls back from a copy and clears the one-frame values.
 */
#include "kit/KitInput.h"

#include <algorithm>

void KitInput::Update() {
  before_ = state;
  merged_ = true;
  KitInputState& s = state;
  const KitInputState& o = onScreen;
  // Both sources together stay in range: 0.8 and 0.5 give 1, not 1.3.
  s.moveX = std::clamp(s.moveX + o.moveX, -1.f, 1.f);
  s.moveY = std::clamp(s.moveY + o.moveY, -1.f, 1.f);
  s.lookX += o.lookX;
  s.lookY += o.lookY;
  s.fireHeld |= o.fireHeld;
  s.aimHeld |= o.aimHeld;
  s.crouchHeld |= o.crouchHeld;
  s.sprintHeld |= o.sprintHeld;
  s.grenadeHeld |= o.grenadeHeld;
  s.cameraViewToggleHeld |= o.cameraViewToggleHeld;
  s.reloadPress |= o.reloadPress;
  s.jumpPress |= o.jumpPress;
  s.grenadeSelectPress |= o.grenadeSelectPress;
  s.dropPress |= o.dropPress;
  s.nextPress |= o.nextPress;
  s.previousPress |= o.previousPress;
  s.holsterPress |= o.holsterPress;
  s.usePress |= o.usePress;
  if (o.number) s.number = o.number;
  s.wheel += o.wheel;
  onScreen = {};
}

void KitInput::LateUpdate() {
  // Without a merge this frame, before_ is out of date and would overwrite the current held
  // controls.
  if (merged_) Unmerge();
  ClearPresses();
}

// Restores only movement and held buttons; look, presses, number and wheel are zeroed by
// ClearPresses instead.
void KitInput::Unmerge() {
  merged_ = false;
  state.moveX = before_.moveX;
  state.moveY = before_.moveY;
  state.fireHeld = before_.fireHeld;
  state.aimHeld = before_.aimHeld;
  state.crouchHeld = before_.crouchHeld;
  state.sprintHeld = before_.sprintHeld;
  state.grenadeHeld = before_.grenadeHeld;
  state.cameraViewToggleHeld = before_.cameraViewToggleHeld;
}

void KitInput::ClearPresses() {
  state.lookX = state.lookY = 0;
  state.reloadPress = state.jumpPress = state.grenadeSelectPress = state.dropPress = false;
  state.nextPress = state.previousPress = state.holsterPress = state.usePress = false;
  state.number = 0;
  state.wheel = 0;
}
