#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitInput.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

// A float written out exactly, so two runs that agree to the last bit print the same line.
std::string Exact(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}
std::string Exact(Vector3 v) {
  return "(" + Exact(v.x) + " " + Exact(v.y) + " " + Exact(v.z) + ")";
}
std::string Exact(Quaternion q) {
  return "(" + Exact(q.x) + " " + Exact(q.y) + " " + Exact(q.z) + " " + Exact(q.w) + ")";
}

// A small level played out through the kit's own input: a player with a pistol and grenades,
// three enemies. The hooks count what the game's rules will count. Each drill is a fresh
// launch with its own engine; only one exists at a time.
class Drill : public KitWorld {
 public:
  Drill() {
    KitHooks::enemyDeath = [this](EnemyDamage& e, bool, bool) {
      ++deaths;
      if (e.lastHitExplosion) ++explosionDeaths;
      kills.push_back("kill at frame " + std::to_string(Time::frameCount) + " " +
                      Exact(e.transform().position()));
    };
    KitHooks::bodyPartHit = [this](BodyPart& part, const HeadShotInfo& hit) {
      // The game's head-shot rule: a killing hit on a head, close enough, not an explosion.
      if (hit.hasHeadShotSound && !hit.registeredBefore && hit.enemyDead && !hit.isExplosion &&
          hit.distance < 15) {
        ++headShots;
        part.headShotRegistered = true;
      }
    };
    Start([this](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      pistol = AddWeapon(rig, 2, "PistolM1911", settings());
      grenades = AddGrenadeWeapon(rig, 10, settings());
    });
    rig.holder->SelectWeaponNumber(2);
    Frames(2);
  }

  // The drill itself: a chest kill and a head shot with the pistol, then a grenade kill.
  void Play() {
    // Targets that stand still, so the drill is about the three kinds of kill; enemies that hunt
    // and shoot back have tests of their own.
    auto target = [&](Vector3 at) {
      GameObject* enemy = SpawnEnemy(at, true);
      enemy->GetComponent<EnemyAI>()->SetEnabled(false);
      return enemy->GetComponent<EnemyDamage>();
    };
    chestTarget = target({0, 0, 12});
    headTarget = target({5, 0, 10});
    grenadeTarget = target({-4, 0, 11});
    Frames(2);

    // One: aimed body shots with the pistol until it falls.
    rig.input->state.aimHeld = true;
    Seconds(0.5);
    for (int shot = 0; shot < 20 && !chestTarget->dead(); ++shot) {
      AimAt(chestTarget->transform().position() + Vector3{0, 1.2f, 0});
      if (pistol->bulletsLeft == 0) Seconds(settings().Weapon("PistolM1911").reloadSeconds + 0.2);
      PullTrigger();
    }
    ASSERT_TRUE(chestTarget->dead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(headShots, 0);

    // Two: at the head, so the killing bullet is a head shot.
    for (int shot = 0; shot < 20 && !headTarget->dead(); ++shot) {
      AimAt(headTarget->transform().position() + Vector3{0, 1.65f, 0});
      if (pistol->bulletsLeft == 0) Seconds(settings().Weapon("PistolM1911").reloadSeconds + 0.2);
      PullTrigger();
    }
    rig.input->state.aimHeld = false;
    ASSERT_TRUE(headTarget->dead());
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(headShots, 1);

    // Three: grenades, thrown to land a little short of it and roll in, until one finishes it.
    rig.holder->SelectWeaponNumber(10);
    Frames(2);
    for (int throwNo = 0; throwNo < 4 && !grenadeTarget->dead() && grenades->ammo > 0; ++throwNo) {
      Vector3 flat = grenadeTarget->transform().position() - Eye();
      flat.y = 0;
      const float pitch = ThrowPitchFor(flat.magnitude() - 1.5f) * 0.0174533f;
      const Vector3 along = flat.normalized() * std::cos(pitch) + Vector3{0, std::sin(pitch), 0};
      AimAt(Eye() + along * 10.f);
      PullTrigger();
      Seconds(settings().grenade.fuseSeconds + 0.5);
    }
    ASSERT_TRUE(grenadeTarget->dead());
  }

  // Everything the drill leaves behind, one fact a line: the kills with their frames, every
  // object's place and turn, hit points, ammunition, the log and the sounds played.
  std::vector<std::string> EndState() const {
    std::vector<std::string> lines = kills;
    lines.push_back("frame " + std::to_string(Time::frameCount) + " time " + Exact(Time::time));
    engine.ForEachObject([&](GameObject& g) {
      lines.push_back(g.name + (g.activeSelf() ? " on " : " off ") +
                      Exact(g.transform().position()) + " " + Exact(g.transform().rotation()));
      return true;
    });
    lines.push_back("player hp " + Exact(rig.body->hitPoints) +
                    (rig.body->dead ? " dead" : " alive"));
    for (const EnemyDamage* e : {chestTarget, headTarget, grenadeTarget})
      lines.push_back("enemy hp " + Exact(e->hitPoints));
    lines.push_back("pistol " + std::to_string(pistol->bulletsLeft) + " + " +
                    std::to_string(pistol->ammo));
    lines.push_back("grenades " + std::to_string(grenades->ammo));
    lines.push_back("head shots " + std::to_string(headShots) + ", by explosion " +
                    std::to_string(explosionDeaths));
    for (const std::string& line : Logging::Lines(0)) lines.push_back("log: " + line);
    for (const std::string& clip : AudioListener::Played(0)) lines.push_back("sound: " + clip);
    return lines;
  }

  Vector3 Eye() const { return Camera::main()->transform().position(); }
  Vector3 Forward() const { return Camera::main()->transform().forward(); }

  // Turns the view onto `target` with look input only, as a player moving the mouse would.
  void AimAt(Vector3 target) {
    auto error = [&](float& yawErr, float& pitchErr) {
      const Vector3 f = Forward(), d = (target - Eye()).normalized();
      yawErr = (std::atan2(d.x, d.z) - std::atan2(f.x, f.z)) * 57.29578f;
      if (yawErr > 180) yawErr -= 360;
      if (yawErr < -180) yawErr += 360;
      pitchErr = (std::asin(std::clamp(d.y, -1.f, 1.f)) - std::asin(std::clamp(f.y, -1.f, 1.f))) *
                 57.29578f;
    };
    // Which way and how far the look axes turn is the kit's business: measure it with one
    // small nudge of each, then steer by that.
    float y0 = 0, p0 = 0, y1 = 0, p1 = 0;
    error(y0, p0);
    rig.input->state.lookX = 1;
    rig.input->state.lookY = 1;
    Frames(1);
    error(y1, p1);
    const float perUnitX = y0 - y1, perUnitY = p0 - p1;
    ASSERT_GT(std::abs(perUnitX), 1e-4f);
    ASSERT_GT(std::abs(perUnitY), 1e-4f);
    for (int i = 0; i < 40; ++i) {
      float yawErr = 0, pitchErr = 0;
      error(yawErr, pitchErr);
      if (std::abs(yawErr) < 0.05f && std::abs(pitchErr) < 0.05f) return;
      rig.input->state.lookX = yawErr / perUnitX;
      rig.input->state.lookY = pitchErr / perUnitY;
      Frames(1);
    }
  }

  // The view angle whose throw lands `distance` metres ahead, by the grenade's flight alone.
  float ThrowPitchFor(float distance) const {
    const float speed = settings().grenade.throwSpeed, up = settings().grenade.upwardSpeed,
                g = -Physics::gravity.y;
    float best = 0, bestMiss = 1e9f;
    for (float deg = -45; deg <= 45; deg += 0.25f) {
      const float a = deg * 0.0174533f;
      const float vx = speed * std::cos(a), vy = speed * std::sin(a) + up, h = Eye().y;
      const float t = (vy + std::sqrt(vy * vy + 2 * g * h)) / g;
      const float miss = std::abs(vx * t - distance);
      if (miss < bestMiss) {
        bestMiss = miss;
        best = deg;
      }
    }
    return best;
  }

  // One pull of the trigger: held for a frame, then released for a while.
  void PullTrigger() {
    rig.input->state.fireHeld = true;
    Frames(1);
    rig.input->state.fireHeld = false;
    Seconds(0.4);
  }

  PlayerRig rig;
  Weapon* pistol = nullptr;
  Weapon* grenades = nullptr;
  EnemyDamage* chestTarget = nullptr;
  EnemyDamage* headTarget = nullptr;
  EnemyDamage* grenadeTarget = nullptr;
  int deaths = 0, headShots = 0, explosionDeaths = 0;
  std::vector<std::string> kills;
};

TEST(DrillTest, PistolHeadShotAndGrenadeEachKillAnEnemy) {
  Drill drill;
  drill.Play();
  EXPECT_EQ(drill.deaths, 3);
  EXPECT_EQ(drill.headShots, 1);
  EXPECT_EQ(drill.explosionDeaths, 1);
  EXPECT_FALSE(drill.rig.body->dead);
}

// Heap left in a different shape from a fresh launch's: blocks of many sizes, some freed, so
// anything that orders by address or reads memory it never set sees other values.
std::vector<std::unique_ptr<std::vector<int>>> ScatterTheHeap() {
  std::vector<std::unique_ptr<std::vector<int>>> kept;
  for (int i = 0; i < 3000; ++i) {
    kept.push_back(
        std::make_unique<std::vector<int>>(static_cast<std::size_t>((i * 37) % 997 + 1), i));
    if (i % 3 == 0) kept[static_cast<std::size_t>(i / 2)].reset();
  }
  return kept;
}

// Another fight between the two drills: a hunter shooting at a player, so the kit's stream and
// the physics have been used and must start over for the second drill.
void PlayAHunt() {
  KitWorld world;
  PlayerRig rig;
  world.Start([&](Scene& s) { rig = KitWorld::MakePlayer(s, {0, 0, 20}); });
  GameObject* enemy = world.SpawnEnemy({0, 0, 0}, true);
  auto* ai = enemy->GetComponent<EnemyAI>();
  ai->huntPlayer = true;
  ai->state = EnemyAI::State::Hunt;
  world.Seconds(4);
  ASSERT_GT(ai->shotsFired, 0) << "the hunt between the drills must draw from the kit's stream";
}

TEST(DrillTest, ASecondDrillInTheSameProcessPlaysExactlyLikeTheFirst) {
  std::vector<std::string> first, second;
  {
    Drill drill;
    drill.Play();
    first = drill.EndState();
  }
  const auto scattered = ScatterTheHeap();
  PlayAHunt();
  {
    Drill drill;
    drill.Play();
    second = drill.EndState();
  }
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "line " << i;
}

}  // namespace
