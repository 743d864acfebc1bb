#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// What an object looks like to the renderer: one primitive of a given size and colour, centred on
// `center` in the object's own space (a ramp's slope rises along +z). Scenery, markers and pickups
// carry one; the engine itself never reads it.
class MeshShape : public Component {
 public:
  enum class Kind { Box, Ramp, Cylinder, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();
  Color color = Color::white();  // an alpha below 1 draws it see-through, throwing no shadow
  // Where the shape's middle sits, as a collider's center: scenery stands on its origin, so its
  // shape is lifted by half its height.
  Vector3 center = Vector3::zero();
  // Off for what only ever receives shadows (the ground under everything), which spares the
  // sun's pass its largest shape.
  bool castsShadow = true;
  // A composed model the renderer knows by name (a crate, a soldier's chest, a rifle), drawn
  // scaled by `size` against the model's own one-metre box and tinted by `color` (white keeps the
  // model's own colours); empty draws the primitive itself.
  std::string model;
};
