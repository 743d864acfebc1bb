#include <gtest/gtest.h>

#include "app/render/ModelOutline.h"

namespace {

Primitive Part(Vector3 at, Vector3 size, Quaternion turn = Quaternion::identity()) {
  Primitive p;
  p.position = at;
  p.size = size;
  p.rotation = turn;
  return p;
}

float Area(const std::vector<Vector2>& poly) {
  float twice = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

// A barrel and a grip, side on: the barrel runs along the length, the grip hangs below at the back.
TEST(ModelOutlineTest, ASideViewFitsTheBoxWithTheMuzzleToTheRightAndUpUp) {
  const std::vector<Primitive> gun = {Part({0, 0, 0}, {0.05f, 0.1f, 1.0f}), Part({0, -0.2f, -0.4f}, {0.05f, 0.3f, 0.1f})};
  const ModelOutline o = SideOutline(gun, 200, 100);
  ASSERT_EQ(o.polygons.size(), 2u);
  // 1 m long and 0.4 m high fits 200 × 100 by its length: 200 px per metre, centred in height.
  EXPECT_NEAR(Area(o.polygons[0]), 200 * 20, 1);
  float gripTop = 1e9f, gripLeft = 1e9f, barrelTop = 1e9f;
  for (Vector2 v : o.polygons[1]) gripTop = std::min(gripTop, v.y), gripLeft = std::min(gripLeft, v.x);
  for (Vector2 v : o.polygons[0]) barrelTop = std::min(barrelTop, v.y);
  EXPECT_GT(gripTop, barrelTop) << "the grip hangs below";
  EXPECT_NEAR(gripLeft, 10, 0.5f) << "at the back, on the left";
  EXPECT_NEAR(barrelTop, 10, 0.5f) << "the whole outline is centred: (100 - 80) / 2";
}

TEST(ModelOutlineTest, ATurnedPartShowsItsTurnedOutlineAndNothingShowsForNoParts) {
  const ModelOutline tilted = SideOutline({Part({0, 0, 0}, {0.1f, 1, 1}, Quaternion::Euler(45, 0, 0))}, 100, 100);
  ASSERT_EQ(tilted.polygons.size(), 1u);
  EXPECT_EQ(tilted.polygons[0].size(), 4u) << "a square on its corner";
  EXPECT_NEAR(Area(tilted.polygons[0]), 100 * 100 / 2.f, 1);
  EXPECT_TRUE(SideOutline({}, 100, 100).polygons.empty());
  EXPECT_TRUE(SideOutline({Part({0, 0, 0}, {1, 1, 1})}, 0, 100).polygons.empty());
}

}  // namespace
