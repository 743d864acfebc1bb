#pragma once

#include "engine/core/Component.h"

class Collider;

// A weapon lying on the ground: the player walks into its trigger and takes it. The game's
// pickup rule runs first, through the weapon-pickup hook.
class WeaponPickup : public Component {
 public:
  int weaponNumber = 0;  // the slot it fills
  int ammo = 0;          // extra reserve it brings
  bool taken = false;

  void OnTriggerEnter(Collider& other) override;
  void Take(GameObject& player);
};
