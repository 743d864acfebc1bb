#include "kit/EnemyCombat.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyGeometry.h"
#include "kit/KitAnimator.h"
#include "kit/KitHooks.h"
#include "kit/KitRandom.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"

namespace {

// Long enough to be seen for a frame or two at any frame rate, short enough not to linger.
constexpr double kMuzzleFlashSeconds = 0.05;
// A gun held at the shoulder, a little ahead of the chest, when the enemy has no flash child.
const Vector3 kMuzzleWithoutFlash{0.15f, 1.45f, 0.5f};
// Slower than this on the ground is standing still to an enemy's aim.
constexpr float kStillSpeed = 0.5f;
// A miss passes the aimed point at least this far to the side, so it clears the player's body,
// and by up to as much again; it also strays up or down by up to half this.
constexpr float kMissOffset = 0.6f;
// A bullet that meets nothing is drawn out to this share past the sight range.
constexpr float kReachPastSight = 1.5f;

}  // namespace

TargetMotion EnemyCombat::MotionOf(const PlayerMovement* movement) {
  if (!movement) return TargetMotion::Still;
  if (movement->sprintActive) return TargetMotion::Sprinting;
  return EnemyGeometry::Flat(movement->velocity).magnitude() > kStillSpeed ? TargetMotion::Walking
                                                                           : TargetMotion::Still;
}

float EnemyCombat::HitChance(float distance, TargetMotion motion, bool crouched) const {
  const float t = self_.sightRange > 0 ? distance / self_.sightRange : 1.f;
  float chance = Mathf::Lerp(self_.accuracyNear, self_.accuracyFar, t);
  if (motion == TargetMotion::Walking) chance *= self_.hitFactorWalking;
  if (motion == TargetMotion::Sprinting) chance *= self_.hitFactorSprinting;
  if (crouched) chance *= self_.hitFactorCrouched;
  return Mathf::Clamp01(chance);
}

float EnemyCombat::HitChanceAgainst(const GameObject& player, float distance) const {
  const auto* movement = player.GetComponent<PlayerMovement>();
  return HitChance(distance, MotionOf(movement), movement && movement->crouched);
}

Vector3 EnemyCombat::Muzzle() const {
  if (const GameObject* flash = self_.gameObject().FindChild("MuzzleFlash"))
    return flash->transform().position();
  const Transform& t = self_.transform();
  return t.position() + t.rotation() * kMuzzleWithoutFlash;
}

std::optional<Vector3> EnemyCombat::AimPoint(const GameObject& player) const {
  return self_.perception().ReachablePartFrom(Muzzle(), player);
}

Vector3 EnemyCombat::MissDirection(Vector3 origin, Vector3 aim) const {
  const Vector3 along = (aim - origin).normalized();
  Vector3 side = Vector3::Cross(Vector3::up(), along).normalized();
  if (side.sqrMagnitude() == 0) side = Vector3::right();
  const float sign = KitRandom().value() < 0.5f ? -1.f : 1.f;
  const float wide = kMissOffset * (1.f + KitRandom().value());
  const float high = kMissOffset * (KitRandom().value() - 0.5f);
  return (aim + side * (sign * wide) + Vector3::up() * high - origin).normalized();
}

bool EnemyCombat::Shoot(const GameObject& player, PlayerBody* body) {
  const std::optional<Vector3> aim = AimPoint(player);
  if (!aim) return false;
  const Vector3 origin = Muzzle();
  const float distance = Vector3::Distance(origin, *aim);
  ++self_.shotsFired;
  const bool hits = KitRandom().value() < HitChanceAgainst(player, distance);

  EnemyShot shot;
  shot.enemy = &self_;
  shot.origin = origin;
  shot.time = Time::time;
  shot.hitPlayer = hits;
  if (hits) {
    shot.direction = (*aim - origin).normalized();
    shot.distance = distance;
    shot.struck = true;
    ++self_.shotsHit;
    if (body) body->ApplyDamage(self_.damage, origin);
  } else {
    shot.direction = MissDirection(origin, *aim);
    const float reach = std::max(self_.sightRange, distance) * kReachPastSight;
    RaycastHit hit;
    shot.struck = self_.perception().RaycastPastSelf(origin, shot.direction, reach, EnemyGeometry::kSightMask, hit);
    shot.distance = shot.struck ? hit.distance : reach;
  }
  self_.lastShot = shot;
  ShowAndSound();
  if (KitHooks::enemyShot) KitHooks::enemyShot(shot);
  return true;
}

void EnemyCombat::ShowAndSound() {
  GameObject& g = self_.gameObject();
  if (GameObject* flash = g.FindChild("MuzzleFlash")) {
    flash->SetActive(true);
    flashOn_ = true;
    flashOffAt_ = Time::time + kMuzzleFlashSeconds;
  }
  if (auto* animator = g.GetComponent<KitAnimator>()) animator->SetTrigger("Fire");
  if (auto* source = g.GetComponent<AudioSource>())
    if (auto clip = AudioClipLibrary::Get("enemy_fire")) source->PlayOneShot(clip);
}

void EnemyCombat::Update() {
  if (flashOn_ && Time::time + kTimeEpsilon >= flashOffAt_) PutOutFlash();
}

void EnemyCombat::PutOutFlash() {
  flashOn_ = false;
  if (GameObject* flash = self_.gameObject().FindChild("MuzzleFlash"); flash && flash->activeSelf())
    flash->SetActive(false);
}
