#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class EnemyAI;
class Rigidbody;

// An enemy's hit points and what a hit does: a hit that leaves it alive, a death with or
// without a ragdoll. An enemy with several physics bodies falls as a ragdoll and stays, on the
// corpse layer once it rests; one with one body or none is simply removed.
class EnemyDamage : public Component {
 public:
  float hitPoints = 200;
  float maxHitPoints = 200;
  bool ragdollActive = false;
  bool removed = false;  // the plain removal has been asked for
  bool lastHitExplosion = false;
  Vector3 lastAttacker = Vector3::zero();
  float removeDelay = 0.1f;  // seconds from death to plain removal
  // The longest a ragdoll falls before it is laid to rest where it lies; it rests sooner once
  // every part has come to a stop.
  float ragdollRestSeconds = 4.f;

  void Start() override;
  void Update() override;

  // A hit of `amount` from `attackerPosition`. An enemy already at 0 or less ignores it.
  void ApplyDamage(float amount, Vector3 attackerPosition, bool isExplosion = false);
  // Physics bodies of the enemy (its ragdoll parts), counted at start.
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  bool HasRagdoll() const { return bodies_.size() > 1; }
  void ActivateRagdoll();
  bool dead() const { return hitPoints <= 0; }

 private:
  void Die();
  void CollectBodies();
  std::vector<Rigidbody*> bodies_;
  bool bodiesCollected_ = false;
  bool deathReported_ = false;
  double ragdollStopAt_ = 0;
};
