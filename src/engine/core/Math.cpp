/*
 * Builds, blends and takes apart rotations held as quaternions. AngleAxis is the base that Euler
 * multiplies together, and eulerAngles undoes that product; LookRotation goes through a rotation
 * matrix instead. Slerp and Angle both allow for q and -q being the same rotation.
 */
#include "engine/core/Math.h"

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // A quaternion acts on a vector from both sides, so it stores half the angle: 90 degrees about
  // up gives (0, 0.707, 0, 0.707).
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
         AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-9f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-9f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // With `up` parallel to f the cross product vanishes, so the z axis stands in; looking straight
  // up then gives r = (-1, 0, 0).
  if (r.sqrMagnitude() < 1e-9f) r = Vector3::Cross(Vector3::forward(), f).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes s as four times the component it solves for first, choosing one that is at
  // least 0.5, so the divisions stay well away from zero. A half turn about up has trace -1 and
  // m11 = 1, giving s = 4, y = 1 and w = 0.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Flipping the sign of b keeps the same rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 1.8 degrees of theta its sine is too small to divide by well, so a straight blend,
  // brought back to unit length, replaces the arc.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float sa = std::sin((1 - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, which keeps the result within 0 to 180; the min
  // stops rounding from pushing acos out of its domain.
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(d, 1.f)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation order y, x, z.
  float sinx = 2.f * (w * x - y * z);
  // Rounding can carry the sine just past 1, where asin would give NaN. As asin covers only -90 to
  // 90, Euler(100, 0, 0) reads back as (80, 180, 180), the same rotation.
  sinx = std::clamp(sinx, -1.f, 1.f);
  float ex = std::asin(sinx);
  float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
  float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.f : deg; };
  return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}
