#include "kit/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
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
constexpr float kMovedAside = 0.5f;      // farther from where the agent put it: moved by a script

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
  if (!moving_ || (point - destination_).sqrMagnitude() > 1e-6f) agentHeading_ = false;
  destination_ = point;
  running_ = run;
  reach_ = reach;
  moving_ = true;
}

void EnemyMovement::Stop() {
  moving_ = false;
  agentHeading_ = false;
  if (NavAgent* agent = Agent()) agent->Stop();
}

void EnemyMovement::Halt() {
  Stop();
  if (NavAgent* agent = Agent()) agent->SetEnabled(false);
}

NavAgent* EnemyMovement::Agent() {
  if (!agentLooked_) {
    agentLooked_ = true;
    agent_ = self_.gameObject().GetComponent<NavAgent>();
  }
  NavAgent* agent = agent_.get();
  return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() ? agent : nullptr;
}

// The crowd walks the agent in the navigation step; the body takes its place over the ground and
// keeps its own feet on the floor (the mesh lies a little above it). A body moved by someone else
// since (placed by a script) takes the agent with it instead.
void EnemyMovement::FollowAgent(NavAgent& agent) {
  Vector3 feet = self_.transform().position();
  if (placed_ && EnemyGeometry::Flat(feet - placedAt_).sqrMagnitude() > kMovedAside * kMovedAside) agent.Warp(feet);
  const Vector3 next = agent.nextPosition();
  feet.x = next.x;
  feet.z = next.z;
  if (feet != self_.transform().position()) self_.transform().SetPosition(feet);
  placed_ = true;
  placedAt_ = feet;
}

// The crowd moves the body in the navigation step, before the mind runs; here the agent learns
// where to go next and how fast, and the body turns the way it walks.
void EnemyMovement::Steer(NavAgent& agent) {
  const float speed = running_ ? self_.runSpeed : self_.walkSpeed;
  if (!agentHeading_) agentHeading_ = agent.SetDestination(destination_);
  if (!agentHeading_) {
    agent.Stop();
    Walk();  // no way there on the mesh: straight at it, as a body without a mesh would
    return;
  }
  agent.Resume();
  const Vector3 way = EnemyGeometry::Flat(agent.desiredVelocity());
  if (way.sqrMagnitude() < 1e-4f) {
    agent.speed = speed;
    return;
  }
  const float yaw = EnemyGeometry::YawOf(way);
  TurnTowardsYaw(yaw, self_.turnSpeed);
  // A person turns round before walking off the other way, not moonwalks: a shuffle meanwhile.
  const bool facing = std::abs(EnemyGeometry::DeltaAngle(Heading(), yaw)) <= kWalkWhileTurning;
  agent.speed = facing ? speed : speed * 0.2f;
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
  NavAgent* agent = Agent();
  if (agent) FollowAgent(*agent);
  const Vector3 before = self_.transform().position();
  if (moving_ && !Arrived()) {
    if (agent)
      Steer(*agent);
    else
      Walk();
  } else if (agent) {
    agent->Stop();
    agentHeading_ = false;
  }
  KeepOnGround();
  const float dt = Time::deltaTime;
  if (agent) {
    velocity_ = agent->velocity();
  } else {
    velocity_ = dt > 0 ? (self_.transform().position() - before) / dt : Vector3::zero();
  }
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
