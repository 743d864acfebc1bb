#pragma once

#include <optional>

#include "engine/core/Math.h"

class EnemyAI;
class GameObject;
struct RaycastHit;

// What an enemy can see and hear. The player is seen when a ray from the enemy's eye reaches
// their head or their chest within its sight range and angle: a head above a wall is enough.
// Walls, the player and comrades stop the ray; only the enemy's own parts do not.
class EnemyPerception {
 public:
  explicit EnemyPerception(const EnemyAI& self) : self_(self) {}

  Vector3 Eye() const;
  // Range, angle and a clear line to the head or the chest of `player`.
  bool CanSee(const GameObject& player) const;
  // Of the player's head and chest, the first that a ray from `from` reaches with nothing in
  // between; no range or angle test. Cover and the line of fire are judged with it.
  std::optional<Vector3> ReachablePartFrom(Vector3 from, const GameObject& player) const;
  // Within this enemy's hearing range of a sound at `where`.
  bool InEarshot(Vector3 where) const;

  // The first thing a ray meets past this enemy's own colliders. A comrade the ray starts inside
  // is passed too: two enemies released at one spot stand in each other and are no screen.
  bool RaycastPastSelf(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                       RaycastHit& hit) const;
  bool IsPlayerObject(const GameObject* g, const GameObject& player) const;

  // Points of the player's body as they stand now (both drop with a crouch).
  static Vector3 PlayerHead(const GameObject& player);
  static Vector3 PlayerChest(const GameObject& player);

 private:
  bool SeesPoint(Vector3 eye, Vector3 point, const GameObject& player) const;
  bool LineReaches(Vector3 from, Vector3 point, const GameObject& player) const;

  const EnemyAI& self_;
};
