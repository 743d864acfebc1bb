#pragma once

#include <vector>

#include "engine/core/Component.h"

class Weapon;

// The player's weapons, by slot: which are owned and which is in hand. This plain form switches
// weapon objects at once; the game's inventory derives from it and adds its own switching
// rules, panel and grenade handling.
class WeaponHolder : public Component {
 public:
  std::vector<GameObject*> weaponOrder;  // slot i holds the weapon whose number is i; 0 empty hands
  int currentWeapon = 0;
  int totalWeapons = 0;
  // A pickup past maxWeapons swaps for the weapon in hand; backupWeapon is taken up after a drop.
  // A scene may change either; none does yet, so both keep these values.
  int maxWeapons = 10;
  int backupWeapon = 1;
  // Off-hand grenade states the grenade weapon reports into. The two off-hand ones are for the
  // game's off-hand throw button, not wired yet: nothing of ours sets them (the tests do).
  bool pullGrenadeState = false;
  bool grenadeThrownState = false;
  bool offhandThrowActive = false;

  Weapon* WeaponAt(int slot) const;  // nullptr for an empty or missing slot
  Weapon* CurrentWeapon() const { return WeaponAt(currentWeapon); }

  virtual void SelectWeaponNumber(int slot);
  virtual void DropWeaponNumber(int slot);
  virtual void UpdateTotalWeapons();
  virtual void GiveAllWeaponsAndAmmo();

  // The plain holder keeps the grenade in hand after a throw from the hand, ready for the next;
  // the game's inventory overrides this and switches back to the weapon held before.
  void Update() override;

 protected:
  // Tells the aiming, body and look components which weapon is now in hand.
  void HandOver(Weapon* weapon);
};
