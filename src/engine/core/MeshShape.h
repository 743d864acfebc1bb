#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// What an object looks like to the renderer: one primitive of a given size and colour, centred on
// the object (a ramp's slope rises along +z). Scenery, markers and pickups carry one; the engine
// itself never reads it.
class MeshShape : public Component {
 public:
  enum class Kind { Box, Ramp, Cylinder, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();
  Color color = Color::white();
  // A composed model the renderer knows by name (a crate, a soldier's chest, a rifle), drawn
  // scaled by `size` against the model's own one-metre box; empty draws the primitive itself.
  std::string model;
};
