#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KitFixture.h"
#include "engine/core/Camera.h"
#include "kit/KitInput.h"

// What a player's hands do in the drills, through the kit's own input only: turn the view onto a
// point, pull the trigger, pick the view angle of a throw.
namespace DrillMoves {

inline Vector3 Eye() {
  return Camera::main()->transform().position();
}
inline Vector3 Forward() {
  return Camera::main()->transform().forward();
}

// Turns the view onto `target` with look input only, as a player moving the mouse would.
inline void AimAt(KitWorld& world, const PlayerRig& rig, Vector3 target) {
  auto error = [&](float& yawErr, float& pitchErr) {
    const Vector3 f = Forward(), d = (target - Eye()).normalized();
    yawErr = (std::atan2(d.x, d.z) - std::atan2(f.x, f.z)) * 57.29578f;
    if (yawErr > 180) yawErr -= 360;
    if (yawErr < -180) yawErr += 360;
    pitchErr =
        (std::asin(std::clamp(d.y, -1.f, 1.f)) - std::asin(std::clamp(f.y, -1.f, 1.f))) * 57.29578f;
  };
  // Which way and how far the look axes turn is the kit's business: measure it with one small
  // nudge of each, then steer by that.
  float y0 = 0, p0 = 0, y1 = 0, p1 = 0;
  error(y0, p0);
  rig.input->state.lookX = 1;
  rig.input->state.lookY = 1;
  world.Frames(1);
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
    world.Frames(1);
  }
}

// The view angle, in degrees up, whose throw lands `distance` metres ahead on flat ground, by the
// grenade's flight alone.
inline float ThrowPitchFor(const KitSettings& settings, float distance) {
  const float speed = settings.grenade.throwSpeed, up = settings.grenade.upwardSpeed,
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

// Turns the view along the level direction to `target`, tipped up by `pitchDegrees`.
inline void LookToward(KitWorld& world, const PlayerRig& rig, Vector3 target, float pitchDegrees) {
  Vector3 flat = target - Eye();
  flat.y = 0;
  const float pitch = pitchDegrees * 0.0174533f;
  const Vector3 along = flat.normalized() * std::cos(pitch) + Vector3{0, std::sin(pitch), 0};
  AimAt(world, rig, Eye() + along * 10.f);
}

// One pull of the trigger: held for a frame, then released for `after` seconds.
inline void PullTrigger(KitWorld& world, const PlayerRig& rig, double after = 0.4) {
  rig.input->state.fireHeld = true;
  world.Frames(1);
  rig.input->state.fireHeld = false;
  world.Seconds(after);
}

}  // namespace DrillMoves
