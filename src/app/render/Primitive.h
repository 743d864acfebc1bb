#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/MeshShape.h"

// How a shape mixes with what lies behind it: solid and lit, glowing light added on (flashes,
// tracers), or see-through by its colour's alpha (smoke, glows).
enum class Blend : std::uint8_t { Opaque, Additive, Alpha };

// One shape the 3D pass draws: a primitive with its full extents `size` (as MeshShape's), placed
// and turned. A composed model is a list of these in the model's own space; effects hand the
// renderer theirs in world space.
struct Primitive {
  MeshShape::Kind kind = MeshShape::Kind::Box;
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 size = Vector3::one();
  Color color = Color::white();
  Blend blend = Blend::Opaque;
  bool castsShadow = true;
};

// A solid, shadow-casting shape of the given kind, place, extents and colour.
inline Primitive MakePrimitive(MeshShape::Kind kind, Vector3 at, Vector3 size, Color color,
                               Quaternion rotation = Quaternion::identity()) {
  Primitive p;
  p.kind = kind;
  p.position = at;
  p.rotation = rotation;
  p.size = size;
  p.color = color;
  return p;
}
