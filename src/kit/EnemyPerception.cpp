/*
 * Answers what an enemy can see, shoot at or hear, working afresh from the current transforms and
 * collider bounds on each call. Sight narrows from cheap to costly: range, then heading, then a
 * physics ray that must meet the player first. Sight and shooting share that ray test, so a wall
 * or comrade in the way blocks both.
 */
#include "kit/EnemyPerception.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyGeometry.h"
#include "kit/KitLayers.h"

namespace {

// The head's middle sits this far below the top of the player's shape.
constexpr float kHeadBelowTop = 0.15f;
// A ray aimed at a point inside the player goes on a little past it, to be sure to meet them.
constexpr float kPastTheTarget = 0.5f;
// Bounds the casts per ray; a ray that spends them all on skipped bodies reports no hit, which
// callers read as a blocked line.
constexpr int kMaxSkips = 8;

// Where a ray leaves the box, measured from its origin (0 when it never was inside).
float ExitDistance(const Bounds& b, Vector3 o, Vector3 d) {
  float tmax = 1e30f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so the axis sets no limit and the
    // division is avoided.
    if (std::abs(ds[i]) < 1e-9f) continue;
    const float t1 = (lo[i] - os[i]) / ds[i], t2 = (hi[i] - os[i]) / ds[i];
    // The larger value is the far face: a box from 2 to 3 along a ray starting at 0 gives 2 and 3,
    // so it leaves at 3.
    tmax = std::min(tmax, std::max(t1, t2));
  }
  return std::max(0.f, tmax);
}

}  // namespace

Vector3 EnemyPerception::Eye() const {
  return self_.transform().position() + Vector3{0, self_.eyeHeight, 0};
}

Vector3 EnemyPerception::PlayerChest(const GameObject& player) {
  // Between the middle and the top of whatever shape the player has now (it shrinks in a crouch).
  if (const auto* shape = player.GetComponent<Collider>()) {
    const Bounds b = shape->WorldBounds();
    const Vector3 c = b.center();
    // A quarter of the height above the centre: a shape from 0 to 1.8 gives 0.9 + 0.45 = 1.35.
    return {c.x, c.y + (b.max.y - b.min.y) * 0.25f, c.z};
  }
  return player.transform().position() + Vector3{0, 1.3f, 0};
}

Vector3 EnemyPerception::PlayerHead(const GameObject& player) {
  if (const auto* shape = player.GetComponent<Collider>()) {
    const Bounds b = shape->WorldBounds();
    const Vector3 c = b.center();
    // For a shape under 0.3 tall the centre wins, so the point never drops into its lower half.
    return {c.x, std::max(c.y, b.max.y - kHeadBelowTop), c.z};
  }
  return player.transform().position() + Vector3{0, 1.65f, 0};
}

bool EnemyPerception::IsPlayerObject(const GameObject* g, const GameObject& player) const {
  return g && g->FindInParents([&player](const GameObject& o) {
    return &o == &player || o.CompareTag("Player");
  });
}

bool EnemyPerception::RaycastPastSelf(Vector3 origin, Vector3 direction, float maxDistance,
                                      int layerMask, RaycastHit& hit) const {
  const Vector3 dir = direction.normalized();
  const GameObject& self = self_.gameObject();
  float travelled = 0;
  for (int tries = 0; tries < kMaxSkips && travelled < maxDistance; ++tries) {
    if (!Physics::Raycast(origin, dir, hit, maxDistance - travelled, layerMask)) return false;
    const GameObject* struck = hit.gameObject();
    const bool own = struck && struck->IsSelfOrChildOf(&self);
    // Only a comrade the ray starts inside is skipped; one farther along still stops it.
    const bool standingIn = struck && struck->layer == KitLayers::kEnemy && hit.distance <= 0;
    if (!struck || (!own && !standingIn)) {
      // The last cast began at the moved origin, so the skipped length is added back to measure
      // from the caller's origin.
      hit.distance += travelled;
      return true;
    }
    // Moves past the far side of the part's box, so the next cast does not strike the same part: a
    // hit at 0.2 with the exit at 0.5 skips 0.51.
    const float skip =
        std::max(hit.distance, ExitDistance(hit.collider->WorldBounds(), origin, dir)) + 0.01f;
    origin += dir * skip;
    travelled += skip;
  }
  return false;
}

bool EnemyPerception::LineReaches(Vector3 from, Vector3 point, const GameObject& player) const {
  const Vector3 to = point - from;
  const float distance = to.magnitude();
  if (distance < 1e-4f) return true;
  RaycastHit hit;
  if (!RaycastPastSelf(from, to, distance + kPastTheTarget, EnemyGeometry::kSightMask, hit))
    return false;
  return IsPlayerObject(hit.gameObject(), player);
}

bool EnemyPerception::SeesPoint(Vector3 eye, Vector3 point, const GameObject& player) const {
  const Vector3 toPoint = point - eye;
  if (toPoint.magnitude() > self_.sightRange) return false;
  const Vector3 flat = EnemyGeometry::Flat(toPoint);
  // A point straight above or below has no heading, so only range and the ray decide.
  if (flat.sqrMagnitude() > 1e-6f) {
    const float facing = EnemyGeometry::YawOf(EnemyGeometry::Flat(self_.transform().forward()));
    const float off = std::abs(EnemyGeometry::DeltaAngle(facing, EnemyGeometry::YawOf(flat)));
    // The angle is the full width of view: 120 allows 60 to either side.
    if (off > self_.sightAngle * 0.5f) return false;
  }
  return LineReaches(eye, point, player);
}

bool EnemyPerception::CanSee(const GameObject& player) const {
  const Vector3 eye = Eye();
  return SeesPoint(eye, PlayerChest(player), player) || SeesPoint(eye, PlayerHead(player), player);
}

std::optional<Vector3> EnemyPerception::ReachablePartFrom(Vector3 from,
                                                          const GameObject& player) const {
  // The chest is preferred; unlike CanSee, neither range nor facing matters here.
  for (const Vector3 part : {PlayerChest(player), PlayerHead(player)})
    if (LineReaches(from, part, player)) return part;
  return std::nullopt;
}

bool EnemyPerception::InEarshot(Vector3 where) const {
  // Straight-line distance from the enemy's position, height included; walls do not muffle
  // anything.
  return Vector3::Distance(self_.transform().position(), where) <= self_.hearingRange;
}
