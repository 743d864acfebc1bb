#include "kit/WeaponPickup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "kit/KitHooks.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

void WeaponPickup::Start() { settledAt_ = Time::time + kSettleSeconds; }

void WeaponPickup::OnTriggerEnter(Collider& other) {
  if (taken || Time::time + kTimeEpsilon < settledAt_) return;
  if (GameObject* player = other.gameObject().FindInParents([](const GameObject& g) { return g.CompareTag("Player"); }))
    Take(*player);
}

void WeaponPickup::Take(GameObject& player) {
  if (taken) return;
  WeaponHolder* holder = player.GetComponentInChildren<WeaponHolder>(true);
  Weapon* weapon = holder ? holder->WeaponAt(weaponNumber) : nullptr;
  // Whether this adds a weapon to the carried ones is decided before the game's own rule runs,
  // which may mark the slot owned itself.
  const bool newWeapon = weapon && !weapon->haveWeapon;
  if (KitHooks::weaponPickup) KitHooks::weaponPickup(*this);
  if (!holder || !weapon) return;

  // A full hand-out: the weapon in hand makes room, if it may be dropped at all.
  if (newWeapon && holder->totalWeapons >= holder->maxWeapons && holder->currentWeapon != 0 &&
      holder->currentWeapon != weaponNumber) {
    if (Weapon* current = holder->CurrentWeapon(); current && current->droppable)
      holder->DropWeaponNumber(holder->currentWeapon);
  }
  weapon->haveWeapon = true;
  weapon->ammo += ammo;
  if (weapon->maxAmmo > 0) weapon->ammo = std::min(weapon->ammo, weapon->maxAmmo);
  holder->UpdateTotalWeapons();
  holder->SelectWeaponNumber(weaponNumber);
  taken = true;
  Object::Destroy(&gameObject());
}
