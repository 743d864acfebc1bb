#include "kit/EnemyDamage.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyAlerts.h"
#include "kit/KitHooks.h"
#include "kit/KitLayers.h"

namespace {

// Sideways speed a falling part gets per metre of its height above the feet: the head flies
// farthest, the legs stay put, so the body topples away from the shot instead of sinking.
constexpr float kToppleSpeedPerMetre = 1.7f;
constexpr float kMinPartHeight = 0.2f;
constexpr float kUpwardKick = 0.4f;

}  // namespace

void EnemyDamage::Start() {
  CollectBodies();
}

void EnemyDamage::CollectBodies() {
  bodies_ = gameObject().GetComponentsInChildren<Rigidbody>(true);
  bodiesCollected_ = true;
}

void EnemyDamage::Update() {
  if (!ragdollActive || ragdollStopAt_ <= 0) return;
  const bool asleep = std::all_of(bodies_.begin(), bodies_.end(),
                                  [](const Rigidbody* b) { return b->isKinematic || b->sleeping; });
  if (!asleep && Time::time + kTimeEpsilon < ragdollStopAt_) return;
  ragdollStopAt_ = 0;
  // At rest: the parts lie where they fell, cost the physics nothing, and no longer stop shots,
  // eyes or feet.
  for (Rigidbody* b : bodies_) {
    b->isKinematic = true;
    b->velocity = Vector3::zero();
    b->angularVelocity = Vector3::zero();
    b->gameObject().layer = KitLayers::kCorpse;
  }
}

void EnemyDamage::ApplyDamage(float amount, Vector3 attackerPosition, bool isExplosion) {
  if (hitPoints <= 0) return;
  if (!bodiesCollected_) CollectBodies();  // hit in the frame it appeared, before its Start
  lastAttacker = attackerPosition;
  lastHitExplosion = isExplosion;
  hitPoints -= amount;
  if (hitPoints > 0) {
    if (KitHooks::enemyHitAlive) KitHooks::enemyHitAlive(*this, hitPoints);
    EnemyAlerts::ShotAt(GetComponent<EnemyAI>(), attackerPosition);
    return;
  }
  Die();
}

void EnemyDamage::Die() {
  if (deathReported_) return;
  deathReported_ = true;
  if (KitHooks::enemyDeath) KitHooks::enemyDeath(*this, HasRagdoll(), ragdollActive);
  if (EnemyAI* ai = GetComponent<EnemyAI>()) ai->Die();
  EnemyAlerts::Death(GetComponent<EnemyAI>(), transform().position(), lastAttacker);
  if (HasRagdoll()) {
    if (!ragdollActive) ActivateRagdoll();
    return;
  }
  removed = true;
  Object::Destroy(&gameObject(), removeDelay);
}

void EnemyDamage::ActivateRagdoll() {
  if (ragdollActive) return;
  if (!bodiesCollected_) CollectBodies();
  ragdollActive = true;
  const Vector3 feet = transform().position();
  Vector3 away = feet - lastAttacker;
  away.y = 0;
  away = away.normalized();
  if (away.sqrMagnitude() == 0)
    away = -transform().forward();  // a blast at its feet: it falls backwards
  const bool hasParts = bodies_.size() > 1;
  // The whole body starts to turn about its feet, so the joints need not fight a head thrown
  // one way and a chest another: every part spins alike and moves as far as its height.
  const Vector3 spin = Vector3::Cross(Vector3::up(), away) * (kToppleSpeedPerMetre * Mathf::Rad2Deg);
  for (Rigidbody* b : bodies_) {
    // A body on the enemy itself would carry every part down with it a second time.
    if (hasParts && &b->gameObject() == &gameObject()) continue;
    b->isKinematic = false;
    b->useGravity = true;
    const float height = std::max(kMinPartHeight, b->transform().position().y - feet.y);
    b->velocity = away * (kToppleSpeedPerMetre * height) + Vector3{0, kUpwardKick, 0};
    b->angularVelocity = spin;
  }
  ragdollStopAt_ = Time::time + std::max(0.01f, ragdollRestSeconds);
}
