#include <gtest/gtest.h>

#include <string>

#include "app/render/MeshData.h"

namespace {

using Kind = MeshShape::Kind;

struct MeshCase {
  Kind kind;
  const char* name;
};
const MeshCase kKinds[] = {{Kind::Box, "box"},
                           {Kind::Ramp, "ramp"},
                           {Kind::Cylinder, "cylinder"},
                           {Kind::Sphere, "sphere"},
                           {Kind::Capsule, "capsule"}};

// Where a vertex goes on a capsule twice as long as it is wide, as the vertex stage pulls it.
Vector3 Stretched(const MeshVertex& v) {
  return v.position + Vector3{0, v.cap * 0.5f, 0};
}

TEST(MeshDataTest, EveryKindFillsTheUnitBox) {
  for (const MeshCase& c : kKinds) {
    const MeshData& mesh = UnitMesh(c.kind);
    ASSERT_FALSE(mesh.indices.empty()) << c.name;
    Vector3 low{1, 1, 1}, high{-1, -1, -1};
    for (const MeshVertex& v : mesh.vertices) {
      low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
             std::min(low.z, v.position.z)};
      high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
              std::max(high.z, v.position.z)};
    }
    for (float edge : {low.x, low.y, low.z}) EXPECT_NEAR(edge, -0.5f, 1e-4) << c.name;
    for (float edge : {high.x, high.y, high.z}) EXPECT_NEAR(edge, 0.5f, 1e-4) << c.name;
    EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.name;
    for (std::uint16_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << c.name;
  }
}

// Every shape is convex, so a face seen from outside faces away from the middle: its normals
// point out, and its corners turn the way the renderer takes for front faces.
TEST(MeshDataTest, FacesPointOutwardsAndAreWoundTheOneWay) {
  for (const MeshCase& c : kKinds) {
    const MeshData& mesh = UnitMesh(c.kind);
    Vector3 middle{};
    for (const MeshVertex& v : mesh.vertices) middle += Stretched(v);
    middle = middle / static_cast<float>(mesh.vertices.size());
    int wrong = 0, facesSeen = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[t]];
      const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
      const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
      const Vector3 facing =
          Vector3::Cross(Stretched(b) - Stretched(a), Stretched(d) - Stretched(a));
      if (facing.sqrMagnitude() < 1e-12f) continue;  // a sliver at a pole
      ++facesSeen;
      const Vector3 centre = (Stretched(a) + Stretched(b) + Stretched(d)) / 3.f;
      for (const MeshVertex* v : {&a, &b, &d})
        if (Vector3::Dot(v->normal, facing) <= 0 || Vector3::Dot(v->normal, centre - middle) <= 0)
          ++wrong;
      EXPECT_NEAR(a.normal.magnitude(), 1, 1e-4) << c.name;
    }
    EXPECT_GT(facesSeen, 0) << c.name;
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(MeshDataTest, TheRampRisesAlongZ) {
  const MeshData& ramp = UnitMesh(Kind::Ramp);
  for (const MeshVertex& v : ramp.vertices) {
    if (v.position.y > 0.49f) {
      EXPECT_NEAR(v.position.z, 0.5f, 1e-5) << "only the +z edge is high";
    }
  }
  bool slope = false;
  for (const MeshVertex& v : ramp.vertices)
    slope = slope || (v.normal.y > 0.5f && v.normal.z < -0.5f);
  EXPECT_TRUE(slope) << "the slope faces up and back towards -z";
}

TEST(MeshDataTest, OnlyTheCapsuleHasEnds) {
  for (const MeshCase& c : kKinds) {
    for (const MeshVertex& v : UnitMesh(c.kind).vertices) {
      if (c.kind != Kind::Capsule) {
        ASSERT_EQ(v.cap, 0) << c.name;
      } else {
        ASSERT_TRUE(v.cap == 1 || v.cap == -1);
        // Each end keeps to its own half, so pulling them apart leaves no vertex behind.
        ASSERT_GE(v.position.y * v.cap, -1e-5f);
      }
    }
  }
}

}  // namespace
