#include "app/render/Frustum.h"

Frustum::Frustum(const Matrix4& vp) {
  // A clip-space point is inside when −w ≤ x, y, z ≤ w; each inequality is a plane in the space
  // the matrix starts from: row 4 ± row k.
  const auto row = [&](int r) {
    return std::array<float, 4>{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)};
  };
  const auto w = row(3);
  int k = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const auto a = row(axis);
    for (float sign : {1.f, -1.f}) {
      const Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      const float d = w[3] + sign * a[3];
      const float length = n.magnitude();
      planes_[k++] = length > 0 ? Plane{n / length, d / length} : Plane{Vector3::zero(), 1};
    }
  }
}

bool Frustum::SeesSphere(Vector3 center, float radius) const {
  for (const Plane& p : planes_)
    if (Vector3::Dot(p.normal, center) + p.offset < -radius) return false;
  return true;
}
