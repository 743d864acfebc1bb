#include "kit/Weapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AimControl.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAlerts.h"
#include "kit/EnemyDamage.h"
#include "kit/Grenade.h"
#include "kit/KitAnimator.h"
#include "kit/KitInput.h"
#include "kit/KitLayers.h"
#include "kit/KitRandom.h"
#include "kit/KitSettings.h"
#include "kit/PlayerMovement.h"
#include "kit/WeaponHolder.h"

namespace {

// Long enough to be seen for a frame or two at any frame rate, short enough not to linger.
constexpr double kMuzzleFlashSeconds = 0.05;
// A grenade leaves the hand a little ahead of the eye.
constexpr float kThrowAhead = 0.3f;
// Room the grenade needs around its centre so it does not start inside the thrower's body,
// which would stop its flight at once.
constexpr float kThrowClearance = 0.1f;
// Where a weapon held at the hip or the shoulder has its muzzle, from the eye along the view:
// a little right, below and ahead, as the first-person weapon is drawn.
constexpr Vector3 kHeldMuzzle{0.1f, -0.1f, 0.5f};

// A direction inside a cone of `halfAngleDegrees` around +z, spread evenly over the cone's
// face, so shots bunch neither at the centre nor at the rim.
Vector3 ConeDirection(float halfAngleDegrees) {
  if (halfAngleDegrees <= 0) return Vector3::forward();
  const float theta = halfAngleDegrees * std::sqrt(KitRandom().value()) * Mathf::Deg2Rad;
  const float phi = KitRandom().value() * 2.f * Mathf::PI;
  const float s = std::sin(theta);
  return {s * std::cos(phi), s * std::sin(phi), std::cos(theta)};
}

// Moves `p` out along the level view direction until it no longer lies inside any solid
// collider of `body`: the eye sits inside the player's own capsule, and so does the spot just
// ahead of it.
Vector3 ClearOf(const GameObject& body, Vector3 p, Vector3 forward, Vector3 bodyForward) {
  Vector3 flat{forward.x, 0, forward.z};
  flat = flat.normalized();
  if (flat.sqrMagnitude() == 0) flat = Vector3{bodyForward.x, 0, bodyForward.z}.normalized();
  if (flat.sqrMagnitude() == 0) return p;
  const std::vector<Collider*> own = body.GetComponentsInChildren<Collider>();
  for (int step = 0; step < 40; ++step) {
    const bool inside = std::any_of(own.begin(), own.end(), [&](const Collider* c) {
      return !c->isTrigger && c->isActiveAndEnabled() && c->OverlapsSphere(p, kThrowClearance);
    });
    if (!inside) break;
    p += flat * 0.05f;
  }
  return p;
}

}  // namespace

Weapon::Weapon() {}

void Weapon::Awake() {
  GameObject& g = gameObject();
  input_ = g.GetComponentInParent<KitInput>();
  movement_ = g.GetComponentInParent<PlayerMovement>();
  aim_ = g.GetComponentInParent<AimControl>();
  if (!holder) holder = g.GetComponentInParent<WeaponHolder>();
}

void Weapon::ApplyProfile(const WeaponProfile& p) {
  damage = p.damage;
  range = p.range;
  falloffStart = p.falloffStart;
  minDamageShare = p.minDamageShare;
  fireInterval = p.fireInterval;
  automatic = p.automatic;
  pellets = p.pellets;
  spread = p.spread;
  aimSpread = p.aimSpread;
  bulletsPerClip = p.bulletsPerClip;
  bulletsLeft = p.bulletsPerClip;
  maxAmmo = p.maxAmmo;
  ammo = p.maxAmmo;
  reloadSeconds = p.reloadSeconds;
  zoomFieldOfView = p.zoomFieldOfView;
  verticalWeapon = p.verticalWeapon;
  force = p.force;
}

void Weapon::Update() {
  const bool held = input_ && input_->state.fireHeld;
  const bool pressed = held && !fireWasHeld_;
  fireWasHeld_ = held;
  if (muzzleFlash && muzzleFlash->activeSelf() && Time::time + kTimeEpsilon >= flashOffAt_) muzzleFlash->SetActive(false);
  if (!haveWeapon || Time::timeScale <= 0) return;

  if (reloading && Time::time + kTimeEpsilon >= reloadDoneAt_) FinishReload();
  if (isGrenade) {
    UpdateGrenade(pressed, held);
    return;
  }
  if (input_ && input_->state.reloadPress) Reload();
  if (!reloading && bulletsLeft <= 0 && ammo > 0) Reload();  // an empty clip refills by itself
  if (held && (automatic || pressed)) {
    if (bulletsLeft <= 0 && !reloading) {
      if (pressed) Play(emptySound);  // nothing left anywhere: the dry click tells the player
    } else {
      Fire();
    }
  }
  shooting = Time::time + kTimeEpsilon < lastShot_ + fireInterval;
}

void Weapon::OnDisable() {
  StopReload();
  CancelWeaponPull();
  if (muzzleFlash) muzzleFlash->SetActive(false);
}

void Weapon::InitializeWeapon() {
  StopReload();
  CancelWeaponPull();
  shooting = false;
  if (muzzleFlash) muzzleFlash->SetActive(false);
  // A trigger still held from the weapon before does not count as a fresh press for this one.
  fireWasHeld_ = input_ && input_->state.fireHeld;
  Trigger("Ready");
}

void Weapon::CancelWeaponPull() {
  pullActive = false;
  pullByOffhand_ = false;
}

void Weapon::StopReload() {
  reloading = false;
  bulletsToReload = 0;
}

void Weapon::Reload() {
  if (isGrenade || reloading || bulletsLeft >= bulletsPerClip || ammo <= 0) return;
  reloading = true;
  bulletsToReload = bulletsPerClip - bulletsLeft;
  bulletsReloaded = 0;
  reloadDoneAt_ = Time::time + reloadSeconds;
  Play(reloadSound);
  Trigger("Reload");
}

void Weapon::FinishReload() {
  const int moved = std::min(bulletsToReload, ammo);
  bulletsLeft += moved;
  ammo -= moved;
  bulletsReloaded = moved;
  reloading = false;
  bulletsToReload = 0;
}

bool Weapon::FiringBlocked() const {
  if (reloading) return true;
  return movement_ && (movement_->hideWeapon || movement_->sprintActive);
}

bool Weapon::Fire() {
  if (isGrenade || !haveWeapon || bulletsLeft <= 0 || FiringBlocked()) return false;
  const double now = Time::time;
  const double due = lastShot_ + fireInterval;
  if (now + kTimeEpsilon < due) return false;
  Camera* camera = Camera::main();
  if (!camera) return false;
  // Held automatic fire counts from when the shot was due, not from the frame that fired it,
  // so the rate of fire does not sink with the frame rate.
  lastShot_ = automatic && now - due <= Time::deltaTime ? due : now;

  const Transform& view = camera->transform();
  const Vector3 origin = view.position();
  const Quaternion rotation = view.rotation();
  const float cone = CurrentSpread();
  latestShot.time = now;
  latestShot.origin = origin;
  latestShot.muzzle = origin + rotation * kHeldMuzzle;
  latestShot.bullets.clear();
  for (int i = 0; i < std::max(1, pellets); ++i) {
    const Vector3 direction = rotation * ConeDirection(cone);
    ShotBullet& bullet = latestShot.bullets.emplace_back();
    bullet.direction = direction;
    bullet.distance = range;
    EnemyAlerts::BulletPassed(origin, direction, range);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, range, KitLayers::kPlayerShots)) continue;
    bullet.struck = true;
    bullet.distance = hit.distance;
    GameObject* target = hit.gameObject();
    if (!target) continue;
    const float amount = DamageAt(hit.distance);
    EnemyDamage* victim = target->GetComponentInParent<EnemyDamage>();
    const bool wasAlive = victim && !victim->dead();
    if (auto* part = target->GetComponent<BodyPart>()) {
      bullet.struckEnemy = true;
      bullet.struckHead = part->headShotSound != nullptr;  // only a head carries that sound
      part->ApplyDamage(amount, origin, false);
    } else if (victim) {
      bullet.struckEnemy = true;
      victim->ApplyDamage(amount, origin, false);
    }
    bullet.killed = wasAlive && victim->dead();
    // Pushed after the damage, so the bullet that kills also throws the fresh ragdoll.
    if (auto* body = target->GetComponentInParent<Rigidbody>(); body && !body->isKinematic && body->isActiveAndEnabled())
      body->AddForce(direction * force);
  }
  --bulletsLeft;
  shooting = true;
  Play(fireSound);
  if (muzzleFlash) {
    muzzleFlash->SetActive(true);
    flashOffAt_ = now + kMuzzleFlashSeconds;
  }
  Trigger("Fire");
  return true;
}

float Weapon::CurrentSpread() const { return aim_ && aim_->zoomed ? aimSpread : spread; }

float Weapon::DamageAt(float distance) const {
  if (distance > range) return 0;
  if (distance <= falloffStart || range <= falloffStart) return damage;
  const float t = (distance - falloffStart) / (range - falloffStart);
  return damage * (1.f + (minDamageShare - 1.f) * t);
}

void Weapon::UpdateGrenade(bool firePressed, bool fireHeld) {
  if (!pullActive) {
    if (ammo <= 0 || (holder && holder->grenadeThrownState)) return;
    if (holder && holder->pullGrenadeState) {
      // An off-hand throw was asked for: the pin comes out as soon as the grenade is in hand,
      // so even a quick tap of the button throws.
      pullActive = true;
      pullByOffhand_ = true;
      Trigger("Pull");
    } else if (firePressed && !FiringBlocked()) {
      pullActive = true;
      pullByOffhand_ = false;
      Trigger("Pull");
    }
    return;
  }
  const bool stillHeld = pullByOffhand_ ? input_ && input_->state.grenadeHeld : fireHeld;
  if (!stillHeld) Throw();
}

void Weapon::Throw() {
  CancelWeaponPull();
  Camera* camera = Camera::main();
  if (!camera || !grenadePrefab || ammo <= 0) return;
  const Transform& view = camera->transform();
  const Vector3 eye = view.position();
  const Vector3 forward = view.forward();
  GameObject& body = gameObject().root();
  const Vector3 at = ClearOf(body, eye + forward * kThrowAhead, forward, body.transform().forward());
  GameObject* thrown = Object::Instantiate(*grenadePrefab, at, view.rotation());
  if (auto* rb = thrown->GetComponent<Rigidbody>()) rb->velocity = forward * throwSpeed + Vector3::up() * upwardSpeed;
  if (auto* grenade = thrown->GetComponent<Grenade>()) grenade->thrower = eye;
  --ammo;
  Trigger("Throw");
  if (holder) holder->grenadeThrownState = true;
}

void Weapon::Play(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return;
  AudioSource* source = GetComponent<AudioSource>();
  // The inventory's own sources carry the weapon sound when the weapon object has none.
  if (!source && holder) source = holder->GetComponent<AudioSource>();
  if (source) source->PlayOneShot(clip);
}

void Weapon::Trigger(const char* name) {
  if (weaponAnimator) weaponAnimator->SetTrigger(name);
}
