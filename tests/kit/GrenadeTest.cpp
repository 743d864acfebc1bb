#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrillMoves.h"
#include "KitFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/Grenade.h"
#include "kit/GrenadeBlast.h"
#include "kit/KitInput.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

bool Played(const std::string& clip) {
  for (const std::string& name : AudioListener::Played(0))
    if (name == clip) return true;
  return false;
}

std::vector<Grenade*> Grenades() { return FindObjectsOfType<Grenade>(); }

// A player at the origin looking along +z with a pistol in slot 2 and grenades in slot 10.
class GrenadeTest : public KitTest {
 protected:
  void StartPlayer(Vector3 at = {0, 0, 0}) {
    Start([this, at](Scene& s) {
      rig = MakePlayer(s, at);
      AddWeapon(rig, 2, "PistolM1911", settings());
      grenades = AddGrenadeWeapon(rig, 10, settings());
    });
  }
  Vector3 Eye() const { return Camera::main()->transform().position(); }

  // A grenade lying still at `at` with a short fuse, as if it had rolled there.
  static Grenade* Lay(Vector3 at, Vector3 thrower, float fuse = 0.5f) {
    GameObject* g = GameObject::Create("Grenade");
    g->transform().SetPosition(at);
    auto* grenade = g->AddComponent<Grenade>();
    grenade->fuseSeconds = fuse;
    grenade->thrower = thrower;
    return grenade;
  }

  PlayerRig rig;
  Weapon* grenades = nullptr;
};

TEST_F(GrenadeTest, AThrownGrenadeFliesAheadAndExplodesWhenItsFuseRunsOut) {
  StartPlayer();
  rig.holder->SelectWeaponNumber(10);
  Frames(1);
  const Vector3 eye = Eye();

  rig.input->state.fireHeld = true;
  Frames(10);
  EXPECT_TRUE(grenades->pullActive);
  EXPECT_TRUE(Grenades().empty());  // the pin is out; it leaves the hand on the release
  rig.input->state.fireHeld = false;
  Frames(1);
  ASSERT_EQ(Grenades().size(), 1u);
  Grenade* grenade = Grenades().front();
  EXPECT_FALSE(grenades->pullActive);
  EXPECT_EQ(grenades->ammo, settings().grenade.maxAmmo - 1);
  EXPECT_TRUE(rig.holder->grenadeThrownState);
  EXPECT_EQ(grenade->thrower, eye);
  const Vector3 start = grenade->transform().position();
  EXPECT_GE(start.z - eye.z, 0.3f);
  EXPECT_NEAR(start.y, eye.y, 1e-4f);
  const Vector3 v = grenade->GetComponent<Rigidbody>()->velocity;
  EXPECT_NEAR(v.z, settings().grenade.throwSpeed, 1e-3f);
  EXPECT_NEAR(v.y, settings().grenade.upwardSpeed, 1e-3f);

  Ref<Grenade> flying = grenade;
  Vector3 last = start;
  Seconds(settings().grenade.fuseSeconds - 0.1);
  ASSERT_TRUE(flying);
  EXPECT_FALSE(flying->exploded);
  EXPECT_FALSE(Played("explosion"));
  last = flying->transform().position();
  EXPECT_GT(last.z, 10.f);  // it flew and rolled well ahead
  EXPECT_LT(last.y, 0.2f);  // and lies on the ground
  Seconds(0.2);
  EXPECT_FALSE(flying);
  EXPECT_TRUE(Played("explosion"));
  EXPECT_EQ(rig.body->hitPoints, rig.body->maximumHitPoints);  // far enough from the blast
}

// The grenade is gone with its blast; what the screen draws the fire and smoke from stays behind.
TEST_F(GrenadeTest, TheBlastLeavesItsMomentPlaceAndReachWhereItBurstForAWhile) {
  StartPlayer({-20, 0, 0});
  const Vector3 at{3, 0.06f, 4};
  Grenade* grenade = Lay(at, {0, 1.6f, -10}, 0.5f);
  grenade->radius = 5;
  Ref<Grenade> lying = grenade;
  while (lying) Frames(1);
  const double burst = Time::time;
  std::vector<GrenadeBlast*> blasts = FindObjectsOfType<GrenadeBlast>();
  ASSERT_EQ(blasts.size(), 1u);
  Ref<GrenadeBlast> blast = blasts.front();
  EXPECT_EQ(blast->time, burst);
  EXPECT_EQ(blast->radius, 5.f);
  EXPECT_NEAR(Vector3::Distance(blast->transform().position(), at), 0.f, 0.02f);
  EXPECT_EQ(blast->gameObject().name, "Explosion");
  EXPECT_TRUE(Played("explosion"));
  Seconds(3);
  EXPECT_FALSE(blast) << "nothing builds up over a fight";
}

TEST_F(GrenadeTest, ThePinOnlyComesOutWithGrenadesLeft) {
  StartPlayer();
  rig.holder->SelectWeaponNumber(10);
  grenades->ammo = 0;
  rig.input->state.fireHeld = true;
  Frames(2);
  rig.input->state.fireHeld = false;
  Frames(2);
  EXPECT_FALSE(grenades->pullActive);
  EXPECT_TRUE(Grenades().empty());
}

// Frames the off-hand button stays down after the grenade came into the hand; 0 is a tap
// that was over before it arrived.
class OffHandThrowTest : public GrenadeTest, public ::testing::WithParamInterface<int> {};

TEST_P(OffHandThrowTest, TheGrenadeGoesOnTheReleaseOfItsButtonAndOnlyOnce) {
  const int heldFrames = GetParam();
  StartPlayer();
  rig.holder->SelectWeaponNumber(2);
  Frames(1);
  // What the game's inventory does for the off-hand button: mark the throw, bring the grenade.
  rig.holder->pullGrenadeState = true;
  rig.holder->SelectWeaponNumber(10);
  rig.input->state.grenadeHeld = heldFrames > 0;
  Frames(heldFrames);
  EXPECT_TRUE(Grenades().empty());  // held: the pin is out, the grenade still in hand
  rig.input->state.grenadeHeld = false;
  Frames(10);  // the throw state stays up until the inventory clears it: still one grenade
  EXPECT_EQ(Grenades().size(), 1u);
  EXPECT_EQ(grenades->ammo, settings().grenade.maxAmmo - 1);
  EXPECT_TRUE(rig.holder->grenadeThrownState);
}

INSTANTIATE_TEST_SUITE_P(GrenadeHolds, OffHandThrowTest, ::testing::Values(0, 20));

// How far the blast centre is from the nearest of someone's shapes: what sets the blast's hurt.
float NearestPartDistance(const GameObject& who, Vector3 centre) {
  float best = 1e9f;
  for (const Collider* c : who.GetComponentsInChildren<Collider>())
    best = std::min(best, Vector3::Distance(centre, c->ClosestPoint(centre)));
  return best;
}

TEST_F(GrenadeTest, TheBlastHurtsEveryoneInItsRadiusLessWithDistanceAndNoOneOutside) {
  StartPlayer({-5, 0, 0});
  // Enemies east of the blast. Each is hurt by the distance to the nearest of its parts: the side
  // of its left shin close by, its left hand (hanging 0.27 m aside) farther out. The blast: 280
  // up to 2 m, fading evenly to nothing at 6 m.
  const struct {
    float x;
    bool reached;
  } cases[] = {{1.5f, true}, {2.16f, true}, {4.16f, true},
               {6.06f, true},  // only its shin reaches into the blast
               {6.3f, false},
               {15, false}};
  std::vector<EnemyDamage*> enemies;
  // They stand as placed, facing +z, rather than turn to the player: the nearest part stays put.
  for (const auto& c : cases) {
    GameObject* enemy = SpawnEnemy({c.x, 0, 0});
    enemy->GetComponent<EnemyAI>()->SetEnabled(false);
    enemies.push_back(enemy->GetComponent<EnemyDamage>());
  }
  const Vector3 thrower{0, 1.6f, -12};
  Grenade* grenade = Lay({0, 0.06f, 0}, thrower);
  grenade->radius = 6;
  grenade->fullDamageRadius = 2;
  grenade->damage = 280;
  Frames(2);
  const float playerBefore = rig.body->hitPoints;
  const Vector3 centre{0, 0.06f, 0};
  const auto nearest = [&centre](const GameObject& g) { return NearestPartDistance(g, centre); };
  std::vector<float> distances;
  for (const EnemyDamage* e : enemies) distances.push_back(nearest(e->gameObject()));
  const float playerDistance = nearest(*rig.root);

  Seconds(0.6);
  ASSERT_TRUE(Grenades().empty());
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    SCOPED_TRACE(cases[i].x);
    EXPECT_EQ(distances[i] < 6, cases[i].reached);
    const float hurt = !cases[i].reached ? 0.f : distances[i] <= 2 ? 280.f : 280 * (6 - distances[i]) / 4;
    EXPECT_NEAR(enemies[i]->hitPoints, settings().enemy.hitPoints - hurt, 0.01f);
    if (cases[i].reached) {
      EXPECT_TRUE(enemies[i]->lastHitExplosion);
      EXPECT_EQ(enemies[i]->lastAttacker, thrower);
    }
  }
  // The player's capsule, 0.35 m round, is nearest where its rounded bottom begins, 0.35 m up.
  EXPECT_NEAR(rig.body->hitPoints, playerBefore - 280 * (6 - playerDistance) / 4, 0.01f);
}

// Walls are the level's still shapes; whoever they hide from the blast is spared, and someone
// half in cover is hurt through the nearest part the blast can see.
TEST_F(GrenadeTest, WallsShieldWhoeverTheyHideAndHalfCoverLeavesTheRestExposed) {
  StartPlayer({0, 0, -4.5f});
  auto wall = [](Vector3 centre, Vector3 size) {
    GameObject* g = GameObject::Create("Wall");
    g->transform().SetPosition(centre);
    g->AddComponent<BoxCollider>()->size = size;
  };
  wall({3, 1.5f, 0}, {0.3f, 3, 3});     // east: a full wall
  wall({0, 0.5f, 3.3f}, {3, 1, 0.2f});  // north: a low wall, 1 m high, just before the enemy
  wall({0, 1.5f, -3}, {3, 3, 0.3f});    // south: the player's cover
  GameObject* crate = GameObject::Create("Crate");  // west: a loose box shelters no one
  crate->transform().SetPosition({-2, 0.5f, 0});
  crate->AddComponent<BoxCollider>()->size = {0.5f, 1, 2};
  crate->AddComponent<Rigidbody>()->useGravity = false;

  // They stand as placed rather than turn to the player, so their nearest parts stay put.
  auto enemyAt = [this](Vector3 at) {
    GameObject* g = SpawnEnemy(at);
    g->GetComponent<EnemyAI>()->SetEnabled(false);
    return g->GetComponent<EnemyDamage>();
  };
  EnemyDamage* hidden = enemyAt({4, 0, 0});
  EnemyDamage* halfCovered = enemyAt({0, 0, 4});
  EnemyDamage* byTheCrate = enemyAt({-3, 0, 0});
  Grenade* grenade = Lay({0, 0.06f, 0}, {0, 1.6f, -4.5f});
  grenade->radius = 6;
  grenade->fullDamageRadius = 2;
  grenade->damage = 280;
  Frames(2);
  const Vector3 centre{0, 0.06f, 0};
  const auto nearest = [&centre](const GameObject& g) { return NearestPartDistance(g, centre); };
  const auto openBlast = [](float d) { return d <= 2 ? 280.f : d >= 6 ? 0.f : 280 * (6 - d) / 4; };
  const float crateDistance = nearest(byTheCrate->gameObject());
  const float coveredDistance = nearest(halfCovered->gameObject());
  const float full = settings().enemy.hitPoints, playerBefore = rig.body->hitPoints;
  Seconds(0.6);
  ASSERT_TRUE(Grenades().empty());

  EXPECT_EQ(hidden->hitPoints, full);
  EXPECT_EQ(rig.body->hitPoints, playerBefore);
  // Its nearest part stands behind the crate, but the crate is no wall.
  EXPECT_NEAR(byTheCrate->hitPoints, full - openBlast(crateDistance), 0.01f);
  // The low wall hides the legs; what looks over it is farther away, so the hurt is less than in
  // the open, but it is hurt.
  EXPECT_LT(halfCovered->hitPoints, full);
  EXPECT_GT(halfCovered->hitPoints, full - openBlast(coveredDistance) + 1);
}

TEST_F(GrenadeTest, LooseBodiesAreThrownOutwardHarderTheCloserTheyLie) {
  StartPlayer({0, 0, -20});
  const float radius = settings().grenade.radius;
  const struct {
    Vector3 direction;
    float gap;  // from the blast to the body's surface
  } cases[] = {{{1, 0, 0}, 1}, {{0, 0, 1}, 3.5f}, {Vector3{-1, 0, -1}.normalized(), 6}, {{0, 0, -1}, 8}};
  const Vector3 centre{0, 1, 0};
  std::vector<Rigidbody*> bodies;
  for (const auto& c : cases) {
    GameObject* g = GameObject::Create("Crate");
    g->transform().SetPosition(centre + c.direction * (c.gap + 0.25f));
    g->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* body = g->AddComponent<Rigidbody>();
    body->useGravity = false;
    bodies.push_back(body);
  }
  Grenade* grenade = Lay(centre, {0, 1.6f, -20}, 100);
  Frames(1);
  grenade->Explode();
  EXPECT_TRUE(grenade->exploded);
  const float nearest = bodies[0]->velocity.magnitude();
  grenade->Explode();  // a grenade goes off once
  EXPECT_EQ(bodies[0]->velocity.magnitude(), nearest);

  ASSERT_GT(nearest, 0.f);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(i);
    const float share = std::max(0.f, 1 - cases[i].gap / radius);
    EXPECT_NEAR(bodies[i]->velocity.magnitude(), nearest * share / (1 - cases[0].gap / radius), 1e-3f);
    if (share > 0) {
      EXPECT_GT(Vector3::Dot(bodies[i]->velocity.normalized(), cases[i].direction), 0.999f);
    }
  }
}

// Where a thrown grenade first comes down, and where it lies when its fuse is nearly out.
struct Flight {
  Vector3 firstTouch, atTheEnd;
};

Flight ThrowAndFollow(KitWorld& world, const PlayerRig& rig) {
  DrillMoves::PullTrigger(world, rig, KitWorld::kFrame);  // it leaves the hand on the release
  const std::vector<Grenade*> thrown = Grenades();
  EXPECT_EQ(thrown.size(), 1u);
  if (thrown.size() != 1) return {};
  Ref<Grenade> grenade = thrown.front();
  Flight flight{};
  bool touched = false;
  Vector3 before = grenade->transform().position();
  const double end = Time::time + grenade->fuseSeconds - 0.1;
  while (grenade && !grenade->exploded && Time::time < end) {
    world.Frames(1);
    if (!grenade) break;
    const Vector3 now = grenade->transform().position();
    // Down on the ground, or stopped on the way down by something in its path.
    if (!touched && (now.y < 0.1f || (now.y < before.y && grenade->GetComponent<Rigidbody>()->velocity.y >= 0))) {
      flight.firstTouch = now;
      touched = true;
    }
    flight.atTheEnd = before = now;
  }
  EXPECT_TRUE(touched);
  return flight;
}

struct ThrowCase {
  const char* view;
  float pitch;             // degrees up
  float nearest, farthest;  // of the first touch-down, along the view
};

// A throw carries the grenade well across a fight: 20 to 25 m from a level view, on an arc;
// looking up throws further, looking down shorter.
TEST_F(GrenadeTest, AThrowArcsTwentyToTwentyFiveMetresFromALevelView) {
  const ThrowCase cases[] = {
      {"level", 0, 20, 25},
      {"10 degrees up", 10, 25, 32},
      {"20 degrees down", -20, 8, 13},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.view);
    KitWorld world;
    PlayerRig rig;
    world.Start([&](Scene& s) {
      rig = KitWorld::MakePlayer(s, {0, 0, 0});
      AddGrenadeWeapon(rig, 10, world.settings());
    });
    rig.holder->SelectWeaponNumber(10);
    world.Frames(2);
    DrillMoves::LookToward(world, rig, {0, 0, 100}, c.pitch);
    const Flight flight = ThrowAndFollow(world, rig);
    EXPECT_GE(flight.firstTouch.z, c.nearest);
    EXPECT_LE(flight.firstTouch.z, c.farthest);
    EXPECT_NEAR(flight.firstTouch.x, 0, 0.5f);
  }
}

// A grenade lobbed at an enemy standing in the open comes down at it and stays there: the
// enemy's legs and body do not bat it back towards the thrower.
TEST_F(GrenadeTest, AGrenadeThrownAtAStandingEnemyLandsAtItAndTakesItDown) {
  StartPlayer();
  EnemyDamage* enemy = SpawnEnemy({0, 0, 11})->GetComponent<EnemyDamage>();
  enemy->GetComponent<EnemyAI>()->SetEnabled(false);  // a target that stands still
  rig.holder->SelectWeaponNumber(10);
  Frames(2);
  DrillMoves::LookToward(*this, rig, enemy->transform().position(), DrillMoves::ThrowPitchFor(settings(), 11));
  const Flight flight = ThrowAndFollow(*this, rig);
  EXPECT_GE(flight.atTheEnd.z, 10.f) << "it came back towards the thrower; first touch " << flight.firstTouch.z;
  EXPECT_LE(flight.atTheEnd.z, 14.f) << "it ran far past the enemy";
  Seconds(0.5);
  EXPECT_TRUE(Grenades().empty());
  EXPECT_LE(enemy->hitPoints, 0.25f * settings().enemy.hitPoints) << "a grenade at its feet must take it down or nearly";
}

}  // namespace
