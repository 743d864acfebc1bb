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

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void Take(GameObject& player);

  // A pickup lies still this long before a touch counts, so a weapon just dropped in front of
  // the player is not taken straight back.
  static constexpr double kSettleSeconds = 0.5;

 private:
  double settledAt_ = 0;
};
