#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/PlayerBody.h"

namespace {

GameObject* Box(Scene& s, const std::string& name, Vector3 feet, Vector3 size) {
  GameObject* g = s.CreateRoot(name);
  g->transform().localPosition = feet + Vector3{0, size.y / 2, 0};
  g->AddComponent<BoxCollider>()->size = size;
  return g;
}

struct HuntCase {
  const char* name;
  std::function<void(Scene&)> place;
  Vector3 hunter;
  std::function<void(KitWorld&)> alsoSpawn;  // someone in the way, placed once the scene is live
};

void PrintTo(const HuntCase& c, std::ostream* os) { *os << c.name; }

class EnemyHuntPathTest : public KitTest, public ::testing::WithParamInterface<HuntCase> {};

// A hunter sent after a player it cannot see from where it stands finds its way round what lies
// between and comes to fight: it ends up seeing the player, within its firing range, and shoots.
// The player stands at the origin; the obstacles hide it from the hunter's start.
TEST_P(EnemyHuntPathTest, AHunterComesRoundTheObstacleToThePlayer) {
  const HuntCase& c = GetParam();
  PlayerRig rig;
  Start([&](Scene& s) {
    rig = MakePlayer(s, {0, 0, 0});
    c.place(s);
  });
  rig.body->hitPoints = rig.body->maximumHitPoints = 1e6f;  // the way there is tested, not the fight
  if (c.alsoSpawn) c.alsoSpawn(*this);
  GameObject* enemy = SpawnEnemy(c.hunter, true, Quaternion::Euler(0, 180, 0));
  auto* ai = enemy->GetComponent<EnemyAI>();
  ai->huntPlayer = true;
  ai->InitializeSpawned();
  Frames(1);
  ASSERT_FALSE(ai->CanSeePlayer()) << "the obstacle hides the player at the start";
  bool sawAndShot = false;
  for (int frame = 0; frame < 20 * 60 && !sawAndShot; ++frame) {
    Frames(1);
    sawAndShot = ai->CanSeePlayer() && ai->shotsFired > 0;
  }
  EXPECT_TRUE(sawAndShot) << "ended at " << enemy->transform().position().x << ", "
                          << enemy->transform().position().z << " in state " << static_cast<int>(ai->state);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, EnemyHuntPathTest,
    ::testing::Values(
        // The hunter that once stood stuck: 6.5 m from the player behind an 8 m wall.
        HuntCase{"Wall", [](Scene& s) { Box(s, "Wall", {0, 0, 3.25f}, {8, 3, 0.5f}); }, {0, 0, 6.5f}, nullptr},
        // Tucked into a corner whose open side faces away from the player.
        HuntCase{"LCorner",
                 [](Scene& s) {
                   Box(s, "Long", {0, 0, 4}, {10, 3, 0.5f});
                   Box(s, "Short", {-5, 0, 7}, {0.5f, 3, 6});
                 },
                 {-3, 0, 6},
                 nullptr},
        // Beyond a row of containers 30 m long.
        HuntCase{"ContainerRow",
                 [](Scene& s) {
                   for (int i = 0; i < 5; ++i)
                     Box(s, "Container" + std::to_string(i), {-12.f + 6 * i, 0, 6}, {6, 2.6f, 2.4f});
                 },
                 {0, 0, 10},
                 nullptr},
        // Behind a wall with a comrade standing in the gap at its end.
        HuntCase{"ComradeInTheWay",
                 [](Scene& s) {
                   Box(s, "Wall", {-3, 0, 5}, {10, 3, 0.5f});
                 },
                 {-2, 0, 8},
                 [](KitWorld& w) {
                   GameObject* comrade = w.SpawnEnemy({2.6f, 0, 5});
                   comrade->GetComponent<EnemyAI>()->SetEnabled(false);
                 }}),
    [](const ::testing::TestParamInfo<HuntCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Hunters released on one spot spread out as they come, and none ends inside a comrade or the
// player: the crowd keeps bodies apart.
TEST_F(KitTest, HuntersFromOneSpotKeepApartFromEachOtherAndThePlayer) {
  PlayerRig rig;
  Start([&](Scene& s) { rig = MakePlayer(s, {0, 0, 0}); });
  rig.body->hitPoints = rig.body->maximumHitPoints = 1e6f;
  std::vector<GameObject*> hunters;
  for (int i = 0; i < 5; ++i) {
    GameObject* e = SpawnEnemy({0.1f * static_cast<float>(i), 0, 20}, true, Quaternion::Euler(0, 180, 0));
    auto* ai = e->GetComponent<EnemyAI>();
    ai->huntPlayer = true;
    ai->attackRange = 2;  // they walk right up rather than stop to shoot
    ai->InitializeSpawned();
    hunters.push_back(e);
  }
  Seconds(12);
  auto flat = [](Vector3 a, Vector3 b) { return Vector3{a.x - b.x, 0, a.z - b.z}.magnitude(); };
  for (std::size_t i = 0; i < hunters.size(); ++i) {
    const Vector3 at = hunters[i]->transform().position();
    EXPECT_LT(flat(at, rig.root->transform().position()), 4.f) << "hunter " << i << " came";
    EXPECT_GT(flat(at, rig.root->transform().position()), 0.7f) << "hunter " << i << " stands off the player";
    for (std::size_t j = i + 1; j < hunters.size(); ++j)
      EXPECT_GT(flat(at, hunters[j]->transform().position()), 0.6f) << "hunters " << i << " and " << j;
  }
}

}  // namespace
