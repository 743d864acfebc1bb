#include "kit/EnemyCover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyGeometry.h"

namespace {

// Rings around the enemy, and spots per ring: close enough to reach in a couple of seconds
// at a run, dense enough to find the end of a wall.
constexpr float kRingRadii[] = {1.5f, 3.f, 4.5f, 6.f, 8.f};
constexpr int kSpotsPerRing = 16;
// On a navigation mesh: its points within the outer ring, this far apart.
constexpr float kMeshSpacing = 1.5f;
// Steps to the side of the cover a peek tries, nearest first.
constexpr float kPeekSteps[] = {1.f, 1.5f, 2.f, 2.5f};
constexpr float kCrouchEyeHeight = 1.f;
// Half the shoulders' width, with the slack of a body that stops near its spot rather than on it.
constexpr float kHalfWidth = 0.4f;
// The gun sits this far ahead of the body and below the eye when it aims.
constexpr float kGunAhead = 0.5f;
constexpr float kGunHeight = 1.45f;
// A body's room: spheres of its radius up its height, the lowest above a step.
constexpr float kBodyRadius = 0.3f;
constexpr float kRoomHeights[] = {0.65f, 1.1f, 1.55f};
// Ground this far above or below the feet counts as the same floor.
constexpr float kSameFloor = 0.45f;
constexpr float kGroundSearch = 1.5f;
// The path is clear above a step and at the chest, as the walker checks it.
constexpr float kPathHeights[] = {0.6f, 1.3f};

bool IsStill(const Collider& c) {
  return c.gameObject().GetComponentInParent<Rigidbody>() == nullptr;
}

// Something still stands between `from` and `to`.
bool Blocked(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  const float length = d.magnitude();
  if (length < 1e-4f) return false;
  RaycastHit hit;
  return Physics::Raycast(from, d / length, hit, length, EnemyGeometry::kWorldMask) &&
         hit.collider && IsStill(*hit.collider);
}

}  // namespace

std::vector<Vector3> EnemyCover::Candidates(Vector3 around) const {
  std::vector<Vector3> spots;
  // Where there is a mesh, only the points a walker can get to from here, nearest first.
  if (Navigation::hasMesh()) {
    Navigation::PointsAround(around, kRingRadii[std::size(kRingRadii) - 1], kMeshSpacing, spots);
    return spots;
  }
  spots.reserve(std::size(kRingRadii) * kSpotsPerRing);
  for (float radius : kRingRadii)
    for (int i = 0; i < kSpotsPerRing; ++i) {
      const float angle = 2.f * Mathf::PI * static_cast<float>(i) / kSpotsPerRing;
      spots.push_back(around + Vector3{std::sin(angle) * radius, 0, std::cos(angle) * radius});
    }
  return spots;
}

bool EnemyCover::Hides(Vector3 spot, const Threat& threat) const {
  // The body is wider than the spot: its shoulders must be hidden too.
  const Vector3 across =
      Vector3::Cross(Vector3::up(), EnemyGeometry::Flat(threat.head - spot)).normalized();
  for (float eye : {kCrouchEyeHeight, self_.eyeHeight})
    for (float side : {0.f, -kHalfWidth, kHalfWidth}) {
      const Vector3 from = spot + across * side + Vector3{0, eye, 0};
      if (!Blocked(from, threat.head) || !Blocked(from, threat.chest)) return false;
    }
  return true;
}

bool EnemyCover::Reachable(Vector3 from, Vector3& spot) const {
  RaycastHit ground;
  const Vector3 above = spot + Vector3{0, kSameFloor + 0.05f, 0};
  if (!Physics::Raycast(above, {0, -1, 0}, ground, kGroundSearch, EnemyGeometry::kWorldMask))
    return false;
  if (std::abs(ground.point.y - from.y) > kSameFloor) return false;
  spot.y = ground.point.y;
  for (float h : kRoomHeights)
    for (Collider* c :
         Physics::OverlapSphere(spot + Vector3{0, h, 0}, kBodyRadius, EnemyGeometry::kWorldMask))
      if (!c->isTrigger) return false;
  // On a mesh the way there may go round things; without one it is a straight line.
  if (Navigation::hasMesh()) {
    std::vector<Vector3> corners;
    return Navigation::CalculatePath(from, spot, corners);
  }
  for (float h : kPathHeights) {
    const Vector3 lift{0, h, 0};
    RaycastHit hit;
    const Vector3 d = spot - from;
    const float length = EnemyGeometry::Flat(d).magnitude();
    if (length > 1e-4f && Physics::Raycast(from + lift, EnemyGeometry::Flat(d) / length, hit,
                                           length + kBodyRadius, EnemyGeometry::kWorldMask))
      return false;
  }
  return true;
}

std::optional<Vector3> EnemyCover::FindCover(const Threat& threat) const {
  const Vector3 feet = self_.transform().position();
  for (Vector3 spot : Candidates(feet))
    if (Hides(spot, threat) && Reachable(feet, spot)) return spot;
  return std::nullopt;
}

std::optional<Vector3> EnemyCover::FindPeek(Vector3 cover, const GameObject& player) const {
  const Vector3 toPlayer = EnemyGeometry::Flat(player.transform().position() - cover).normalized();
  if (toPlayer.sqrMagnitude() == 0) return std::nullopt;
  const Vector3 side = Vector3::Cross(Vector3::up(), toPlayer);
  for (float step : kPeekSteps)
    for (float sign : {1.f, -1.f}) {
      Vector3 spot = cover + side * (step * sign);
      if (!Reachable(cover, spot)) continue;
      const Vector3 gun = spot + toPlayer * kGunAhead + Vector3{0, kGunHeight, 0};
      const Vector3 eye = spot + Vector3{0, self_.eyeHeight, 0};
      if (self_.perception().ReachablePartFrom(gun, player) &&
          self_.perception().ReachablePartFrom(eye, player))
        return spot;
    }
  return std::nullopt;
}
