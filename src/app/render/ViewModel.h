#pragma once

#include <vector>

#include "app/render/Primitive.h"

// The first-person weapon: the model of the weapon in the player's hand, moved as the kit's
// animator and the weapon's state say (switching, sprinting, idle sway, recoil, reloading).
class ViewModel {
 public:
  void Update(double realDt);
  // The weapon in camera space (x right, y up, z forward, metres); empty with nothing in hand.
  const std::vector<Primitive>& primitives() const { return primitives_; }

 private:
  std::vector<Primitive> primitives_;
};
