#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/core/Camera.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyAlerts.h"
#include "kit/EnemyDamage.h"
#include "kit/Grenade.h"
#include "kit/KitInput.h"
#include "kit/KitLayers.h"
#include "kit/PlayerBody.h"
#include "kit/WaypointGroup.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

const Quaternion kFacingBack = Quaternion::Euler(0, 180, 0);

EnemyAI& MindOf(GameObject* enemy) {
  return *enemy->GetComponent<EnemyAI>();
}

GameObject* Box(Scene& s, const char* name, Vector3 centre, Vector3 size) {
  GameObject* g = s.CreateRoot(name);
  g->transform().localPosition = centre;
  g->AddComponent<BoxCollider>()->size = size;
  return g;
}

// An enemy that stands where it is put and does nothing: a comrade in the way, a body to kill.
GameObject* Dummy(KitWorld& world, Vector3 at, Quaternion facing = Quaternion::identity()) {
  GameObject* e = world.SpawnEnemy(at, true, facing);
  MindOf(e).SetEnabled(false);
  return e;
}

// ---- Sight: head or chest, past comrades never ------------------------------------------------

struct SightCase {
  const char* name;
  float coverHeight;  // a wall 1 m in front of the player, this high; 0 for none
  bool comrade;       // another enemy halfway between
  bool crouched;
  bool seen;
};

void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.name;
}

class EnemySightLineTest : public KitTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(EnemySightLineTest, TheHeadOrTheChestInAClearLineIsSeen) {
  const SightCase& c = GetParam();
  PlayerRig rig;
  Start([&](Scene& s) {
    rig = MakePlayer(s, {0, 0, 10});
    if (c.coverHeight > 0) Box(s, "Cover", {0, c.coverHeight / 2, 9}, {3, c.coverHeight, 0.6f});
  });
  rig.input->state.crouchHeld = c.crouched;
  GameObject* enemy = SpawnEnemy({0, 0, 0});
  if (c.comrade) Dummy(*this, {0, 0, 5});
  Frames(3);
  EXPECT_EQ(MindOf(enemy).CanSeePlayer(), c.seen);
  Seconds(1);
  EXPECT_EQ(MindOf(enemy).shotsFired > 0, c.seen) << "fires only at a player it sees";
}

INSTANTIATE_TEST_SUITE_P(
    EnemySight, EnemySightLineTest,
    ::testing::Values(SightCase{"InTheOpen", 0, false, false, true},
                      // The chest is below the table top, the head above it.
                      SightCase{"OverAChestHighTable", 1.4f, false, false, true},
                      SightCase{"CrouchedBehindTheTable", 1.4f, false, true, false},
                      SightCase{"BehindCoverUpToTheHead", 2.f, false, false, false},
                      SightCase{"BehindAComrade", 0, true, false, false}),
    [](const ::testing::TestParamInfo<SightCase>& i) { return std::string(i.param.name); });

TEST_F(KitTest, EnemiesReleasedAtOneSpotAreNoScreenForEachOther) {
  PlayerRig rig;
  Start([&](Scene& s) { rig = MakePlayer(s, {0, 0, 10}); });
  GameObject* a = SpawnEnemy({0, 0, 0});
  GameObject* b = SpawnEnemy({0.1f, 0, 0.1f});
  Frames(2);
  EXPECT_TRUE(MindOf(a).CanSeePlayer());
  EXPECT_TRUE(MindOf(b).CanSeePlayer());
}

// ---- Alerts -----------------------------------------------------------------------------------

class EnemyAlertTest : public KitTest {
 protected:
  // A player at the origin, behind the backs of patrols walking away along +z.
  void SetUp() override {
    Start([&](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      route = s.CreateRoot("Route")->AddComponent<WaypointGroup>();
      route->wayPoints = {{0, 0, 60}, {0, 0, 90}};
    });
  }
  GameObject* Patrol(Vector3 at) {
    GameObject* e = SpawnEnemy(at);
    MindOf(e).waypointGroup = route;
    return e;
  }
  Vector3 Eye() const { return Camera::main()->transform().position(); }
  PlayerRig rig;
  WaypointGroup* route = nullptr;
};

TEST_F(EnemyAlertTest, AHeadShotKillAlertsTheComradesInEarshotOfTheBody) {
  GameObject* victim = Dummy(*this, {0, 0, 12});
  GameObject* comrade = Patrol({3, 0, 12});
  GameObject* distant = Patrol({0, 0, 12 + settings().enemy.hearingRange + 5});
  Frames(2);
  ASSERT_FALSE(MindOf(comrade).CanSeePlayer()) << "it has its back to the player";
  victim->FindChild("Head")->GetComponent<BodyPart>()->ApplyDamage(1000, Eye());
  ASSERT_TRUE(victim->GetComponent<EnemyDamage>()->dead());
  Frames(1);
  EXPECT_NE(MindOf(comrade).state, EnemyAI::State::Patrol);
  EXPECT_EQ(MindOf(comrade).lastKnownPlayerPosition, Eye()) << "turns on the attacker";
  EXPECT_EQ(MindOf(distant).state, EnemyAI::State::Patrol) << "beyond its hearing";
}

TEST_F(EnemyAlertTest, AGrenadeBlastAlertsThoseInEarshotOfItTowardsTheThrower) {
  GameObject* near = Patrol({0, 0, 20});
  GameObject* distant = Patrol({0, 0, 12 + settings().enemy.hearingRange + 5});
  Frames(2);
  const Prefab prefab = GrenadePrefab(settings());
  GameObject* grenade = Object::Instantiate(prefab, Vector3{0, 0.1f, 12}, Quaternion::identity());
  grenade->GetComponent<Grenade>()->thrower = Eye();
  grenade->GetComponent<Grenade>()->Explode();
  Frames(1);
  EXPECT_FALSE(near->GetComponent<EnemyDamage>()->dead()) << "out of the blast, not of earshot";
  EXPECT_NE(MindOf(near).state, EnemyAI::State::Patrol);
  EXPECT_EQ(MindOf(near).lastKnownPlayerPosition, Eye());
  EXPECT_EQ(MindOf(distant).state, EnemyAI::State::Patrol);
}

TEST_F(EnemyAlertTest, AFiredBulletPastAHeadAlertsThatEnemyOnly) {
  // The player looks along +z: the bullet flies at eye height, a metre past the first head.
  GameObject* brushed = Patrol({1, 0, 10});
  GameObject* aside = Patrol({5, 0, 10});
  Weapon* pistol = AddWeapon(rig, 2, "PistolM1911", settings());
  rig.holder->SelectWeaponNumber(2);
  rig.input->state.aimHeld = true;  // a narrow cone: the bullet goes where it is looked
  Frames(30);
  ASSERT_EQ(MindOf(brushed).state, EnemyAI::State::Patrol);
  rig.input->state.fireHeld = true;
  Frames(1);
  rig.input->state.fireHeld = false;
  ASSERT_LT(pistol->bulletsLeft, pistol->bulletsPerClip) << "the shot went off";
  EXPECT_GT(brushed->GetComponent<EnemyDamage>()->hitPoints, settings().enemy.hitPoints - 1)
      << "missed";
  EXPECT_NE(MindOf(brushed).state, EnemyAI::State::Patrol);
  EXPECT_EQ(MindOf(aside).state, EnemyAI::State::Patrol);
}

TEST_F(EnemyAlertTest, ANearMissIsABulletThatPassesTheHeadCloseWithoutHittingIt) {
  const struct {
    const char* name;
    Vector3 aimFromHead;  // where the bullet is aimed, from the head's middle
    bool wall;            // a wall 3 m short of the enemy stops it
    bool alerted;
  } cases[] = {
      {"a metre beside the head", {1, 0, 0}, false, true},
      {"just inside the distance", {0, EnemyAlerts::kNearMiss - 0.05f, 0}, false, true},
      {"just outside it", {0, EnemyAlerts::kNearMiss + 0.1f, 0}, false, false},
      {"stopped by a wall before it", {1, 0, 0}, true, false},
      // A hit is heard as one, by the damage; the bullet itself is no near miss.
      {"into the head", {0, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* enemy = Patrol({0, 0, 20});
    GameObject* wall = nullptr;
    if (c.wall) {
      wall = GameObject::Create("Wall");
      wall->transform().SetPosition({0, 1.5f, 17});
      wall->AddComponent<BoxCollider>()->size = {6, 3, 0.3f};
    }
    Frames(1);
    const Vector3 origin = Eye();
    EnemyAlerts::BulletPassed(origin, MindOf(enemy).HeadPosition() + c.aimFromHead - origin, 80);
    EXPECT_EQ(MindOf(enemy).state != EnemyAI::State::Patrol, c.alerted);
    Object::Destroy(enemy);
    if (wall) Object::Destroy(wall);
    Frames(1);
  }
}

// ---- Cover and peek ---------------------------------------------------------------------------

// A player at the origin and an enemy 15 m ahead in the open, with a wall a step to its right:
// shot at, the enemy gets behind the wall and leans out past its end to shoot back.
class EnemyCoverTest : public KitTest {
 protected:
  void SetUp() override {
    Start([&](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      Box(s, "Wall", {2.5f, 1.1f, 14}, {2.5f, 2.2f, 0.4f});
      Box(s, "FarWall", {0, 1.5f, -3}, {30, 3, 0.4f});
    });
    rig.body->hitPoints = rig.body->maximumHitPoints = 100000;  // a long fight
    KitHooks::enemyShot = [this](const EnemyShot& shot) { shots.push_back(shot); };
    enemy = SpawnEnemy({0, 0, 15}, true, kFacingBack);
    Frames(2);
  }
  EnemyAI& ai() { return MindOf(enemy); }
  Vector3 Eye() const { return Camera::main()->transform().position(); }
  // Whether a ray from the player's eye reaches the enemy's head or chest.
  bool PlayerSeesEnemy() const {
    for (const char* part : {"Head", "Chest"}) {
      const Vector3 to = enemy->FindChild(part)->transform().position() - Eye();
      RaycastHit hit;
      if (Physics::Raycast(Eye(), to, hit, to.magnitude() + 0.5f, KitLayers::kPlayerShots) &&
          hit.gameObject()->IsSelfOrChildOf(enemy))
        return true;
    }
    return false;
  }
  PlayerRig rig;
  GameObject* enemy = nullptr;
  std::vector<EnemyShot> shots;
};

TEST_F(EnemyCoverTest, UnderFireItHidesThenPeeksOutToShootAndGoesBack) {
  ASSERT_EQ(ai().state, EnemyAI::State::Attack) << "it sees the player and fights in the open";
  ASSERT_TRUE(PlayerSeesEnemy());
  enemy->GetComponent<EnemyDamage>()->ApplyDamage(10, Eye());

  // Into cover: a spot from which neither can see the other.
  std::optional<Vector3> coverSpot;
  for (int i = 0; i < 60 * 4 && !coverSpot; ++i) {
    Frames(1);
    if (ai().state == EnemyAI::State::TakeCover && ai().movement().Arrived())
      coverSpot = enemy->transform().position();
  }
  ASSERT_TRUE(coverSpot) << "never settled in cover";
  EXPECT_FALSE(ai().CanSeePlayer());
  EXPECT_FALSE(PlayerSeesEnemy());
  EXPECT_GT(Vector3::Distance(*coverSpot, {0, 0, 15}), 1.f) << "it moved to get there";

  // Out again: shots from a spot with a line of fire, then back behind the wall.
  const std::size_t before = shots.size();
  std::vector<EnemyAI::State> states{ai().state};
  for (int i = 0; i < 60 * 6; ++i) {
    Frames(1);
    if (ai().state != states.back()) states.push_back(ai().state);
  }
  ASSERT_GT(shots.size(), before) << "never fired from cover";
  const EnemyShot& first = shots[before];
  EXPECT_GT(Vector3::Distance(first.origin, *coverSpot + Vector3{0, 1.45f, 0}), 0.5f)
      << "fired from a spot stepped out of the cover";
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[0], EnemyAI::State::TakeCover);
  EXPECT_EQ(states[1], EnemyAI::State::Peek);
  EXPECT_EQ(states[2], EnemyAI::State::TakeCover) << "back after the burst";
  EXPECT_LE(shots.size() - before, static_cast<std::size_t>(ai().peekBurst) * (states.size() / 2))
      << "short bursts, one per peek";
}

TEST_F(EnemyCoverTest, APlayerOutOfSightTooLongIsHuntedFromCover) {
  enemy->GetComponent<EnemyDamage>()->ApplyDamage(10, Eye());
  for (int i = 0; i < 60 * 4 && ai().state != EnemyAI::State::TakeCover; ++i) Frames(1);
  ASSERT_EQ(ai().state, EnemyAI::State::TakeCover);
  rig.root->transform().SetPosition({0, 0, -8});  // behind the far wall: nowhere to shoot from
  const double gone = Time::time;
  while (ai().state != EnemyAI::State::Hunt && Time::time - gone < 30) Frames(1);
  EXPECT_EQ(ai().state, EnemyAI::State::Hunt);
  EXPECT_NEAR(Time::time - gone, ai().coverGiveUpSeconds, 2.0)
      << "gives up about its patience after the last sight";
}

}  // namespace
