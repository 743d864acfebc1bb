#include <gtest/gtest.h>

#include <cmath>

#include "KitFixture.h"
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

// A small level played out through the kit's own input: a player with a pistol and grenades,
// three enemies. The hooks count what the game's rules will count.
class DrillTest : public KitTest {
 protected:
  void SetUp() override {
    KitHooks::enemyDeath = [this](EnemyDamage& e, bool, bool) {
      ++deaths;
      if (e.lastHitExplosion) ++explosionDeaths;
    };
    KitHooks::bodyPartHit = [this](BodyPart& part, const HeadShotInfo& hit) {
      // The game's head-shot rule: a killing hit on a head, close enough, not an explosion.
      if (hit.hasHeadShotSound && !hit.registeredBefore && hit.enemyDead && !hit.isExplosion && hit.distance < 15) {
        ++headShots;
        part.headShotRegistered = true;
      }
    };
    Start([this](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      pistol = AddWeapon(rig, 2, "pistol", settings());
      grenades = AddGrenadeWeapon(rig, 10, settings());
    });
    rig.holder->SelectWeaponNumber(2);
    Frames(2);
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
      pitchErr = (std::asin(std::clamp(d.y, -1.f, 1.f)) - std::asin(std::clamp(f.y, -1.f, 1.f))) * 57.29578f;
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
    const float speed = settings().grenade.throwSpeed, up = settings().grenade.upwardSpeed, g = -Physics::gravity.y;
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
  int deaths = 0, headShots = 0, explosionDeaths = 0;
};

TEST_F(DrillTest, PistolHeadShotAndGrenadeEachKillAnEnemy) {
  // Targets that stand still, so the drill is about the three kinds of kill; enemies that hunt
  // and shoot back have tests of their own.
  auto target = [&](Vector3 at) {
    GameObject* enemy = SpawnEnemy(at, true);
    enemy->GetComponent<EnemyAI>()->SetEnabled(false);
    return enemy->GetComponent<EnemyDamage>();
  };
  EnemyDamage* chestTarget = target({0, 0, 12});
  EnemyDamage* headTarget = target({5, 0, 10});
  EnemyDamage* grenadeTarget = target({-4, 0, 11});
  Frames(2);

  // One: aimed body shots with the pistol until it falls.
  rig.input->state.aimHeld = true;
  Seconds(0.5);
  for (int shot = 0; shot < 20 && !chestTarget->dead(); ++shot) {
    AimAt(chestTarget->transform().position() + Vector3{0, 1.2f, 0});
    if (pistol->bulletsLeft == 0) Seconds(settings().Weapon("pistol").reloadSeconds + 0.2);
    PullTrigger();
  }
  ASSERT_TRUE(chestTarget->dead());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(headShots, 0);

  // Two: at the head, so the killing bullet is a head shot.
  for (int shot = 0; shot < 20 && !headTarget->dead(); ++shot) {
    AimAt(headTarget->transform().position() + Vector3{0, 1.65f, 0});
    if (pistol->bulletsLeft == 0) Seconds(settings().Weapon("pistol").reloadSeconds + 0.2);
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
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(headShots, 1);
  EXPECT_EQ(explosionDeaths, 1);
  EXPECT_FALSE(rig.body->dead);
}

}  // namespace
