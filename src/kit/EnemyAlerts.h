#pragma once

#include <vector>

#include "engine/core/Math.h"

class EnemyAI;

// Telling enemies what they heard: a shot that hit one of them, a comrade's death, a blast, a
// bullet past the head. Each alerted enemy turns on the attacker's position (see
// EnemyAI::Alert). Those within earshot are judged by each listener's own hearing range.
//
// The enemies that can be told are kept in the order they were switched on, so a blast alerts
// them in the same order in every run of the same game; a switched-off or destroyed enemy
// leaves the list. Main thread only.
class EnemyAlerts {
 public:
  // A shot at `target` from `from` that it survived: it, and everyone within earshot of the
  // gunshot at `from`, go to see who fired.
  static void ShotAt(EnemyAI* target, Vector3 from);
  // An enemy died at `body`: those within earshot of the body turn on the attacker at `from`.
  static void Death(const EnemyAI* dead, Vector3 body, Vector3 from);
  // A blast at `centre` heard by those within earshot of it, turning on the thrower.
  static void Explosion(Vector3 centre, Vector3 thrower);
  // A player's bullet from `origin` along `direction`, stopped by the first thing a player's
  // shot hits within `range`: an enemy whose head it passes close by without hitting that
  // enemy turns on `origin`. Called for every bullet, before its damage.
  static void BulletPassed(Vector3 origin, Vector3 direction, float range);

  // How close to the head a bullet passes to be heard as a near miss.
  static constexpr float kNearMiss = 1.5f;

  static void Register(EnemyAI* enemy);
  static void Unregister(EnemyAI* enemy);
  static const std::vector<EnemyAI*>& Listening();
};
