#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DrillMoves.h"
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

    // Three: grenades, thrown to land short of it and roll in (a grenade on the ground rolls on
    // about five metres), until one finishes it.
    rig.holder->SelectWeaponNumber(10);
    Frames(2);
    for (int throwNo = 0; throwNo < 4 && !grenadeTarget->dead() && grenades->ammo > 0; ++throwNo) {
      Vector3 flat = grenadeTarget->transform().position() - Eye();
      flat.y = 0;
      const float pitch = ThrowPitchFor(flat.magnitude() - 5.f) * 0.0174533f;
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

  Vector3 Eye() const { return DrillMoves::Eye(); }
  void AimAt(Vector3 target) { DrillMoves::AimAt(*this, rig, target); }
  float ThrowPitchFor(float distance) const { return DrillMoves::ThrowPitchFor(settings(), distance); }
  void PullTrigger() { DrillMoves::PullTrigger(*this, rig); }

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
