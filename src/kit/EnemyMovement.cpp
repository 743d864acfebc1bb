#include "kit/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyGeometry.h"

namespace {

constexpr float kStepHeight = 0.45f;     // a kerb or a stair is walked over
constexpr float kGroundProbe = 30.f;     // how far below the feet the ground is looked for
constexpr float kFallSpeed = 8.f;        // off a ledge, down at this speed
constexpr float kBodyRadius = 0.3f;      // kept between the body's centre and a wall
constexpr float kWalkWhileTurning = 75;  // degrees off the way at most, else it turns first

bool HitsWall(Vector3 feet, Vector3 move, RaycastHit& hit) {
  const float length = move.magnitude();
  if (length < 1e-6f) return false;
  const Vector3 dir = move / length;
  // Two heights: above a step (which is walked over) and at the chest (a low beam or a window).
  for (float h : {kStepHeight + 0.15f, 1.3f})
    if (Physics::Raycast(feet + Vector3{0, h, 0}, dir, hit, length + kBodyRadius,
                         EnemyGeometry::kWorldMask))
      return true;
  return false;
}

// The part of a step that does not go into a wall: slides along it, or stops in a corner.
Vector3 FreeMove(Vector3 feet, Vector3 move) {
  RaycastHit hit;
  if (!HitsWall(feet, move, hit)) return move;
  const Vector3 n = EnemyGeometry::Flat(hit.normal).normalized();
  if (n.sqrMagnitude() == 0) return Vector3::zero();
  const Vector3 slide = move - n * Vector3::Dot(move, n);
  if (slide.sqrMagnitude() < 1e-10f || HitsWall(feet, slide, hit)) return Vector3::zero();
  return slide;
}

}  // namespace

void EnemyMovement::SetDestination(Vector3 point, bool run, float reach) {
  destination_ = point;
  running_ = run;
  reach_ = reach;
  moving_ = true;
}

void EnemyMovement::Stop() {
  moving_ = false;
}

bool EnemyMovement::Arrived() const {
  return !moving_ || FlatDistanceTo(destination_) <= reach_;
}

float EnemyMovement::FlatDistanceTo(Vector3 point) const {
  return EnemyGeometry::Flat(point - self_.transform().position()).magnitude();
}

float EnemyMovement::Heading() const {
  return EnemyGeometry::YawOf(EnemyGeometry::Flat(self_.transform().forward()));
}

void EnemyMovement::TurnTowardsYaw(float yaw, float degreesPerSecond) {
  const float current = Heading();
  const float step = degreesPerSecond * Time::deltaTime;
  const float delta = std::clamp(EnemyGeometry::DeltaAngle(current, yaw), -step, step);
  self_.transform().SetRotation(Quaternion::Euler(0, current + delta, 0));
}

void EnemyMovement::FaceTowards(Vector3 point) {
  const Vector3 flat = EnemyGeometry::Flat(point - self_.transform().position());
  if (flat.sqrMagnitude() < 1e-8f) return;
  TurnTowardsYaw(EnemyGeometry::YawOf(flat), self_.turnSpeed);
}

void EnemyMovement::Tick() {
  const Vector3 before = self_.transform().position();
  if (moving_ && !Arrived()) Walk();
  KeepOnGround();
  const float dt = Time::deltaTime;
  velocity_ = dt > 0 ? (self_.transform().position() - before) / dt : Vector3::zero();
}

void EnemyMovement::Walk() {
  const Vector3 feet = self_.transform().position();
  const Vector3 flat = EnemyGeometry::Flat(destination_ - feet);
  const float distance = flat.magnitude();
  if (distance < 1e-4f) return;
  const Vector3 dir = flat / distance;
  TurnTowardsYaw(EnemyGeometry::YawOf(dir), self_.turnSpeed);
  // A person turns round before walking off the other way, not moonwalks.
  if (std::abs(EnemyGeometry::DeltaAngle(Heading(), EnemyGeometry::YawOf(dir))) > kWalkWhileTurning)
    return;
  const float speed = running_ ? self_.runSpeed : self_.walkSpeed;
  const Vector3 move = FreeMove(feet, dir * std::min(speed * Time::deltaTime, distance));
  self_.transform().SetPosition(feet + move);
}

void EnemyMovement::KeepOnGround() {
  Vector3 feet = self_.transform().position();
  RaycastHit hit;
  if (!Physics::Raycast(feet + Vector3{0, kStepHeight, 0}, {0, -1, 0}, hit,
                        kStepHeight + kGroundProbe, EnemyGeometry::kWorldMask))
    return;
  const float ground = hit.point.y;
  feet.y =
      ground >= feet.y - 0.05f ? ground : std::max(ground, feet.y - kFallSpeed * Time::deltaTime);
  self_.transform().SetPosition(feet);
}
