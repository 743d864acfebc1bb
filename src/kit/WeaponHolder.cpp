#include "kit/WeaponHolder.h"

#include "engine/core/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AimControl.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponPickup.h"

namespace {

// A dropped weapon appears out of the player's reach (the body is 0.35 m wide) and a little
// below the eye, then flies on with a push and a tumble.
constexpr float kDropAhead = 0.8f;
constexpr float kDropBelowEye = 0.25f;
constexpr float kDropPush = 4.f;
constexpr float kDropTumble = 7.f;

}  // namespace

Weapon* WeaponHolder::WeaponAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  GameObject* g = weaponOrder[static_cast<std::size_t>(slot)];
  return g ? g->GetComponent<Weapon>() : nullptr;
}

void WeaponHolder::SelectWeaponNumber(int slot) {
  Weapon* target = WeaponAt(slot);
  if (slot != 0 && (!target || !target->haveWeapon)) return;
  if (Weapon* previous = CurrentWeapon(); previous && previous != target) {
    previous->StopReload();
    previous->CancelWeaponPull();
  }
  for (std::size_t i = 0; i < weaponOrder.size(); ++i)
    if (weaponOrder[i] && static_cast<int>(i) != slot) weaponOrder[i]->SetActive(false);
  if (slot >= 0 && slot < static_cast<int>(weaponOrder.size()) && weaponOrder[static_cast<std::size_t>(slot)])
    weaponOrder[static_cast<std::size_t>(slot)]->SetActive(true);
  currentWeapon = slot;
  HandOver(target);
  if (target) target->InitializeWeapon();
}

void WeaponHolder::HandOver(Weapon* weapon) {
  GameObject& g = gameObject();
  if (auto* aim = g.GetComponentInParent<AimControl>()) {
    aim->LeaveZoom();  // the sights of the old weapon do not carry over
    aim->weapon = weapon;
  }
  if (auto* body = g.GetComponentInParent<PlayerBody>()) body->weapon = weapon;
  if (auto* look = g.root().GetComponentInChildren<LookControl>(true)) look->weapon = weapon;
}

void WeaponHolder::DropWeaponNumber(int slot) {
  Weapon* weapon = WeaponAt(slot);
  if (!weapon || !weapon->haveWeapon) return;
  weapon->haveWeapon = false;
  weapon->StopReload();
  weapon->CancelWeaponPull();
  if (weapon->weaponDropObj) {
    const Camera* camera = Camera::main();
    const Transform& from = camera ? camera->transform() : transform();
    const Vector3 forward = from.forward();
    const Vector3 at = from.position() + forward * kDropAhead - Vector3::up() * kDropBelowEye;
    GameObject* dropped = Object::Instantiate(*weapon->weaponDropObj, at, from.rotation());
    if (auto* body = dropped->GetComponent<Rigidbody>()) {
      body->AddForce(forward * kDropPush);
      body->AddTorque(from.right() * kDropTumble + from.up() * kDropTumble);
    }
    // The reserve goes with the weapon: picking it up again gives it back, and dropping and
    // taking it in turns makes no ammunition.
    if (auto* pickup = dropped->GetComponentInChildren<WeaponPickup>(true)) {
      pickup->weaponNumber = slot;
      pickup->ammo = weapon->ammo;
      weapon->ammo = 0;
    }
  }
  UpdateTotalWeapons();
  if (slot != currentWeapon) return;
  Weapon* backup = WeaponAt(backupWeapon);
  SelectWeaponNumber(backup && backup->haveWeapon && backupWeapon != slot ? backupWeapon : 0);
}

void WeaponHolder::UpdateTotalWeapons() {
  int total = 0;
  for (int slot = 1; slot < static_cast<int>(weaponOrder.size()); ++slot)
    if (const Weapon* w = WeaponAt(slot); w && w->haveWeapon && w->addsToTotalWeaps) ++total;
  totalWeapons = total;
}

void WeaponHolder::GiveAllWeaponsAndAmmo() {
  for (Weapon* w : gameObject().GetComponentsInChildren<Weapon>(true)) {
    w->haveWeapon = true;
    w->ammo = w->maxAmmo;
    w->bulletsLeft = w->bulletsPerClip;
  }
  UpdateTotalWeapons();
}

void WeaponHolder::Update() {
  // An off-hand throw is the game inventory's to finish; a grenade thrown from the hand is ready
  // for the next pull at once.
  if (grenadeThrownState && !pullGrenadeState && !offhandThrowActive) grenadeThrownState = false;
}
