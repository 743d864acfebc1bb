#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KitFixture.h"
#include "engine/physics/Rigidbody.h"
#include "kit/Grenade.h"

namespace {

// Grenades thrown over the test ground, their fuse long enough to watch them land.
class ThrownBodyTest : public KitTest {
 protected:
  void SetUp() override { Start(); }

  Rigidbody* Throw(Vector3 from, Vector3 velocity) {
    GameObject* g = Object::Instantiate(GrenadePrefab(settings()), from, Quaternion::identity());
    g->GetComponent<Grenade>()->fuseSeconds = 100;
    auto* body = g->GetComponent<Rigidbody>();
    body->velocity = velocity;
    return body;
  }
};

// Thrown along +z at a wall or at a standing enemy 4 m ahead, still in flight when it gets there:
// the wall turns it back, the enemy, whose parts are moved by its owner and take no part in the
// bounces, does not.
TEST_F(ThrownBodyTest, AGrenadeBouncesOffAWallButNotOffAStandingEnemy) {
  struct Case {
    const char* name;
    bool wall;
  };
  for (const Case c : {Case{"at a wall", true}, Case{"at a standing enemy", false}}) {
    SCOPED_TRACE(c.name);
    GameObject* target = nullptr;
    if (c.wall) {
      target = GameObject::Create("Wall");
      target->transform().SetPosition({0, 1.5f, 4.25f});
      target->AddComponent<BoxCollider>()->size = {6, 3, 0.5f};
    } else {
      target = SpawnEnemy({0, 0, 4});
    }
    Frames(1);
    Rigidbody* grenade = Throw({0, 1.2f, 0}, {0, 2, 12});
    float lowestVz = 1e9f;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      lowestVz = std::min(lowestVz, grenade->velocity.z);
    }
    if (c.wall) {
      EXPECT_LT(lowestVz, -0.5f) << "came back off the wall";
      EXPECT_LT(grenade->transform().position().z, 4.f);
    } else {
      EXPECT_GT(lowestVz, -0.01f) << "never turned back";
      EXPECT_GT(grenade->transform().position().z, 4.5f) << "went on past the enemy's legs";
    }
    Object::Destroy(&grenade->gameObject());
    Object::Destroy(target);
    Frames(2);
  }
}

// A long throw lands, bounces a little lower each time and rolls to a stop on the ground.
TEST_F(ThrownBodyTest, AGrenadeBouncesLowerEachTimeAndRollsToAStop) {
  Rigidbody* grenade = Throw({0, 1.5f, 0}, {0, 4, 14});
  std::vector<float> peaks;  // the top of each hop after the first landing
  bool landed = false;
  float last = 1e9f, lastVy = 0;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const float y = grenade->transform().position().y, vy = grenade->velocity.y;
    if (!landed && lastVy < 0 && vy > 0) landed = true;
    if (landed && lastVy > 0 && vy <= 0 && y > 0.08f) peaks.push_back(y);  // not the rolling's jitter
    last = y;
    lastVy = vy;
  }
  ASSERT_FALSE(peaks.empty()) << "bounced";
  EXPECT_LT(peaks.front(), 1.f) << "a little, not back to the hand";
  for (std::size_t k = 1; k < peaks.size(); ++k) EXPECT_LT(peaks[k], peaks[k - 1]);
  EXPECT_NEAR(last, 0.06f, 0.01f) << "lies on the ground";
  EXPECT_LT(grenade->velocity.magnitude(), 0.05f);
  EXPECT_TRUE(grenade->grounded);
  const float z = grenade->transform().position().z;
  EXPECT_GT(z, 15.f);
  EXPECT_LT(z, 25.f) << "rolled to a stop rather than on across the level";
}

}  // namespace
