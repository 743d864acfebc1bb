/*
 * Plays an enemy against a player in a small kit world and checks how long the fight takes, how
 * often shots land, what each shot reports and what a hit tells the player. Input is written into
 * the rig's state, and stepping frames or seconds lets movement and the enemy's mind act on it
 * before anything is read back. The aim tests share a fixture whose Build makes a player who
 * outlasts the fight, so long runs gather enough shots. Expected values come from the settings and
 * from the shot records rather than from fixed damage figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/audio/Audio.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitAnimator.h"
#include "kit/KitInput.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"

namespace {

// Half a turn about the vertical: an enemy placed at positive z then looks down -z, at a player at
// the origin.
const Quaternion kFacingBack = Quaternion::Euler(0, 180, 0);

// Dereferences without a check, so the object must carry an EnemyAI.
EnemyAI& MindOf(GameObject* enemy) {
  return *enemy->GetComponent<EnemyAI>();
}

// ---- Time to kill -----------------------------------------------------------------------------

// One enemy 10 m from a player who stands still, from the moment it appears until the player
// falls; in seconds of game time, or a negative value when the player outlives `limit`.
double TimeToKill(std::uint64_t seed, double limit = 30) {
  KitWorld world;
  // Seeded after the world is built but before the player and enemy exist, so what they draw
  // during the fight follows from this seed.
  Random::InitState(seed);
  PlayerRig rig;
  world.Start([&](Scene& s) { rig = KitWorld::MakePlayer(s, {0, 0, 0}); });
  EXPECT_EQ(rig.body->hitPoints, 150.f) << "the first level's player";
  const double appeared = Time::time;
  world.SpawnEnemy({0, 0, 10}, true, kFacingBack);
  while (!rig.body->dead && Time::time - appeared < limit) world.Frames(1);
  // The -1 for a player who survives falls below the caller's lower bound of 5 seconds, so a fight
  // that never ends fails there too.
  return rig.body->dead ? Time::time - appeared : -1;
}

TEST(EnemyTimeToKillTest, OneEnemyAtTenMetresKillsAStillPlayerInFiveToEightSeconds) {
  // The bounds must hold for each seed on its own, not for the average, and each run gets a fresh
  // world.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    const double seconds = TimeToKill(seed);
    EXPECT_GE(seconds, 5.0) << "seed " << seed;
    EXPECT_LE(seconds, 8.0) << "seed " << seed;
    ::testing::Test::RecordProperty("seconds_seed_" + std::to_string(seed),
                                    std::to_string(seconds));
  }
}

// ---- Hit chance -------------------------------------------------------------------------------

class EnemyAimTest : public KitTest {
 protected:
  // A player at the origin who cannot die, an enemy 10 m ahead facing them.
  void Build() {
    Start([&](Scene& s) { rig = MakePlayer(s, {0, 0, 0}); });
    rig.body->hitPoints = rig.body->maximumHitPoints = 1e9f;
    enemy = SpawnEnemy({0, 0, 10}, true, kFacingBack);
  }
  PlayerRig rig;
  // Null until Build has run.
  GameObject* enemy = nullptr;
};

TEST_F(EnemyAimTest, TheHitChanceFallsAgainstAMovingOrCrouchedPlayer) {
  Build();
  const EnemySettings& e = settings().enemy;
  // The baseline names motion and stance outright; the one-argument call in the loop takes them
  // from the live player. Both pass 10 as the distance, so the player's drift while strafing does
  // not change the chance.
  const float still = MindOf(enemy).HitChanceAt(10, TargetMotion::Still, false);
  const struct {
    const char* name;
    float moveX;  // strafing keeps the distance about the same
    bool sprint, crouch;
    float share;
  } cases[] = {
      {"standing still", 0, false, false, 1},
      {"walking", 1, false, false, e.hitFactorWalking},
      // Only forward counts as a sprint; the movement's own flag decides, not the key.
      {"sprint key while strafing", 1, true, false, e.hitFactorWalking},
      {"crouched", 0, false, true, e.hitFactorCrouched},
      {"crouched and moving", 1, false, true, e.hitFactorWalking * e.hitFactorCrouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.input->state.moveX = c.moveX;
    rig.input->state.sprintHeld = c.sprint;
    rig.input->state.crouchHeld = c.crouch;
    // Gives movement and crouch time to follow the new input before the chance is read.
    Frames(20);
    EXPECT_NEAR(MindOf(enemy).HitChanceAt(10), still * c.share, 1e-5f);
    rig.input->state = {};
    rig.root->transform().SetPosition({0, 0, 0});
    // With the input cleared, these frames let the player stop and stand up, so a crouch or walk
    // does not leak into the next case.
    Frames(20);
  }
  EXPECT_LT(e.hitFactorSprinting, e.hitFactorWalking) << "a sprinter is the hardest to hit";
  EXPECT_NEAR(MindOf(enemy).HitChanceAt(10, TargetMotion::Sprinting, true),
              still * e.hitFactorSprinting * e.hitFactorCrouched, 1e-5f);
}

TEST_F(EnemyAimTest, ASprintingPlayerCountsAsSprintingToTheAim) {
  Build();
  rig.input->state.moveY = 1;
  rig.input->state.sprintHeld = true;
  Frames(10);
  // Checked first, because without an active sprint the comparisons below would be testing a
  // walking player.
  ASSERT_TRUE(rig.movement->sprintActive);
  EXPECT_EQ(EnemyCombat::MotionOf(rig.movement), TargetMotion::Sprinting);
  const float distance = 8;
  EXPECT_NEAR(MindOf(enemy).HitChanceAt(distance),
              MindOf(enemy).HitChanceAt(distance, TargetMotion::Sprinting, false), 1e-6f);
}

TEST_F(EnemyAimTest, ACrouchedPlayerIsHitAsOftenAsTheLowerChanceSays) {
  // Build is not called here: each stance has its own world, so the shot counters start from zero.
  for (bool crouched : {false, true}) {
    SCOPED_TRACE(crouched ? "crouched" : "standing");
    KitWorld world;
    PlayerRig player;
    world.Start([&](Scene& s) { player = KitWorld::MakePlayer(s, {0, 0, 0}); });
    player.body->hitPoints = player.body->maximumHitPoints = 1e9f;
    player.input->state.crouchHeld = crouched;
    EnemyAI& ai = MindOf(world.SpawnEnemy({0, 0, 8}, true, kFacingBack));
    world.Seconds(120);
    // With 500 independent shots the hit share has a standard error of at most sqrt(0.25 / 500),
    // about 0.022, so the 0.08 tolerance below is over three of them.
    ASSERT_GT(ai.shotsFired, 500);
    const float share = crouched ? world.settings().enemy.hitFactorCrouched : 1.f;
    const float expected = ai.HitChanceAt(8, TargetMotion::Still, false) * share;
    EXPECT_NEAR(static_cast<float>(ai.shotsHit) / static_cast<float>(ai.shotsFired), expected,
                0.08f);
  }
}

// ---- The shot as others see and hear it ---------------------------------------------------------

TEST_F(EnemyAimTest, EachShotIsReportedFromTheMuzzleTowardsWhereTheBulletWent) {
  std::vector<EnemyShot> shots;
  std::vector<Vector3> muzzles;
  std::vector<bool> flashOn;
  // Set before the enemy is spawned, so its first shot is recorded too. The flash is read inside
  // the hook because its place and state matter at the instant of firing; the three lists grow
  // together and share an index.
  KitHooks::enemyShot = [&](const EnemyShot& shot) {
    shots.push_back(shot);
    GameObject* flash = shot.enemy->gameObject().FindChild("MuzzleFlash");
    muzzles.push_back(flash->transform().position());
    flashOn.push_back(flash->activeSelf());
  };
  Build();
  auto* animator = enemy->AddComponent<KitAnimator>();
  std::size_t soundsFrom = 0;
  // Called for the position it stores in soundsFrom, so the later count starts from here.
  AudioListener::Played(0, &soundsFrom);
  Seconds(3);

  EnemyAI& ai = MindOf(enemy);
  ASSERT_GT(ai.shotsFired, 5);
  // One report for each shot; the loop and shots.back() below rely on the list being filled.
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(ai.shotsFired));
  const Vector3 feet = rig.root->transform().position();
  const float radius = settings().player.radius;
  int hits = 0;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    const EnemyShot& s = shots[i];
    EXPECT_EQ(s.enemy, &ai);
    EXPECT_EQ(s.origin, muzzles[i]);
    EXPECT_TRUE(flashOn[i]);
    EXPECT_NEAR(s.direction.magnitude(), 1.f, 1e-4f);
    const Vector3 end = s.origin + s.direction * s.distance;
    // Height is dropped, leaving the level distance from the player's upright axis, which compares
    // directly with the body radius.
    const Vector3 offAxis{end.x - feet.x, 0, end.z - feet.z};
    if (s.hitPlayer) {
      ++hits;
      EXPECT_TRUE(s.struck);
      EXPECT_LE(offAxis.magnitude(), radius + 0.05f) << "the bullet ends in the player";
      EXPECT_GT(end.y, 0.8f);
      EXPECT_LT(end.y, settings().player.height);
    } else {
      // Where it passed the player, it was clear of their body.
      const float along = Vector3::Dot(feet + Vector3{0, 1.3f, 0} - s.origin, s.direction);
      // Since direction has length 1, the dot product is the distance in metres along the flight
      // to the point nearest the player's upper body. For a level shot down -z from z = 9 at a
      // player at the origin, that is 9.
      const Vector3 closest = s.origin + s.direction * along;
      const Vector3 miss{closest.x - feet.x, 0, closest.z - feet.z};
      EXPECT_GT(miss.magnitude(), radius);
      // A miss either ends in the ground it dips into or flies out to its full reach.
      const float reach = ai.sightRange * 1.5f;
      EXPECT_EQ(s.struck, s.distance < reach - 1e-3f) << s.distance;
      if (s.struck) {
        EXPECT_NEAR(end.y, 0.f, 0.01f);
      }
    }
  }
  EXPECT_EQ(hits, ai.shotsHit);
  EXPECT_EQ(ai.lastShot.origin, shots.back().origin);
  EXPECT_EQ(ai.lastShot.time, shots.back().time);

  const auto fired = std::count(animator->triggers().begin(), animator->triggers().end(), "Fire");
  EXPECT_EQ(fired, ai.shotsFired);
  const auto played = AudioListener::Played(soundsFrom);
  EXPECT_EQ(std::count(played.begin(), played.end(), "enemy_fire"), ai.shotsFired);

  // Between shots the flash is out.
  enemy->GetComponent<EnemyDamage>()->ApplyDamage(1000, rig.root->transform().position());
  Frames(1);
  EXPECT_FALSE(enemy->FindChild("MuzzleFlash")->activeSelf());
}

TEST_F(EnemyAimTest, NoShotIsFiredWhileAComradeStandsInTheLineOfFire) {
  Build();
  // Shows that the enemy does fire with a clear line, so the silence afterwards can be put down to
  // the comrade.
  Seconds(1);
  EnemyAI& ai = MindOf(enemy);
  ASSERT_GT(ai.shotsFired, 0);
  GameObject* comrade = SpawnEnemy({0, 0, 5}, true, kFacingBack);
  comrade->GetComponent<EnemyAI>()->SetEnabled(false);
  // Read with no frame run since the comrade appeared, so any later shot was fired with it in the
  // way.
  const int fired = ai.shotsFired;
  Seconds(0.5);
  EXPECT_EQ(ai.shotsFired, fired);
  EXPECT_EQ(comrade->GetComponent<EnemyDamage>()->hitPoints, settings().enemy.hitPoints);
}

// ---- Where the player's hits come from ----------------------------------------------------------

TEST_F(KitTest, EveryHitTellsThePlayerTheLevelDirectionOfTheAttacker) {
  PlayerRig rig;
  Start([&](Scene& s) { rig = MakePlayer(s, {2, 0, 2}); });
  EXPECT_LT(rig.body->lastHitTime, 0.0) << "no hit yet";
  // The cases run in order on one body, and the last depends on the third. There the attacker is
  // at (-3, 0, -4) from the player, 5 m away, which gives (-0.6, 0, -0.8).
  const struct {
    const char* name;
    Vector3 attacker;
    Vector3 direction;
  } cases[] = {
      {"ahead and above", {2, 6, 12}, {0, 0, 1}},
      {"to the right", {9, 1.5f, 2}, {1, 0, 0}},
      {"behind to the left", {-1, 0, -2}, {-0.6f, 0, -0.8f}},
      // Straight overhead has no level direction: the last one stays.
      {"straight above", {2, 10, 2}, {-0.6f, 0, -0.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Moves game time on, so a hit time left over from the previous case cannot match.
    Frames(1);
    rig.body->ApplyDamage(1, c.attacker);
    EXPECT_NEAR(rig.body->lastHitDirection.x, c.direction.x, 1e-5f);
    EXPECT_EQ(rig.body->lastHitDirection.y, 0.f);
    EXPECT_NEAR(rig.body->lastHitDirection.z, c.direction.z, 1e-5f);
    EXPECT_EQ(rig.body->lastHitTime, Time::time);
  }
}

TEST_F(EnemyAimTest, AnEnemysHitPointsThePlayerAtThatEnemy) {
  Build();
  // An offset of (6, 0, 8) is 10 m long, so the level direction from the player is (0.6, 0, 0.8).
  enemy->transform().SetPosition({6, 0, 8});
  while (MindOf(enemy).shotsHit == 0 && Time::time < 10) Frames(1);
  ASSERT_GT(MindOf(enemy).shotsHit, 0);
  const Vector3 d = rig.body->lastHitDirection;
  EXPECT_NEAR(d.x, 0.6f, 0.05f);
  EXPECT_NEAR(d.z, 0.8f, 0.05f);
}

}  // namespace
