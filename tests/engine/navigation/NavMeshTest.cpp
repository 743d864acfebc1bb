#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NavTestScene.h"

namespace {

using NavMeshTest = NavTest;

float PathLength(const std::vector<Vector3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

// The nearest the path's segments come to the shape, measured at the shape's middle height.
float Clearance(const std::vector<Vector3>& corners, const Collider& shape) {
  const ColliderFrame frame = shape.WorldFrame();
  float nearest = 1e9f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    for (int k = 0; k <= 100; ++k) {
      Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], k / 100.f);
      p.y = frame.center.y;
      nearest = std::min(nearest, NavTest::Flat(p, frame.ClosestPoint(p)));
    }
  return nearest;
}

TEST_F(NavMeshTest, PathsGoRoundEachKindOfStillShape) {
  struct Case {
    const char* name;
    std::function<Collider*(NavTest&)> place;  // something standing across the line from -z to +z
    float detour;                              // at least this much longer than the straight 12 m
  };
  const Case cases[] = {
      {"an 8 m wall",
       [](NavTest& t) {
         return t.Box("Wall", {0, 0, 0}, {8, 3, 0.5f});
       },
       1.5f},
      {"a wall turned 30 degrees",
       [](NavTest& t) {
         return t.Box("Wall", {0, 0, 0}, {8, 3, 0.5f}, 30);
       },
       1.f},
      {"a pillar (upright capsule)",
       [](NavTest& t) {
         auto* c = t.Shape<CapsuleCollider>("Pillar", {0, 2, 0});
         c->radius = 1.5f;
         c->height = 4;
         return c;
       },
       0.3f},
      {"a log lying across (capsule along x)",
       [](NavTest& t) {
         auto* c = t.Shape<CapsuleCollider>("Log", {0, 0.6f, 0}, Quaternion::Euler(0, 0, 90));
         c->radius = 0.6f;  // 1.2 m high: no step
         c->height = 7;
         return c;
       },
       1.f},
      {"a slab 1.2 m up, too low to walk under",
       [](NavTest& t) {
         return t.Box("Slab", {0, 1.2f, 0}, {8, 1.3f, 2});
       },
       1.5f},
      {"a boulder (sphere)",
       [](NavTest& t) {
         auto* c = t.Shape<SphereCollider>("Boulder", {0, 1, 0});
         c->radius = 2;
         return c;
       },
       0.5f},
  };
  for (const Case& c : cases) {
    Restart();
    const Collider* shape = c.place(*this);
    std::vector<Vector3> corners;
    ASSERT_TRUE(Navigation::CalculatePath({0.2f, 0, -6}, {0.2f, 0, 6}, corners)) << c.name;
    ASSERT_GE(corners.size(), 3u) << c.name;
    EXPECT_NEAR(corners.front().z, -6, 0.05f) << c.name;
    EXPECT_NEAR(corners.back().z, 6, 0.05f) << c.name;
    EXPECT_GT(PathLength(corners), 12 + c.detour) << c.name;
    // Worn back by the walker's radius, less what tracing the outline may cut off a corner.
    EXPECT_GT(Clearance(corners, *shape), 0.2f) << c.name;
    Vector3 stop;
    EXPECT_TRUE(Navigation::Raycast({0.2f, 0, -6}, {0.2f, 0, 6}, stop)) << c.name;
    EXPECT_LT(stop.z, 0) << c.name;
  }
}

TEST_F(NavMeshTest, AOneMetreGapBetweenWallsStaysOpenWhereverItFallsOnTheCells) {
  // The gap's left edge against the 0.125 m cells: on a cell's edge, a hair past it, in between.
  for (const float offset : {0.f, 0.01f, 0.0625f, 0.11f}) {
    Restart();
    // Walls 30 m long either side of the gap from x = offset to offset + 1.
    Box("WallLeft", {offset - 15, 0, 0}, {30, 3, 0.5f});
    Box("WallRight", {offset + 16, 0, 0}, {30, 3, 0.5f});
    const float middle = offset + 0.5f;
    std::vector<Vector3> corners;
    ASSERT_TRUE(Navigation::CalculatePath({middle, 0, -5}, {middle, 0, 5}, corners)) << offset;
    EXPECT_LT(PathLength(corners), 10.5f) << "went round instead of through, offset " << offset;
  }
}

TEST_F(NavMeshTest, QueriesAnswerOnTheMeshAndFailOffIt) {
  Box("Wall", {0, 0, 0}, {8, 3, 0.5f});
  Box("Crate", {10, 0, 10}, {3, 0.3f, 3});   // a step up
  Box("Roof", {20, 1.2f, 0}, {4, 1.3f, 4});  // 1.2 m of headroom under it
  Vector3 p;
  // Inside the wall: the nearest walkable point is beside it, a radius off its face.
  ASSERT_TRUE(Navigation::SamplePosition({1, 0, 0}, 2, p));
  EXPECT_GE(std::abs(p.z), 0.25f + 0.35f - 0.01f);
  EXPECT_NEAR(p.y, 0, 0.1f);
  ASSERT_TRUE(Navigation::SamplePosition({10, 1, 10}, 2, p));
  EXPECT_NEAR(p.y, 0.3f, 0.15f) << "the top of a low crate is floor";
  EXPECT_FALSE(Navigation::SamplePosition({0, 20, 0}, 2, p))
      << "nothing within 2 m of a point high up";
  EXPECT_FALSE(Navigation::SamplePosition({20, 0, 0}, 0.5f, p))
      << "no floor under a roof lower than the walker";
  EXPECT_FALSE(Navigation::SamplePosition({300, 0, 0}, 2, p)) << "past the ground's end";

  std::vector<Vector3> corners{{1, 2, 3}};
  EXPECT_FALSE(Navigation::CalculatePath({0, 0, -5}, {300, 0, 0}, corners));
  EXPECT_TRUE(corners.empty());

  Vector3 stop;
  EXPECT_FALSE(Navigation::Raycast({-6, 0, -5}, {6, 0, -5}, stop)) << "open ground all the way";
  EXPECT_NEAR(stop.x, 6, 1e-3f);

  NavEdgeHit edge;
  ASSERT_TRUE(Navigation::FindClosestEdge({0, 0, -2}, 5, edge));
  EXPECT_NEAR(edge.position.z, -0.25f - 0.375f, 0.1f) << "the wall's face, worn back by the radius";
  EXPECT_LT(edge.normal.z, -0.9f) << "pointing away from the wall";
  EXPECT_FALSE(Navigation::FindClosestEdge({0, 0, -30}, 5, edge));

  std::vector<Vector3> around;
  Navigation::PointsAround({0, 0, -2}, 3, 0.5f, around);
  ASSERT_FALSE(around.empty());
  EXPECT_LT(Flat(around.front(), {0, 0, -2}), 0.01f) << "nearest first";
  for (const Vector3& q : around) {
    EXPECT_LT(q.z, -0.6f) << "only this side of the wall: the far side is not reachable within 3 m";
    EXPECT_LE(Flat(q, {0, 0, -2}), 3.001f);
  }
}

TEST_F(NavMeshTest, MovingAStillColliderRebuildsTheMesh) {
  BoxCollider* wall = Box("Wall", {20, 0, 0}, {8, 3, 0.5f});
  std::vector<Vector3> corners;
  ASSERT_TRUE(Navigation::CalculatePath({0, 0, -6}, {0, 0, 6}, corners));
  EXPECT_EQ(corners.size(), 2u) << "straight across open ground";
  const auto builds = Navigation::buildCount();
  Frames(3);
  EXPECT_EQ(Navigation::buildCount(), builds) << "nothing changed, nothing rebuilt";

  wall->transform().SetPosition({0, 0, 0});
  Frames(1);
  ASSERT_TRUE(Navigation::CalculatePath({0, 0, -6}, {0, 0, 6}, corners));
  EXPECT_EQ(Navigation::buildCount(), builds + 1) << "built again for the query, once";
  EXPECT_GE(corners.size(), 3u) << "round the wall where it stands now";

  // A collider that goes takes its detour with it.
  wall->gameObject().SetActive(false);
  ASSERT_TRUE(Navigation::CalculatePath({0, 0, -6}, {0, 0, 6}, corners));
  EXPECT_EQ(corners.size(), 2u) << "the wall went, so did the detour";
}

TEST_F(NavMeshTest, NoStillGeometryMeansNoMeshAndNoAnswers) {
  Restart();
  for (int i = 0; i < 4; ++i) root->FindChild("Ground" + std::to_string(i))->SetActive(false);
  EXPECT_FALSE(Navigation::Build());
  Vector3 p;
  EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, 5, p));
  NavAgent* agent = Agent("Walker", {0, 0, 0});
  Frames(2);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  // Ground arrives: the waiting agent joins.
  root->FindChild("Ground0")->SetActive(true);
  Frames(1);
  EXPECT_TRUE(agent->SetDestination({-5, 0, -5}));
  EXPECT_TRUE(agent->isOnNavMesh());
}

}  // namespace

namespace {

// A backdrop standing far apart from the ground the walkers are on stays out of the mesh, so it
// costs the build nothing; a walker placed on it later brings it in.
TEST_F(NavMeshTest, TheMeshCoversTheGeometryTheWalkersStandInAndGrowsWhenOneStandsElsewhere) {
  Box("Backdrop", {400, -1, 400}, {100, 1, 100});
  Agent("Walker", {10, 0, 10});
  ASSERT_TRUE(Navigation::Build());
  Vector3 on;
  EXPECT_TRUE(Navigation::SamplePosition({90, 0, -90}, 0.5f, on)) << "all four slabs of the ground";
  EXPECT_FALSE(Navigation::SamplePosition({400, 0, 400}, 0.5f, on)) << "the backdrop is left out";
  const std::uint64_t builds = Navigation::buildCount();
  Agent("Lookout", {400, 0, 400});
  Frames(1);
  EXPECT_EQ(Navigation::buildCount(), builds + 1);
  EXPECT_TRUE(Navigation::SamplePosition({400, 0, 400}, 0.5f, on));
}

}  // namespace
