#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "kit/KitLayers.h"

// Headings and ray masks the enemy's parts share.
namespace EnemyGeometry {

// What an enemy's eyes and shots are stopped by: the level, the player, and its comrades (its
// own parts are stepped past by the ray itself).
inline constexpr int kSightMask = KitLayers::kEnemyShots;
// What an enemy walks on, bumps into and hides behind: the level itself, not bodies.
inline constexpr int kWorldMask =
    kSightMask & ~KitLayers::Bit(KitLayers::kPlayer) & ~KitLayers::Bit(KitLayers::kEnemy);

// Degrees about the vertical, 0 along +z, 90 along +x.
inline float YawOf(Vector3 direction) {
  return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

// The shortest turn from one heading to another, in -180..180.
inline float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

inline Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

}  // namespace EnemyGeometry
