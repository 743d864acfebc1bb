/*
 * Drives spawned enemies through simulated frames to check how they take damage, die, see, hunt,
 * shoot and walk. A test starts the scene, spawns its enemies into it, usually runs a frame, then
 * acts on an enemy's components and reads back their state. The damage and body part fixtures
 * install kit hooks that write into the fixture's own vectors, so a test can compare what a hook
 * was told with what the enemy became. Timed checks step whole frames and leave a few frames of
 * slack around a delay taken from the settings or the enemy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/physics/Rigidbody.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/PlayerBody.h"
#include "kit/WaypointGroup.h"

namespace {

// Half a turn about the vertical axis: the enemy looks along -z, so a player placed at positive z
// starts behind it.
const Quaternion kFacingBack = Quaternion::Euler(0, 180, 0);

EnemyDamage& DamageOf(GameObject* enemy) {
  return *enemy->GetComponent<EnemyDamage>();
}
EnemyAI& MindOf(GameObject* enemy) {
  return *enemy->GetComponent<EnemyAI>();
}
// Both lookups are dereferenced unchecked, so the name must belong to a child that carries a
// BodyPart; a misspelt name crashes the test instead of failing an expectation.
BodyPart& Part(GameObject* enemy, const char* name) {
  return *enemy->FindChild(name)->GetComponent<BodyPart>();
}

// ---- Damage and death ---------------------------------------------------------------------

class EnemyDamageTest : public KitTest {
 protected:
  // The hooks are in place before the scene starts. They capture this fixture, so they must not be
  // called once it is gone.
  void SetUp() override {
    KitHooks::enemyHitAlive = [this](EnemyDamage&, float hp) { alive.push_back(hp); };
    KitHooks::enemyDeath = [this](EnemyDamage& e, bool hasRagdoll, bool ragdollActive) {
      deaths.push_back({hasRagdoll, ragdollActive, e.hitPoints});
    };
    Start();
  }
  // Values are copied while the death hook runs, because the kit goes on changing the enemy
  // afterwards: ragdollActive is still false in the hook but true once ApplyDamage returns for an
  // enemy with a ragdoll.
  struct Death {
    bool hasRagdoll, ragdollActive;
    float hitPoints;
  };
  std::vector<float> alive;
  std::vector<Death> deaths;
};

// The hook gets the hit points left over, not the damage dealt: 200 - 50 gives 150, then 150 - 30
// gives 120. A hit that is survived must not reach the death hook.
TEST_F(EnemyDamageTest, AHitThatLeavesItAliveShowsTheHookTheNewHitPoints) {
  GameObject* enemy = SpawnEnemy({0, 0, 0});
  Frames(1);
  DamageOf(enemy).ApplyDamage(50, {0, 1, -10});
  DamageOf(enemy).ApplyDamage(30, {0, 1, -10});
  EXPECT_THAT(alive, ::testing::ElementsAre(150.f, 120.f));
  EXPECT_TRUE(deaths.empty());
  EXPECT_NE(MindOf(enemy).state, EnemyAI::State::Dead);
}

TEST_F(EnemyDamageTest, AKillingHitReportsOnceAndLaterHitsAreIgnoredBeforeAnyHook) {
  for (bool ragdoll : {true, false}) {
    SCOPED_TRACE(ragdoll ? "ragdoll" : "single body");
    // The vectors belong to the fixture and outlive one pass of the loop; without clearing, the
    // second enemy's death would be counted on top of the first one's.
    alive.clear();
    deaths.clear();
    GameObject* enemy = SpawnEnemy({0, 0, 0}, ragdoll);
    Frames(1);
    EnemyDamage& d = DamageOf(enemy);
    d.ApplyDamage(500, {0, 1, -10}, true);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].hasRagdoll, ragdoll);
    EXPECT_FALSE(deaths[0].ragdollActive);  // the hook runs before the kit turns it into a ragdoll
    // Hit points are not clamped at zero: 200 - 500 leaves -300, and the hook already sees that
    // value.
    EXPECT_EQ(deaths[0].hitPoints, -300.f);
    EXPECT_TRUE(d.lastHitExplosion);
    EXPECT_EQ(MindOf(enemy).state, EnemyAI::State::Dead);

    // This hit differs from the killing one in both attacker position and explosion flag, so if
    // any part of it were taken in, lastAttacker, lastHitExplosion or the hit points below would
    // change.
    d.ApplyDamage(40, {5, 1, 5}, false);
    EXPECT_TRUE(alive.empty());
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(d.hitPoints, -300.f);
    EXPECT_EQ(d.lastAttacker, (Vector3{0, 1, -10}));
    EXPECT_TRUE(d.lastHitExplosion);
    Seconds(1);
  }
}

// The shot comes from z = -10, so falling away from it means towards positive z, which the head's
// position shows. Once the rest time is over the bodies must be kinematic, which takes them out of
// the simulation's forces.
TEST_F(EnemyDamageTest, ARagdollFallsAwayFromTheShotComesToRestAndStays) {
  GameObject* enemy = SpawnEnemy({0, 0, 0}, true);
  Ref<GameObject> ref(enemy);
  Frames(1);
  EnemyDamage& d = DamageOf(enemy);
  ASSERT_EQ(d.bodies().size(), 11u);
  d.ApplyDamage(500, {0, 1.5f, -10});
  EXPECT_TRUE(d.ragdollActive);
  EXPECT_FALSE(d.removed);

  Seconds(settings().enemy.ragdollRestSeconds + 0.1);
  std::vector<Vector3> rest;
  for (Rigidbody* b : d.bodies()) {
    EXPECT_TRUE(b->isKinematic) << b->gameObject().name;
    const Vector3 p = b->transform().position();
    EXPECT_LT(p.y, 0.4f) << b->gameObject().name << " lies on the ground";
    EXPECT_GE(p.y, 0.f) << b->gameObject().name;
    rest.push_back(p);
  }
  EXPECT_GT(enemy->FindChild("Head")->transform().position().z, 0.5f)
      << "toppled away from the shot";

  Seconds(3);
  // Has to come before the loop: d refers to a component of this enemy, and reading its bodies
  // after the object was destroyed would be invalid. The positions are then compared exactly,
  // since a resting ragdoll may not drift at all.
  ASSERT_TRUE(ref);
  for (std::size_t i = 0; i < rest.size(); ++i)
    EXPECT_EQ(d.bodies()[i]->transform().position(), rest[i]);
}

// The removed flag goes up at once, while the object itself lives on for removeDelay. The two
// waits bracket that moment: still there two frames before the delay ends, gone one frame after
// it.
TEST_F(EnemyDamageTest, WithoutARagdollTheEnemyIsRemovedAfterItsDelay) {
  GameObject* enemy = SpawnEnemy({0, 0, 0}, false);
  Ref<GameObject> ref(enemy);
  Frames(1);
  DamageOf(enemy).ApplyDamage(500, {0, 1, -10});
  EXPECT_TRUE(DamageOf(enemy).removed);
  EXPECT_FALSE(DamageOf(enemy).ragdollActive);
  Seconds(settings().enemy.removeDelay - 2 * kFrame);
  EXPECT_TRUE(ref);
  Seconds(3 * kFrame);
  EXPECT_FALSE(ref);
}

// ---- Body parts and head shots --------------------------------------------------------------

class EnemyBodyPartTest : public KitTest {
 protected:
  // The info is stored before the part is marked, and it was filled in before the hook ran, so a
  // hit reports the registration left by earlier hits and not its own.
  void SetUp() override {
    KitHooks::bodyPartHit = [this](BodyPart& part, const HeadShotInfo& info) {
      hits.push_back(info);
      // Marks every hit part, so the next hit on it must report that it was registered before.
      if (registerHeadShots) part.headShotRegistered = true;
    };
    Start();
    enemy = SpawnEnemy({0, 0, 0});
    Frames(1);
  }
  std::vector<HeadShotInfo> hits;
  bool registerHeadShots = false;
  GameObject* enemy = nullptr;
};

TEST_F(EnemyBodyPartTest, EachPartMultipliesTheDamageItPassesOn) {
  const struct {
    const char* part;
    float multiplier;
  } cases[] = {{"Head", settings().headShotMultiplier}, {"Chest", 1.f}, {"Hips", 1.f},
                 {"ForearmR", 0.7f}, {"ShinL", 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    EnemyDamage& d = DamageOf(enemy);
    // Restored for each case so that the hits don't add up on the one shared enemy. A forearm hit
    // of 10 then passes on 7 and leaves 193, a chest hit leaves 190.
    d.hitPoints = 200;
    Part(enemy, c.part).ApplyDamage(10, {0, 1, -5});
    EXPECT_FLOAT_EQ(d.hitPoints, 200 - 10 * c.multiplier);
  }
}

// Four hits on one enemy, in an order that matters: the first must be survived, the third kills,
// and the fourth lands on the corpse. The attacker stands 14 m from the head along z, which gives
// the expected distance directly.
TEST_F(EnemyBodyPartTest, TheHeadShotHookLearnsDistanceExplosionEarlierCountAndDeath) {
  registerHeadShots = true;
  BodyPart& head = Part(enemy, "Head");
  const Vector3 headAt = head.transform().position();
  const Vector3 from14 = headAt + Vector3{0, 0, -14};

  head.ApplyDamage(10, from14);  // alive afterwards
  Part(enemy, "Chest").ApplyDamage(10, from14, true);
  head.ApplyDamage(1000, from14);  // the kill
  head.ApplyDamage(10, from14);    // on the dead enemy: still heard by the hook
  ASSERT_EQ(hits.size(), 4u);

  EXPECT_NEAR(hits[0].distance, 14.f, 1e-3f);
  EXPECT_TRUE(hits[0].hasHeadShotSound);
  EXPECT_FALSE(hits[0].enemyDead);
  EXPECT_FALSE(hits[0].isExplosion);
  EXPECT_FALSE(hits[0].registeredBefore);

  EXPECT_TRUE(hits[1].isExplosion);
  EXPECT_FALSE(hits[1].hasHeadShotSound);

  // The killing hit already reports the enemy as dead, so the hook hears of a hit after its damage
  // was applied. Registration is kept per part: the chest hit in between marked only the chest,
  // and this flag comes from the first head hit.
  EXPECT_TRUE(hits[2].enemyDead);
  EXPECT_TRUE(hits[2].registeredBefore) << "the hook registered the first head hit";

  EXPECT_TRUE(hits[3].enemyDead);
  EXPECT_TRUE(hits[3].registeredBefore);
  EXPECT_LE(DamageOf(enemy).hitPoints, 0.f);
}

// registerHeadShots stays false here, so the hook only listens and a set flag could come from
// nowhere but the kit.
TEST_F(EnemyBodyPartTest, TheKitNeverRegistersAHeadShotItself) {
  BodyPart& head = Part(enemy, "Head");
  head.ApplyDamage(1000, {0, 1.6f, -5});
  EXPECT_FALSE(head.headShotRegistered);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].enemyDead);
  EXPECT_FALSE(hits[0].registeredBefore);
}

// The first case is the one that sounds; each of the others changes a single condition of it, so a
// failing case points at the condition that is not respected.
TEST_F(EnemyBodyPartTest, TheHeadShotSoundPlaysOnlyForAKillingHeadHit) {
  const struct {
    const char* name;
    const char* part;
    float damage;
    bool explosion;
    bool registered;
    bool alreadyDead;
    bool sound;
  } cases[] = {
      {"killing head hit", "Head", 1000, false, false, false, true},
      {"head hit it survives", "Head", 10, false, false, false, false},
      {"killing chest hit", "Chest", 1000, false, false, false, false},
      {"killing blast on the head", "Head", 1000, true, false, false, false},
      {"head shot counted before", "Head", 1000, false, true, false, false},
      {"head of a corpse", "Head", 1000, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* e = SpawnEnemy({0, 0, 0});
    Frames(1);
    if (c.alreadyDead) DamageOf(e).ApplyDamage(1000, {0, 1, -5});
    BodyPart& part = Part(e, c.part);
    part.headShotRegistered = c.registered;
    // A killing head shot may slow the game; a chance of zero keeps the time scale from carrying
    // over into the following cases.
    part.slowMotionChance = 0;
    std::size_t before = 0;
    // Takes the current end of the played list, so that only clips started by the hit below are
    // counted and not those of earlier cases.
    AudioListener::Played(0, &before);
    part.ApplyDamage(c.damage, {0, 1.6f, -5}, c.explosion);
    const auto played = AudioListener::Played(before);
    EXPECT_EQ(std::count(played.begin(), played.end(), "headshot"), c.sound ? 1 : 0);
  }
}

// Chances of 0 and 1 make the random draw certain. The third case would slow the game by its
// chance, but it starts at 0.8 and must stay there, so slow motion neither stacks nor overrides
// another speed.
TEST_F(EnemyBodyPartTest, AKillingHeadShotSlowsTheGameByItsChanceOnlyFromNormalSpeed) {
  const struct {
    float chance;
    float speedBefore;
    float speedAfter;
  } cases[] = {{1, 1, 0.5f}, {0, 1, 1}, {1, 0.8f, 0.8f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "chance " << c.chance << " from " << c.speedBefore);
    GameObject* e = SpawnEnemy({0, 0, 0});
    Frames(1);
    BodyPart& head = Part(e, "Head");
    head.slowMotionChance = c.chance;
    Time::timeScale = c.speedBefore;
    head.ApplyDamage(1000, {0, 1.6f, -5});
    EXPECT_EQ(Time::timeScale, c.speedAfter);
    // The time scale is global, so it is put back before the next enemy is spawned and stepped.
    Time::timeScale = 1;
  }
}

// ---- Sight, hunting and shooting ------------------------------------------------------------

class EnemySightTest : public KitTest {
 protected:
  // The player at `playerAt`, an enemy at the origin looking along +z, and optionally a wall
  // 5 m ahead of it.
  void Build(Vector3 playerAt, bool wall = false, Quaternion facing = Quaternion::identity()) {
    Start([&](Scene& s) {
      rig = MakePlayer(s, playerAt);
      if (wall) {
        GameObject* w = s.CreateRoot("Wall");
        w->transform().localPosition = {0, 1.5f, 5};
        w->AddComponent<BoxCollider>()->size = {6, 3, 0.4f};
      }
    });
    enemy = SpawnEnemy({0, 0, 0}, true, facing);
    Frames(1);
  }
  PlayerRig rig;
  GameObject* enemy = nullptr;
};

struct SightCase {
  const char* name;
  Vector3 player;
  bool wall;
  bool seen;
};

class EnemySightCaseTest : public EnemySightTest,
                           public ::testing::WithParamInterface<SightCase> {};

// The first check asks about sight directly; the second gives the mind two frames to act on it.
// Bearings from straight ahead are about 31 degrees for the player a little to the side, who is
// seen, and about 76 degrees for the one past the sight angle, who is not.
TEST_P(EnemySightCaseTest, SeesOnlyAPlayerInFrontInRangeWithNothingBetween) {
  const SightCase& c = GetParam();
  Build(c.player, c.wall);
  EXPECT_EQ(MindOf(enemy).CanSeePlayer(), c.seen);
  Frames(2);
  const EnemyAI::State expected = c.seen ? EnemyAI::State::Attack : EnemyAI::State::Patrol;
  EXPECT_EQ(MindOf(enemy).state, expected) << "a player seen within the attack range is attacked";
}

INSTANTIATE_TEST_SUITE_P(
    EnemySight, EnemySightCaseTest,
    ::testing::Values(SightCase{"Ahead", {0, 0, 10}, false, true},
                      SightCase{"AheadALittleToTheSide", {6, 0, 10}, false, true},
                      SightCase{"BehindItsBack", {0, 0, -10}, false, false},
                      SightCase{"PastTheSightAngle", {20, 0, 5}, false, false},
                      SightCase{"AheadButTooFar", {0, 0, 45}, false, false},
                      SightCase{"AheadBehindAWall", {0, 0, 10}, true, false}),
    [](const ::testing::TestParamInfo<SightCase>& i) { return std::string(i.param.name); });

TEST_F(EnemySightTest, AHunterRunsToAPlayerInTheOpenAndShootsThem) {
  Build({0, 0, 36}, false, kFacingBack);  // out of its attack range and behind its back
  EnemyAI& ai = MindOf(enemy);
  // The enemy faces away and can't notice the player by itself, so the hunt is switched on by
  // hand.
  ai.huntPlayer = true;
  ai.state = EnemyAI::State::Hunt;
  const float startHitPoints = rig.body->hitPoints;

  Seconds(10);
  const float distance =
      Vector3::Distance(enemy->transform().position(), rig.root->transform().position());
  EXPECT_LE(distance, ai.attackRange);
  EXPECT_GT(distance, 1.f) << "stops short of walking into the player";
  EXPECT_EQ(ai.state, EnemyAI::State::Attack);
  EXPECT_GT(ai.shotsFired, 3);
  EXPECT_GT(ai.shotsHit, 0);
  EXPECT_LE(ai.shotsHit, ai.shotsFired);
  // Ties the player's loss to the hits counted: it fails if a missed shot hurts, a hit is counted
  // without hurting, or something else changes the hit points meanwhile. The check above for at
  // least one hit keeps it from holding trivially.
  EXPECT_FLOAT_EQ(rig.body->hitPoints,
                  startHitPoints - ai.damage * static_cast<float>(ai.shotsHit));
}

TEST_F(EnemySightTest, APlayerLostFromSightIsHuntedToTheLastSpotThenWatchedForThenPatrolled) {
  const float far = settings().enemy.sightRange - 4;
  Build({0, 0, far});
  EnemyAI& ai = MindOf(enemy);
  // The player stands 4 m inside the sight range and 5 m beyond this attack range, so the enemy
  // sees them but has to come closer before it may shoot.
  ai.attackRange = far - 5;  // seen, but beyond the attack range: a hunt
  Frames(1);
  ASSERT_EQ(ai.state, EnemyAI::State::Hunt);
  rig.root->transform().SetPosition({60, 0, -60});  // gone, far behind its back

  // Starts with the current state and grows only on a change, so the list is the sequence of
  // states without repeats, and a return to an earlier state would show up as an extra entry.
  std::vector<EnemyAI::State> states{ai.state};
  double reachedAt = 0, patrolAt = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    if (ai.state != states.back()) {
      states.push_back(ai.state);
      if (ai.state == EnemyAI::State::Watch) reachedAt = Time::time;
      if (ai.state == EnemyAI::State::Patrol) patrolAt = Time::time;
    }
  }
  EXPECT_THAT(states, ::testing::ElementsAre(EnemyAI::State::Hunt, EnemyAI::State::Watch,
                                             EnemyAI::State::Patrol));
  // Measured after the whole loop, so the enemy must not only reach the spot where it last saw the
  // player but also stay there through watching and patrolling; this test gives it no route to
  // follow.
  EXPECT_NEAR(enemy->transform().position().z, far, ai.waypointReach + 0.1f);
  EXPECT_NEAR(patrolAt - reachedAt, ai.watchSeconds, 2 * kFrame);
  EXPECT_EQ(ai.shotsFired, 0);
}

// ---- Walking -------------------------------------------------------------------------------

class EnemyWalkTest : public KitTest {};

TEST_F(EnemyWalkTest, APatrolWalksTheWaypointsInOrderFromTheFirstOne) {
  WaypointGroup* route = nullptr;
  Start([&](Scene& s) {
    route = s.CreateRoot("Route")->AddComponent<WaypointGroup>();
    route->wayPoints = {{0, 0, 6}, {6, 0, 6}, {6, 0, 0}};
  });
  GameObject* enemy = SpawnEnemy({0, 0, 0});
  EnemyAI& ai = MindOf(enemy);
  ai.waypointGroup = route;
  // The patrol is started at index 1, the corner at {6, 0, 6}, before any frame has run. From
  // there the index must go to 2, wrap round to 0 and carry on.
  ai.currentWaypoint = 1;
  std::vector<int> visited;
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    if (visited.empty() || visited.back() != ai.currentWaypoint)
      visited.push_back(ai.currentWaypoint);
    // Five entries are enough to show the wrap and the start of a second round. If the walk
    // stalls, the frame limit ends the loop and the shorter list fails the comparison.
    if (visited.size() == 5) break;
  }
  EXPECT_THAT(visited, ::testing::ElementsAre(1, 2, 0, 1, 2));
  EXPECT_NEAR(enemy->transform().position().y, 0.f, 1e-4f);
}

// A walker sent behind a wall finds the way round its end, never through it; a step is walked up.
TEST_F(EnemyWalkTest, AWallIsWalkedRoundAndAStepIsClimbed) {
  // The wall is 10 m wide about x = 0, so its ends lie at x = -5 and x = 5 and the straight way to
  // z = 10 is blocked. The step's top is at 0.15 + 0.15 = 0.3 m, the height the climber must end
  // at.
  Start([](Scene& s) {
    GameObject* wall = s.CreateRoot("Wall");
    wall->transform().localPosition = {0, 1.5f, 5};
    wall->AddComponent<BoxCollider>()->size = {10, 3, 0.4f};
    GameObject* step = s.CreateRoot("Step");
    step->transform().localPosition = {20, 0.15f, 5};
    step->AddComponent<BoxCollider>()->size = {4, 0.3f, 4};
  });
  GameObject* walker = SpawnEnemy({0, 0, 0});
  GameObject* climber = SpawnEnemy({20, 0, 0});
  MindOf(walker).GoToPosition({0, 0, 10}, true);
  MindOf(climber).GoToPosition({20, 0, 5}, false);
  float lowest = 1e9f;  // the least |x| at which it was level with the wall
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Frames(1);
    const Vector3 at = walker->transform().position();
    // Samples the walker only within 0.3 m of the wall's centre plane, where an |x| of 5 or less
    // would put it inside the wall. The starting value stays if it never gets there, which is why
    // its arrival at z = 10 is checked as well.
    if (std::abs(at.z - 5) < 0.3f) lowest = std::min(lowest, std::abs(at.x));
  }
  EXPECT_NEAR(walker->transform().position().z, 10.f, MindOf(walker).waypointReach + 0.1f);
  EXPECT_GT(lowest, 5.f) << "passed the wall at its end, not through it";
  EXPECT_NEAR(climber->transform().position().z, 5.f, 0.7f);
  EXPECT_NEAR(climber->transform().position().y, 0.3f, 1e-3f) << "stands on the step";
}

TEST_F(EnemyWalkTest, AShotEnemyGoesToLookWhereTheShotCameFrom) {
  Start();
  GameObject* target = SpawnEnemy({0, 0, 0});
  GameObject* near = SpawnEnemy({4, 0, 0});
  GameObject* far = SpawnEnemy({0, 0, 80});
  Frames(1);
  DamageOf(target).ApplyDamage(10, {0, 1, -15});
  // Checked with no frame in between: the hit itself alerts the target and the comrade 4 m away
  // before ApplyDamage returns. The third enemy, 80 m from the target, must not be drawn in.
  for (GameObject* e : {target, near}) EXPECT_EQ(MindOf(e).state, EnemyAI::State::Hunt);
  EXPECT_EQ(MindOf(far).state, EnemyAI::State::Patrol) << "beyond hearing";
  Seconds(6);
  EXPECT_NEAR(target->transform().position().z, -15.f, MindOf(target).waypointReach + 0.1f);
}

}  // namespace
