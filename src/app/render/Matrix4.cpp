/*
 * Builds, combines, applies and inverts the transforms of the 3D pass. The builders start from the
 * identity a new Matrix4 holds and write only the entries that differ, so the bottom row stays 0,
 * 0, 0, 1 except in Perspective. That row is what makes w differ from 1, and TransformPoint is
 * where the division by w happens.
 */
#include "app/render/Matrix4.h"

#include <cmath>

// The formula holds for a unit quaternion; another length would distort the axes, and q is not
// normalised here. A quarter turn about y has y = w = 0.7071, so r(2, 0) is -1 and r(0, 2) is 1:
// the x axis goes to -z and forward goes to +x.
Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r;
  // The rotation's columns are where the unit axes go, each stretched by its scale.
  r(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
  r(1, 0) = (2 * (x * y + w * z)) * s.x;
  r(2, 0) = (2 * (x * z - w * y)) * s.x;
  r(0, 1) = (2 * (x * y - w * z)) * s.y;
  r(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
  r(2, 1) = (2 * (y * z + w * x)) * s.y;
  r(0, 2) = (2 * (x * z + w * y)) * s.z;
  r(1, 2) = (2 * (y * z - w * x)) * s.z;
  r(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
  r(0, 3) = p.x;
  r(1, 3) = p.y;
  r(2, 3) = p.z;
  return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
  return TRS(Vector3::zero(), Quaternion::identity(), s);
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  // The camera's pose undone: rotate back, after moving the camera to the origin.
  const Quaternion back = Quaternion::Inverse(rotation.normalized());
  Matrix4 r = TRS(Vector3::zero(), back, Vector3::one());
  // The move comes before the turn, so the offset itself has to be rotated back. An unturned
  // camera at (0, 0, -10) gets t = (0, 0, 10), which puts the world's origin 10 units ahead of it.
  const Vector3 t = back * -position;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

// The planes must differ and aspect must not be zero, since both are divided by. With n = 1 and f
// = 3 the depth row is 2z - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w = 3, which is
// +1.
Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  const float focal = 1.f / std::tan(fovYDegrees * Mathf::Deg2Rad / 2);
  Matrix4 r;
  r(0, 0) = focal / aspect;
  r(1, 1) = focal;
  // Depth grows with view z (forward), so w is +z rather than OpenGL's usual −z.
  r(2, 2) = (f + n) / (f - n);
  r(2, 3) = -2 * f * n / (f - n);
  r(3, 2) = 1;
  // The identity's 1 has to be cleared here, or w would be z + 1 and the depths would miss -1 and
  // +1.
  r(3, 3) = 0;
  return r;
}

// Each axis is scaled to a length of 2 and then shifted to centre on 0, so opposite sides must
// differ. With l = 0 and rt = 10, x is scaled by 0.2 and moved by -1, taking 0 to -1 and 10 to 1.
// w stays 1.
Matrix4 Matrix4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  Matrix4 r;
  r(0, 0) = 2 / (rt - l);
  r(1, 1) = 2 / (t - b);
  r(2, 2) = 2 / (f - n);
  r(0, 3) = -(rt + l) / (rt - l);
  r(1, 3) = -(t + b) / (t - b);
  r(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  // The product is built in a separate matrix, so assigning it back to one of the operands is
  // fine.
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, c);
      r(row, c) = sum;
    }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // A w of 0, such as a point in the eye's own plane under Perspective, has no finite place, so
  // the undivided x, y and z are returned.
  return w != 0 && w != 1 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

// The result is not normalised: any scale in the matrix also changes the direction's length.
Vector3 Matrix4::TransformDirection(Vector3 d) const {
  return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
          m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Matrix4 Matrix4::Inverse() const {
  // Cofactors of the transpose (the adjugate), then a division by the determinant.
  const float* a = m;
  // Stored column-major like m, so inv[0], inv[4], inv[8] and inv[12] are the first row of the
  // adjugate.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // That row times the matrix's first column (a[0] to a[3]) is the determinant, which reuses
  // cofactors already worked out.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit also catches very small scales: a uniform 0.00005 has a determinant of 1.25e-13 and
  // gets the identity.
  if (std::abs(det) < 1e-12f) return Identity();
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}
