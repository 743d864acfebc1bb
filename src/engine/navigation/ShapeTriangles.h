#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

// The level's still geometry as one triangle soup, the form the navigation mesh is voxelised
// from. Boxes come out exactly (twelve triangles); spheres and capsules as eight-sided prisms
// around them, drawn wide enough that the round shape sits inside, so the mesh never runs
// through a pillar's curve. Every triangle faces out of its shape: the mesh builder tells a floor
// from a ceiling by which way a triangle faces.
struct TriangleSoup {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Appends one placed shape's surface to `soup`.
void AppendShape(const ColliderFrame& frame, TriangleSoup& soup);
// Every shape of the list, in list order.
TriangleSoup TriangulateShapes(const std::vector<StaticShape>& shapes);
