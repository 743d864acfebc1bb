#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrillMoves.h"
#include "KitFixture.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

// Where on a standing enemy a shot is aimed (the prefab's parts: head 1.65 m, chest 1.2 m up).
constexpr float kHead = 1.65f, kChest = 1.2f;

// One range drill: a fresh launch, the player at the origin with one weapon, aiming down the
// sights, and one enemy standing still `distance` metres ahead. It fires single aimed shots at
// `height` on the enemy until it falls or `maxShots` have gone, reloading when the clip is dry.
struct Shot {
  float damage = 0;                // what the shot (every pellet of it) took off
  std::vector<std::string> parts;  // the hit zones it struck
  bool Struck(const std::string& part) const {
    for (const std::string& p : parts)
      if (p == part) return true;
    return false;
  }
};

struct RangeDrill {
  std::vector<Shot> shots;  // fired until the enemy fell (or the drill gave up)
  bool killed = false;
  int hits() const {
    int n = 0;
    for (const Shot& s : shots) n += s.damage > 0;
    return n;
  }
};

RangeDrill Shoot(const std::string& profile, float distance, float height, int maxShots) {
  KitWorld world;
  RangeDrill result;
  PlayerRig rig;
  Weapon* weapon = nullptr;
  std::vector<std::string>* struck = nullptr;
  KitHooks::bodyPartHit = [&](BodyPart& part, const HeadShotInfo&) {
    if (struck) struck->push_back(part.gameObject().name);
  };
  world.Start([&](Scene& s) {
    rig = KitWorld::MakePlayer(s, {0, 0, 0});
    weapon = AddWeapon(rig, 2, profile, world.settings());
  });
  rig.holder->SelectWeaponNumber(2);
  world.Frames(2);
  GameObject* target = world.SpawnEnemy({0, 0, distance}, true);
  target->GetComponent<EnemyAI>()->SetEnabled(false);
  EnemyDamage* enemy = target->GetComponent<EnemyDamage>();
  world.Frames(2);
  rig.input->state.aimHeld = true;
  world.Seconds(0.5);  // the sights come up
  DrillMoves::AimAt(world, rig, {0, height, distance});
  const double between = weapon->fireInterval + 0.05;
  while (!enemy->dead() && static_cast<int>(result.shots.size()) < maxShots) {
    if (weapon->bulletsLeft == 0) world.Seconds(weapon->reloadSeconds + 0.2);
    Shot& shot = result.shots.emplace_back();
    const float before = enemy->hitPoints;
    struck = &shot.parts;
    DrillMoves::PullTrigger(world, rig, between);
    struck = nullptr;
    shot.damage = before - enemy->hitPoints;
  }
  result.killed = enemy->dead();
  KitHooks::bodyPartHit = nullptr;
  return result;
}

struct TuningCase {
  const char* profile;
  float bodyAt;                  // metres to the chest target
  int bodyHitsMin, bodyHitsMax;  // chest hits that kill at that distance
  std::vector<float> headAt;     // distances at which one aimed head shot kills
};

// The feel of every weapon the shop sells, measured as a player meets it: enemies have 200 hit
// points, a head takes four times a chest's damage, legs 0.7 of it.
class WeaponTuningTest : public ::testing::TestWithParam<TuningCase> {};

TEST_P(WeaponTuningTest, BodyShotsAndHeadShotsKillAsTheWeaponPromises) {
  const TuningCase& c = GetParam();
  const float full = LoadKitSettings().enemy.hitPoints;
  const RangeDrill body = Shoot(c.profile, c.bodyAt, kChest, 10);
  EXPECT_TRUE(body.killed) << body.shots.size() << " chest shots at " << c.bodyAt << " m";
  EXPECT_EQ(body.hits(), static_cast<int>(body.shots.size()))
      << "an aimed shot at a still chest must not miss";
  EXPECT_GE(body.hits(), c.bodyHitsMin) << "at " << c.bodyAt << " m";
  EXPECT_LE(body.hits(), c.bodyHitsMax) << "at " << c.bodyAt << " m";
  // A body shot meets the chest or, at its edge, an arm hanging beside it.
  for (const Shot& shot : body.shots)
    for (const std::string& part : shot.parts)
      EXPECT_TRUE(part == "Chest" || part == "UpperArmL" || part == "UpperArmR") << part;

  // Aimed at the head until a shot strikes it: that shot alone must take a full enemy down.
  // How many it takes to strike the head is the weapon's accuracy, not what is measured here.
  for (float at : c.headAt) {
    const RangeDrill head = Shoot(c.profile, at, kHead, 20);
    const Shot* first = nullptr;
    for (const Shot& shot : head.shots)
      if (!first && shot.Struck("Head")) first = &shot;
    ASSERT_NE(first, nullptr) << "no shot struck the head at " << at << " m";
    EXPECT_GE(first->damage, full) << "the first head shot at " << at << " m";
    EXPECT_TRUE(head.killed) << at << " m";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShopWeapons, WeaponTuningTest,
    ::testing::Values(
        // Handguns: the pistol needs four chest hits, the desert eagle three.
        TuningCase{"PistolM1911", 10, 4, 4, {5, 20}}, TuningCase{"Deagle", 10, 3, 3, {5, 20}},
        // Rifles: three to five chest hits at a fight's middle distance, a head shot at any.
        TuningCase{"AK47", 20, 3, 5, {5, 25}}, TuningCase{"AK47_b", 20, 3, 5, {5, 25}},
        TuningCase{"M4", 20, 3, 5, {5, 25}}, TuningCase{"M4_b", 20, 3, 5, {5, 25}},
        TuningCase{"Scar", 20, 3, 5, {5, 25}}, TuningCase{"M416", 20, 3, 5, {5, 25}},
        // The sniper drops anyone with one chest hit, far out.
        TuningCase{"Snipper", 60, 1, 1, {5, 60}},
        // Shotguns: one shell at point-blank, aimed at the chest; at the head within a few metres.
        TuningCase{"ShotGun", 2, 1, 1, {4}}, TuningCase{"ShotGun_b", 2, 1, 1, {4}}),
    [](const ::testing::TestParamInfo<TuningCase>& i) { return std::string(i.param.profile); });

// Legs take 0.7 of a chest's damage: a rifle needs more of them, but still a handful.
TEST(WeaponTuningLegsTest, LegShotsTakeLongerThanChestShotsButStillKill) {
  const RangeDrill legs = Shoot("AK47", 15, 0.5f, 12);
  const RangeDrill chest = Shoot("AK47", 15, kChest, 12);
  EXPECT_TRUE(legs.killed);
  EXPECT_GT(legs.hits(), chest.hits());
  EXPECT_LE(legs.hits(), 5);
}

}  // namespace
