#pragma once

#include <array>

#include "app/render/Matrix4.h"

// The six planes of what a view × projection matrix sees, each pointing inwards, for throwing
// away shapes before they cost a draw. Works for perspective and orthographic matrices alike.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Matrix4& viewProjection);

  // Whether any part of the sphere may be seen. A sphere wholly outside one plane is not; one
  // near a corner, outside two planes but inside each, is kept (a cheap test errs on drawing).
  bool SeesSphere(Vector3 center, float radius) const;

 private:
  struct Plane {
    Vector3 normal;
    float offset = 0;  // the plane is normal·p + offset = 0
  };
  std::array<Plane, 6> planes_{};
};
