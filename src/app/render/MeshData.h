#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MeshShape.h"

// The triangles of the five primitive kinds, each filling the one-metre box round its origin
// (−0.5 to 0.5 on every axis) so an instance's scale is the shape's full extents. Normals point
// outwards; every triangle's edge cross product points along its normals, which in the game's
// left-handed space means its corners run clockwise on screen when seen from outside.
//
// The capsule is the one shape a plain scale would spoil (its ends would turn into flat
// ovals): each vertex says which end it belongs to (`cap` −1 or +1), and the vertex stage moves
// the ends apart along y to the instance's length while keeping them round. In the unit box the
// two ends meet and the capsule is a sphere.
struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  float cap = 0;  // 0 for every other shape
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle
};

// Built once on first use; the reference stays valid for the whole run.
const MeshData& UnitMesh(MeshShape::Kind kind);

inline constexpr int kMeshKinds = 5;
