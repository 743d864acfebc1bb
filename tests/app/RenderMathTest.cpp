/*
 * Checks the matrices and the culling volume used for drawing against results that can be worked
 * out by hand. The same poses serve the transform and the view tests, and the projection matrices
 * in turn supply the volumes for the frustum tests. The camera looks along +z throughout, and
 * depth runs from -1 at the near plane to 1 at the far one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/render/Frustum.h"
#include "app/render/Matrix4.h"

namespace {

void ExpectNear(Vector3 got, Vector3 want, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

struct PoseCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

const PoseCase kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"moved and stretched", {3, -2, 7}, {0, 0, 0}, {2, 0.5f, 4}},
    {"turned about y", {0, 1, 0}, {0, 90, 0}, {1, 1, 1}},
    {"turned every way", {-5, 2, 11}, {30, -70, 15}, {0.3f, 1.7f, 2.2f}},
};

// The order is scale, then rotate, then move. In the "moved and stretched" pose the point (1, 0,
// 0) is scaled to (2, 0, 0) and lands at (5, -2, 7). No pose has a zero scale, which would leave
// the matrix without an inverse.
TEST(Matrix4Test, TrsPlacesPointsAsTheTransformDoes) {
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -0.5f, 0.5f}, {-2, 3, 1}};
  for (const PoseCase& c : kPoses) {
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4 m = Matrix4::TRS(c.position, q, c.scale);
    for (Vector3 p : points)
      ExpectNear(m.TransformPoint(p), c.position + q * Vector3::Scale(c.scale, p), c.name);
    // Its inverse takes every point back.
    const Matrix4 back = m.Inverse() * m;
    for (Vector3 p : points)
      ExpectNear(back.TransformPoint(p), p, std::string(c.name) + " inverse");
  }
}

// A view matrix undoes the camera's position and turn: the eye goes to the origin, and a point 5
// ahead of it goes to (0, 0, 5) whichever way the camera faces.
TEST(Matrix4Test, TheViewPutsWhatTheCameraFacesStraightAhead) {
  for (const PoseCase& c : kPoses) {
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4 view = Matrix4::View(c.position, q);
    ExpectNear(view.TransformPoint(c.position), {0, 0, 0}, c.name);
    ExpectNear(view.TransformPoint(c.position + q * Vector3{0, 0, 5}), {0, 0, 5}, c.name);
    ExpectNear(view.TransformPoint(c.position + q * Vector3{1, 2, 0}), {1, 2, 0}, c.name);
  }
}

TEST(Matrix4Test, ThePerspectiveMapsTheViewOntoOpenGlsCube) {
  // 90° vertically, twice as wide: the edges of the view at depth d are at y = ±d, x = ±2d.
  const Matrix4 p = Matrix4::Perspective(90, 2, 0.5f, 100);
  // At depth 4 the half width is 8 and the half height 4, so (-8, -2) maps to (-1, -0.5). Depth is
  // not linear after the perspective divide, so the two off-axis cases take their expected z from
  // the matrix itself and really test x and y, plus that z is the same across the view.
  struct Case {
    const char* name;
    Vector3 view, ndc;
  } cases[] = {
      {"near plane's middle", {0, 0, 0.5f}, {0, 0, -1}},
      {"far plane's middle", {0, 0, 100}, {0, 0, 1}},
      {"top right corner", {20, 10, 10}, {1, 1, p.TransformPoint({0, 0, 10}).z}},
      {"left edge, low", {-8, -2, 4}, {-1, -0.5f, p.TransformPoint({0, 0, 4}).z}},
  };
  for (const Case& c : cases) ExpectNear(p.TransformPoint(c.view), c.ndc, c.name);
  // Since those cases borrow their depth from the matrix, this checks separately that nearer
  // points get the smaller value.
  EXPECT_LT(p.TransformPoint({0, 0, 2}).z, p.TransformPoint({0, 0, 3}).z)
      << "depth grows away from the eye";
}

TEST(Matrix4Test, TheOrthographicBoxFillsTheCube) {
  // The arguments are left, right, bottom, top, near and far, so the middle is ((-4+6)/2,
  // (-1+3)/2, (10+30)/2) = (1, 1, 20).
  const Matrix4 o = Matrix4::Orthographic(-4, 6, -1, 3, 10, 30);
  ExpectNear(o.TransformPoint({-4, -1, 10}), {-1, -1, -1}, "low corner");
  ExpectNear(o.TransformPoint({6, 3, 30}), {1, 1, 1}, "high corner");
  ExpectNear(o.TransformPoint({1, 1, 20}), {0, 0, 0}, "middle");
}

TEST(FrustumTest, ASphereIsSeenWhenAnyOfItCouldBe) {
  // The eye at the origin looking along +z, 90° vertically and across, 1 m to 50 m.
  const Frustum f(Matrix4::Perspective(90, 1, 1, 50));
  // The right edge is the plane x = z. A centre at (10.5, 0, 10) lies 0.5/√2, about 0.35, outside
  // it, within the radius of 1, so it is seen; (15, 0, 10) lies about 3.5 outside and is not. At
  // the far plane, 53 - 5 = 48 reaches back inside 50, while 60 - 5 = 55 does not.
  struct Case {
    const char* name;
    Vector3 center;
    float radius;
    bool seen;
  } cases[] = {
      {"straight ahead", {0, 0, 10}, 0.5f, true},
      {"behind the eye", {0, 0, -10}, 0.5f, false},
      {"beyond the far plane", {0, 0, 60}, 5, false},
      {"poking through the far plane", {0, 0, 53}, 5, true},
      {"off to the right", {15, 0, 10}, 1, false},
      {"across the right edge", {10.5f, 0, 10}, 1, true},
      {"above the view", {0, 30, 10}, 2, false},
      {"round the eye itself", {0, 0, 0}, 1.5f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.SeesSphere(c.center, c.radius), c.seen) << c.name;
}

TEST(FrustumTest, TheSunsBoxSeesWhatLiesInItOnly) {
  // The sphere at x = 12 reaches in only to 11, past the side at 10, and the one at z = -3 only to
  // -2, short of the near plane at 0.
  const Frustum box(Matrix4::Orthographic(-10, 10, -10, 10, 0, 100));
  EXPECT_TRUE(box.SeesSphere({9, -9, 50}, 0.5f));
  EXPECT_FALSE(box.SeesSphere({12, 0, 50}, 1));
  EXPECT_FALSE(box.SeesSphere({0, 0, -3}, 1));
}

}  // namespace
