#pragma once

#include "engine/core/Math.h"

// A 4×4 matrix for the 3D pass, column-major as OpenGL reads it: m[column * 4 + row]. Points
// are columns, so `a * b` applies b first. The spaces are the game's: left-handed, y up, z
// forward; the projections map that view space onto OpenGL's clip space (depth −1 at the near
// plane, +1 at the far one), with no mirror on the way, so what faces the camera stays facing it.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4 Identity() { return {}; }
  // Scale first, then rotation, then translation: an object's place in its parent's space.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4 Scale(Vector3 scale);
  // What a camera at `position` turned by `rotation` sees: world to view space (no scale).
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // `fovYDegrees` is the vertical field of view; `aspect` width over height.
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // A box of view space from (left, bottom, nearPlane) to (right, top, farPlane).
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane);

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }
  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  friend bool operator==(const Matrix4&, const Matrix4&) = default;

  // The point through the whole matrix, divided by w (a projection's clip space becomes NDC).
  Vector3 TransformPoint(Vector3 p) const;
  // Only the 3×3 part: directions, not places.
  Vector3 TransformDirection(Vector3 d) const;
  Vector3 Column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
  // The general inverse; the identity for a matrix with none (a zero scale).
  Matrix4 Inverse() const;
};
