#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

class EnemyAI;
class GameObject;

// Where an enemy under fire hides, and where it steps out to shoot back from. A cover spot is
// near the enemy, free of solid geometry, on the ground, reachable from where it stands (along
// the navigation mesh where there is one, else in a line), and hides it from the threat: rays from its crouching and standing eye to the
// threat's head and chest all end in still geometry. A peek spot is a step to the side of the
// cover from which the player's head or chest can be shot.
class EnemyCover {
 public:
  // What is hidden from: the attacker's head and chest.
  struct Threat {
    Vector3 head, chest;
  };

  explicit EnemyCover(const EnemyAI& self) : self_(self) {}

  // The spots worth trying around `around`, nearest first: the navigation mesh's reachable points
  // where there is a mesh, else rings on the ground of `around`.
  std::vector<Vector3> Candidates(Vector3 around) const;
  // The first candidate that hides from `threat` and can be reached.
  std::optional<Vector3> FindCover(const Threat& threat) const;
  // A spot beside `cover` with a line of fire to the player, nearest first.
  std::optional<Vector3> FindPeek(Vector3 cover, const GameObject& player) const;

  bool Hides(Vector3 spot, const Threat& threat) const;
  // Standing room on the ground at `spot` (set onto the ground found), and a way from `from`.
  bool Reachable(Vector3 from, Vector3& spot) const;

 private:
  const EnemyAI& self_;
};
