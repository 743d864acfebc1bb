#pragma once

#include <vector>

#include "app/render/Primitive.h"

// The short-lived things a fight shows that are no scene object: muzzle flashes, tracers of the
// player's and the enemies' fire, impacts, explosions with their flash and smoke. Watches the
// loaded scene once a frame and ages what it shows by real time.
class SceneEffects {
 public:
  void Update(double realDt);
  // Forgets everything shown, as when a new scene comes in.
  void Clear();
  // What shows now, in world space.
  const std::vector<Primitive>& primitives() const { return primitives_; }

 private:
  std::vector<Primitive> primitives_;
};
