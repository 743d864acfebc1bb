/*
 * Supplies the arithmetic for positions, rotations and colours as plain values that are copied
 * freely and own nothing. Quaternion leans on Vector3 for its axes and for turning vectors, and
 * the blending functions clamp t to 0..1, so they don't overshoot. Rotating a vector and inverting
 * a rotation both assume a unit quaternion, and neither checks for it.
 */
#pragma once

#include <algorithm>
#include <cmath>

// The small vector and rotation types the game and the kit share. Left-handed, y up, z forward,
// angles in degrees at the interfaces, as the game's data is written.

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  // Exact comparison of each component with no tolerance, so two results that differ only by
  // rounding are unequal.
  friend bool operator==(Vector3 a, Vector3 b) = default;

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector too short to have a reliable direction gives zero instead of a division by almost
  // nothing; callers can test for that, as LookRotation does.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-6f ? *this / m : zero();
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(up, forward) is right, and Cross(forward, up)
  // is its opposite.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  // Returns `to` itself once it is within reach, so repeated steps arrive exactly: from 0 towards
  // 10 by 3 goes 3, 6, 9, 10. The 1e-6 test keeps a near-zero length out of the division. A
  // negative maxStep moves away from the target.
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    Vector3 d = to - from;
    float m = d.magnitude();
    return (m <= maxStep || m < 1e-6f) ? to : from + d / m * maxStep;
  }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // The product a * b applies b first and then a, so swapping the factors generally gives a
  // different rotation.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Gives the same result as q * v * Inverse(q) for a unit q, with two cross products in place of
  // two full quaternion products. For 90 degrees about up and v = forward, t is (1.414, 0, 0), t *
  // w adds (1, 0, 0) and the last term takes away (0, 0, 1), leaving right.
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  // Compares components, so q and -q are unequal although they turn a vector alike; Angle gives 0
  // for such a pair.
  friend bool operator==(Quaternion a, Quaternion b) = default;

  // Negating the vector part inverts a rotation only at unit length; there is no division by the
  // squared length.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Applied z first, then x, then y, like the editor's Euler fields.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  friend bool operator==(Color a, Color b) = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Lands exactly on `to` when the gap is no larger than the step: from 0 towards -5 by 2 gives -2,
// -4, -5.
inline float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}
// Rounds halves away from zero; std::round does the same, named so call sites say it.
inline float RoundHalfAwayFromZero(float v) { return std::round(v); }
}  // namespace Mathf
