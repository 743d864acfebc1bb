#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/ProcessStart.h"

class BodyPart;
class EnemyAI;
class EnemyDamage;
class PlayerBody;
class WeaponPickup;

// What a head-shot hook learns about a hit on a body part, after the damage went through.
struct HeadShotInfo {
  float distance = 0;            // from the attacker to the part
  bool isExplosion = false;
  bool registeredBefore = false; // the part's head shot was counted already
  bool enemyDead = false;        // the enemy has no hit points left after this hit
  bool hasHeadShotSound = false; // the part is a head
};

// One shot an enemy fired, as the renderer draws it (flash, tracer) and the game hears it.
struct EnemyShot {
  EnemyAI* enemy = nullptr;
  Vector3 origin = Vector3::zero();     // the muzzle
  Vector3 direction = Vector3::zero();  // unit length
  float distance = 0;      // from the muzzle to what the bullet struck (its reach when nothing)
  bool hitPlayer = false;
  bool struck = false;     // it met something: the player, or a shape short of its reach
  double time = -1;        // Time::time when fired; below 0 for none yet
};

// The places where the game adds its own rules to the kit. Empty by default; the mission fills
// them when its scene is built. Each runs inside the kit's own handling, at the moment named.
// One slot per hook, one listener each. A slot belongs to the scene whose builder filled it and
// is emptied when that scene is torn down (the scenes layer wires ResetForSceneTeardown to the
// engine), so a restart plays like a fresh launch and no hook reaches a destroyed scene.
struct KitHooks {
  // A hit that leaves the enemy alive, with its hit points after the hit.
  static inline std::function<void(EnemyDamage&, float hitPoints)> enemyHitAlive;
  // An enemy's hit points reached 0, before the kit removes it or turns it into a ragdoll.
  static inline std::function<void(EnemyDamage&, bool hasRagdoll, bool ragdollActive)> enemyDeath;
  // A hit on a body part, after its damage reached the enemy.
  static inline std::function<void(BodyPart&, const HeadShotInfo&)> bodyPartHit;
  // Every hit the player takes, with the hit points after it.
  static inline std::function<void(PlayerBody&, float hitPoints)> playerHit;
  // The player's hit points fell below 1 (once).
  static inline std::function<void(PlayerBody&)> playerDeath;
  // A weapon pickup was touched, before the kit hands the weapon over.
  static inline std::function<void(WeaponPickup&)> weaponPickup;
  // Every shot an enemy fires, hit or miss, after its damage went through.
  static inline std::function<void(const EnemyShot&)> enemyShot;

  static void ResetForSceneTeardown() {
    enemyHitAlive = nullptr;
    enemyDeath = nullptr;
    bodyPartHit = nullptr;
    playerHit = nullptr;
    playerDeath = nullptr;
    weaponPickup = nullptr;
    enemyShot = nullptr;
  }
  static void ResetForProcessStart() { ResetForSceneTeardown(); }
};

inline const ProcessStart::Registrar kKitHooksStart{
    ProcessStart::Ring::Kit, "KitHooks", &KitHooks::ResetForProcessStart};
