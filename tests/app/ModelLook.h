#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/render/Primitive.h"

// Looking at a list of primitives as a player would: the first surface a sight line meets, and
// a model's outline from the side. Boxes and ramps are taken as boxes, capsules as the ellipsoid
// in their box: close enough to tell a helmet from a face or a pistol from a rifle.
namespace ModelLook {

struct Seen {
  float distance = 0;
  Color color;
};

// Where a ray in the unit shape's frame (half-extent 0.5) first meets it, if it does.
inline std::optional<float> MeetUnit(MeshShape::Kind kind, Vector3 o, Vector3 d) {
  if (kind == MeshShape::Kind::Sphere || kind == MeshShape::Kind::Capsule) {
    const float a = Vector3::Dot(d, d), b = Vector3::Dot(o, d), c = Vector3::Dot(o, o) - 0.25f;
    const float disc = b * b - a * c;
    if (disc < 0) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 ? std::optional<float>(t) : std::nullopt;
  }
  float near = 0, far = 1e30f;
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dd[i]) < 1e-12f) {
      if (std::abs(oo[i]) > 0.5f) return std::nullopt;
      continue;
    }
    float t0 = (-0.5f - oo[i]) / dd[i], t1 = (0.5f - oo[i]) / dd[i];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  if (kind != MeshShape::Kind::Cylinder) return near;
  // A cylinder along y: the box's entry if it lies inside the round side, else the side itself.
  // Rays start far off in the unit frame, so a point on the surface comes out a little off it.
  constexpr float kOnSurface = 1e-3f;
  auto inside = [&](float t) {
    const Vector3 p = o + d * t;
    return p.x * p.x + p.z * p.z <= 0.25f + kOnSurface && std::abs(p.y) <= 0.5f + kOnSurface;
  };
  if (inside(near)) return near;
  const float a = d.x * d.x + d.z * d.z, b = o.x * d.x + o.z * d.z, c = o.x * o.x + o.z * o.z - 0.25f;
  if (a < 1e-12f) return std::nullopt;
  const float disc = b * b - a * c;
  if (disc < 0) return std::nullopt;
  const float t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && inside(t) ? std::optional<float>(t) : std::nullopt;
}

// The first primitive a sight line from `origin` along `direction` meets.
inline std::optional<Seen> FirstSeen(const std::vector<Primitive>& model, Vector3 origin, Vector3 direction) {
  std::optional<Seen> best;
  for (const Primitive& p : model) {
    const Quaternion back = Quaternion::Inverse(p.rotation);
    Vector3 o = back * (origin - p.position), d = back * direction;
    const Vector3 s{std::max(p.size.x, 1e-6f), std::max(p.size.y, 1e-6f), std::max(p.size.z, 1e-6f)};
    o = {o.x / s.x, o.y / s.y, o.z / s.z};
    d = {d.x / s.x, d.y / s.y, d.z / s.z};
    const std::optional<float> t = MeetUnit(p.kind, o, d);
    if (t && (!best || *t < best->distance)) best = Seen{*t, p.color};
  }
  return best;
}

// The model's outline seen from its right side (looking along -x), on a grid of square cells of
// `cell` metres centred on the origin: cells[row][column], row 0 at the top, column 0 at the rear.
inline std::vector<std::vector<bool>> SideOutline(const std::vector<Primitive>& model, float cell, int columns, int rows) {
  std::vector<std::vector<bool>> cells(static_cast<std::size_t>(rows), std::vector<bool>(static_cast<std::size_t>(columns)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const float z = (static_cast<float>(c) + 0.5f - static_cast<float>(columns) / 2) * cell;
      const float y = (static_cast<float>(rows) / 2 - static_cast<float>(r) - 0.5f) * cell;
      cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          FirstSeen(model, {5, y, z}, {-1, 0, 0}).has_value();
    }
  return cells;
}

}  // namespace ModelLook
