#include "engine/navigation/ShapeTriangles.h"

#include <array>
#include <cmath>

namespace {

constexpr int kPrismSides = 8;

int AddVertex(TriangleSoup& soup, Vector3 v) {
  soup.vertices.insert(soup.vertices.end(), {v.x, v.y, v.z});
  return soup.vertexCount() - 1;
}

Vector3 VertexAt(const TriangleSoup& soup, int i) {
  return {soup.vertices[3 * i], soup.vertices[3 * i + 1], soup.vertices[3 * i + 2]};
}

// Adds a triangle of a convex shape, wound so its normal points away from the shape's middle,
// whatever order the corners were listed in.
void AddOutward(TriangleSoup& soup, Vector3 middle, int a, int b, int c) {
  const Vector3 pa = VertexAt(soup, a), pb = VertexAt(soup, b), pc = VertexAt(soup, c);
  // Recast's normal is (b - a) x (c - a), with y up.
  const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
  const Vector3 out = (pa + pb + pc) / 3.f - middle;
  if (Vector3::Dot(normal, out) < 0) std::swap(b, c);
  soup.triangles.insert(soup.triangles.end(), {a, b, c});
}

// A convex polygon `ring` (its corners in order round it) as a fan.
void AddFan(TriangleSoup& soup, Vector3 middle, const int* ring, int count) {
  for (int i = 1; i + 1 < count; ++i) AddOutward(soup, middle, ring[0], ring[i], ring[i + 1]);
}

void AddBox(const ColliderFrame& f, TriangleSoup& soup) {
  std::array<int, 8> corner{};
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{(i & 1) ? f.half.x : -f.half.x, (i & 2) ? f.half.y : -f.half.y,
                        (i & 4) ? f.half.z : -f.half.z};
    corner[i] = AddVertex(soup, f.center + f.rotation * local);
  }
  // Each face as the four corners sharing one coordinate's sign, listed round the face.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& face : kFaces) {
    const int ring[4] = {corner[face[0]], corner[face[1]], corner[face[2]], corner[face[3]]};
    AddFan(soup, f.center, ring, 4);
  }
}

// An eight-sided prism round the segment from `middle - axis` to `middle + axis`, reaching
// `radius` past both ends and round its side.
void AddPrism(Vector3 middle, Vector3 axis, float radius, TriangleSoup& soup) {
  const float length = axis.magnitude();
  const Vector3 along = length > 1e-6f ? axis / length : Vector3::up();
  // Two directions across the axis: any pair square to it and to each other.
  const Vector3 helper = std::abs(along.y) < 0.9f ? Vector3::up() : Vector3::right();
  const Vector3 across1 = Vector3::Cross(along, helper).normalized();
  const Vector3 across2 = Vector3::Cross(along, across1);
  // The corners sit farther out than the radius, so the flat sides touch the round one.
  const float corner = radius / std::cos(Mathf::PI / kPrismSides);
  const Vector3 ends[2] = {middle - along * (length + radius), middle + along * (length + radius)};
  std::array<std::array<int, kPrismSides>, 2> rings{};
  for (int e = 0; e < 2; ++e)
    for (int i = 0; i < kPrismSides; ++i) {
      const float angle = 2 * Mathf::PI * static_cast<float>(i) / kPrismSides;
      rings[e][i] = AddVertex(
          soup, ends[e] + (across1 * std::cos(angle) + across2 * std::sin(angle)) * corner);
    }
  AddFan(soup, middle, rings[0].data(), kPrismSides);
  AddFan(soup, middle, rings[1].data(), kPrismSides);
  for (int i = 0; i < kPrismSides; ++i) {
    const int j = (i + 1) % kPrismSides;
    const int side[4] = {rings[0][i], rings[0][j], rings[1][j], rings[1][i]};
    AddFan(soup, middle, side, 4);
  }
}

}  // namespace

void AppendShape(const ColliderFrame& frame, TriangleSoup& soup) {
  switch (frame.shape) {
    case ColliderFrame::Shape::kBox:
      AddBox(frame, soup);
      break;
    case ColliderFrame::Shape::kSphere:
      AddPrism(frame.center, Vector3::zero(), frame.radius, soup);
      break;
    case ColliderFrame::Shape::kCapsule:
      AddPrism(frame.center, frame.axis, frame.radius, soup);
      break;
  }
}

TriangleSoup TriangulateShapes(const std::vector<StaticShape>& shapes) {
  TriangleSoup soup;
  soup.vertices.reserve(shapes.size() * 16 * 3);
  soup.triangles.reserve(shapes.size() * 28 * 3);
  for (const StaticShape& s : shapes) AppendShape(s.frame, soup);
  return soup;
}
