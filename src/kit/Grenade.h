#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody;

// A thrown grenade: it flies and rolls as a rigid body and explodes when its fuse runs out,
// damaging every enemy and the player within its radius that it can reach past the level's
// walls, less with distance.
class Grenade : public Component {
 public:
  float fuseSeconds = 3;
  float radius = 6;            // nothing beyond it is hurt
  float fullDamageRadius = 2;  // anyone this close takes the full damage
  float damage = 280;
  Vector3 thrower = Vector3::zero();  // where it was thrown from
  bool exploded = false;

  void Start() override;
  void Update() override;
  void Explode();
  // What the blast does to someone whose nearest reachable part lies `distance` away: full up
  // to fullDamageRadius, then fading evenly to nothing at the radius.
  float DamageAt(float distance) const;

 private:
  double explodeAt_ = 0;
  Rigidbody* body_ = nullptr;
  float lastVerticalSpeed_ = 0;
};
