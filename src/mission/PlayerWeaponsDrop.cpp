// Dropping a weapon: it flies off ahead, tumbling, and lies where it lands for a later pickup.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "kit/WeaponPickup.h"
#include "mission/MissionRandom.h"
#include "mission/PlayerWeapons.h"

namespace {

// Throw strengths (impulses along the view): a forward step adds to the throw, a backward one
// takes from it; a dying player only lets the weapon fall.
constexpr float kThrowForward = 8, kThrowBackward = 2, kThrowStanding = 4;
constexpr float kDeathThrowForward = 4, kDeathThrow = 2;
constexpr float kDropAhead = 0.25f, kDropBelow = 0.25f;
constexpr float kDropTumble = 7;

// Either way round, as a coin falls.
float RandomSign() { return MissionRandom().value() > 0.5f ? 1.f : -1.f; }

}  // namespace

float PlayerWeapons::ThrowStrength() const {
  const bool forward = walkerComponent && walkerComponent->movingForward;
  const bool backward = walkerComponent && walkerComponent->movingBackward;
  if (deadDropped) return forward ? kDeathThrowForward : kDeathThrow;
  if (forward) return kThrowForward;
  return backward ? kThrowBackward : kThrowStanding;
}

void PlayerWeapons::DropWeapon(int weapon) {
  Weapon* w = WeaponAt(weapon);
  if (!w || !w->haveWeapon) return;
  w->haveWeapon = false;
  if (AudioSource* source = WeaponAudio()) source->Stop();
  const float strength = ThrowStrength();
  if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
  UpdateTotalWeapons();
  if (w->weaponDropObj) ThrowDropped(*w, weapon, strength);

  if (deadDropped) {
    StartSelect(0);
    return;
  }
  // The next-weapon rule of the frame picks one of those left.
  if (totalWeapons > 0) return;
  if (currentWeapon == 0 || currentWeapon == backupWeapon) return;
  const Weapon* backup = WeaponAt(backupWeapon);
  const bool alive = playerComponent && playerComponent->hitPoints > 1;
  StartSelect(backup && backup->haveWeapon && alive ? backupWeapon : 0);
}

void PlayerWeapons::ThrowDropped(const Weapon& weapon, int slot, float strength) {
  const Transform* view = mainCamTransform;
  if (!view) view = &transform();
  const Vector3 at = view->position() + view->forward() * kDropAhead - view->up() * kDropBelow;
  GameObject* dropped = Object::Instantiate(*weapon.weaponDropObj, at, view->rotation());
  if (auto* body = dropped->GetComponent<Rigidbody>()) {
    const Transform& t = dropped->transform();
    body->AddForce(t.forward() * strength);
    body->AddTorque(t.up() * (kDropTumble * RandomSign()) + t.right() * (kDropTumble * RandomSign()));
  }
  // The reserve goes with the weapon, so dropping and taking it again makes no ammunition.
  if (auto* pickup = dropped->GetComponentInChildren<WeaponPickup>(true)) {
    pickup->weaponNumber = slot;
    Weapon& left = *WeaponAt(slot);
    pickup->ammo = left.ammo;
    left.ammo = 0;
  }
}
