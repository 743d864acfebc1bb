#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A thrown grenade: it flies and rolls as a rigid body and explodes when its fuse runs out,
// damaging every enemy and the player within its radius, less with distance.
class Grenade : public Component {
 public:
  float fuseSeconds = 3, radius = 7, damage = 260;
  Vector3 thrower = Vector3::zero();  // where it was thrown from
  bool exploded = false;

  void Start() override;
  void Update() override;
  void Explode();

 private:
  double explodeAt_ = 0;
};
