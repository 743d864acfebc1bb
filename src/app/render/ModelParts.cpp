/*
 * Builds the primitives that models are composed of, and measures and recentres finished lists.
 * The part helpers turn Euler degrees into a quaternion and leave blend and shadow casting at
 * their defaults. Centring relies on the bounds, so it belongs after the last part has been added.
 */
#include "app/render/ModelParts.h"

#include <cmath>

#include "app/render/Models.h"

namespace {

// Cylinders stand along y; lying along z is a quarter turn about x.
constexpr float kLieDown = 90;
// The blocks of a curve overlap a little, so the bend shows no notches at its inside.
constexpr float kCurveOverlap = 0.85f;

}  // namespace

Primitive Block(Vector3 at, Vector3 size, Color color, Vector3 turn) {
  return MakePrimitive(MeshShape::Kind::Box, at, size, color, Quaternion::Euler(turn));
}

Primitive Rod(Vector3 at, float length, float diameter, Color color, Vector3 turn) {
  // The product applies the quarter turn first, so `turn` acts on a rod already lying along z.
  return MakePrimitive(MeshShape::Kind::Cylinder, at, {diameter, length, diameter}, color,
                       Quaternion::Euler(turn) * Quaternion::Euler(kLieDown, 0, 0));
}

Primitive Post(Vector3 at, Vector3 size, Color color, Vector3 turn) {
  return MakePrimitive(MeshShape::Kind::Cylinder, at, size, color, Quaternion::Euler(turn));
}

Primitive Ball(Vector3 at, Vector3 size, Color color) {
  return MakePrimitive(MeshShape::Kind::Sphere, at, size, color, Quaternion::identity());
}

void AddCurve(Model& model, Vector3 top, Vector3 size, float startDegrees, float stepDegrees, int count, Color color) {
  Vector3 hangFrom = top;
  for (int i = 0; i < count; ++i) {
    // Angles count from the model's axes, not the previous block: start 10 and step 5 give 10, 15,
    // 20.
    const float degrees = startDegrees + stepDegrees * static_cast<float>(i);
    const Quaternion turn = Quaternion::Euler(degrees, 0, 0);
    const Vector3 down = turn * Vector3{0, -size.y, 0};
    model.push_back(MakePrimitive(MeshShape::Kind::Box, hangFrom + down * 0.5f, size, color, turn));
    // With size.y 0.1 the next block hangs 0.085 further along, overlapping this one by 0.015.
    hangFrom += down * kCurveOverlap;
  }
}

void Centre(Model& model) {
  // Measured once before the loop, since moving parts would change the bounds.
  const Vector3 centre = BoundsOf(model).centre();
  for (Primitive& p : model) p.position -= centre;
}

ModelBounds BoundsOf(const std::vector<Primitive>& primitives) {
  // Without this an empty list would return the inverted starting box below.
  if (primitives.empty()) return {Vector3::zero(), Vector3::zero()};
  ModelBounds b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (const Primitive& p : primitives) {
    // The turned box's reach along each axis: the absolute rotated half-extents summed.
    const Vector3 h = p.size * 0.5f;
    const Vector3 ax = p.rotation * Vector3{h.x, 0, 0};
    const Vector3 ay = p.rotation * Vector3{0, h.y, 0};
    const Vector3 az = p.rotation * Vector3{0, 0, h.z};
    // Half-extents 1 and 0.5 turned 45 degrees about z reach 0.71 + 0.35 = 1.06 along both x and
    // y.
    const Vector3 reach{std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x),
                        std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                        std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
    const Vector3 lo = p.position - reach, hi = p.position + reach;
    b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y), std::min(b.min.z, lo.z)};
    b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y), std::max(b.max.z, hi.z)};
  }
  return b;
}
