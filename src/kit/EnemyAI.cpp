#include "kit/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/EnemySpawner.h"
#include "kit/KitLayers.h"
#include "kit/KitRandom.h"
#include "kit/KitSettings.h"
#include "kit/PlayerBody.h"
#include "kit/WaypointGroup.h"

namespace {

// An enemy sees and shoots past its comrades: several spawned at one spot would otherwise stand
// inside each other's heads and be blind.
constexpr int kSightMask = KitLayers::kEnemyShots & ~KitLayers::Bit(KitLayers::kEnemy);
// What an enemy walks on and bumps into: the level itself, not bodies.
constexpr int kWorldMask = kSightMask & ~KitLayers::Bit(KitLayers::kPlayer);

constexpr float kStepHeight = 0.45f;     // a kerb or a stair is walked over
constexpr float kGroundProbe = 30.f;     // how far below the feet the ground is looked for
constexpr float kFallSpeed = 8.f;        // off a ledge, down at this speed
constexpr float kBodyRadius = 0.3f;      // kept between the body's centre and a wall
constexpr float kPersonalSpace = 1.2f;   // a hunter stops this far from the player's feet
constexpr float kWalkWhileTurning = 75;  // degrees off the way at most, else it turns first
constexpr float kAimTolerance = 12;      // degrees off the player at most for a shot
constexpr float kLookAroundAngle = 45;   // half the sweep of a watching enemy
constexpr float kLookAroundPeriod = 6;   // seconds for one sweep there and back

float YawOf(Vector3 direction) {
  return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// Where a ray leaves the box, measured from its origin (0 when it never was inside).
float ExitDistance(const Bounds& b, Vector3 o, Vector3 d) {
  float tmax = 1e30f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(ds[i]) < 1e-9f) continue;
    const float t1 = (lo[i] - os[i]) / ds[i], t2 = (hi[i] - os[i]) / ds[i];
    tmax = std::min(tmax, std::max(t1, t2));
  }
  return std::max(0.f, tmax);
}

bool HitsWall(Vector3 feet, Vector3 move, RaycastHit& hit) {
  const float length = move.magnitude();
  if (length < 1e-6f) return false;
  const Vector3 dir = move / length;
  // Two heights: above a step (which is walked over) and at the chest (a low beam or a window).
  for (float h : {kStepHeight + 0.15f, 1.3f})
    if (Physics::Raycast(feet + Vector3{0, h, 0}, dir, hit, length + kBodyRadius, kWorldMask))
      return true;
  return false;
}

// The part of a step that does not go into a wall: slides along it, or stops in a corner.
Vector3 FreeMove(Vector3 feet, Vector3 move) {
  RaycastHit hit;
  if (!HitsWall(feet, move, hit)) return move;
  const Vector3 n = Flat(hit.normal).normalized();
  if (n.sqrMagnitude() == 0) return Vector3::zero();
  const Vector3 slide = move - n * Vector3::Dot(move, n);
  if (slide.sqrMagnitude() < 1e-10f || HitsWall(feet, slide, hit)) return Vector3::zero();
  return slide;
}

}  // namespace

void EnemyAI::ApplySettings(const EnemySettings& s) {
  sightRange = s.sightRange;
  sightAngle = s.sightAngle;
  hearingRange = s.hearingRange;
  walkSpeed = s.walkSpeed;
  runSpeed = s.runSpeed;
  turnSpeed = s.turnSpeed;
  attackRange = s.attackRange;
  fireInterval = s.fireInterval;
  damage = s.damage;
  accuracyNear = s.accuracyNear;
  accuracyFar = s.accuracyFar;
  watchSeconds = s.watchSeconds;
  waypointReach = s.waypointReach;
  eyeHeight = s.eyeHeight;
}

void EnemyAI::Start() {
  ResolvePlayer();
  if (spawner) {
    spawnerRaw_ = spawner;
    spawnerSeen_ = spawner;
  }
  if (state == State::Dead) return;
  if (standWatch) EnterWatch(true);
  if (huntPlayer) {
    state = State::Hunt;
    if (PlayerAlive()) lastKnownPlayerPosition = playerObj->transform().position();
  }
}

void EnemyAI::InitializeSpawned() {
  currentWaypoint = firstWaypoint;
  spawned = true;
  spawnerRaw_ = spawner;
  spawnerSeen_ = spawner;
  if (state == State::Dead) return;
  ResolvePlayer();
  state = huntPlayer ? State::Hunt : State::Patrol;
  if (huntPlayer && PlayerAlive()) lastKnownPlayerPosition = playerObj->transform().position();
}

void EnemyAI::GoToPosition(Vector3 position, bool run) {
  if (state == State::Dead) return;
  goal_ = position;
  goingToPosition_ = true;
  runningToPosition_ = run;
}

void EnemyAI::ResolvePlayer() {
  if (playerObj && playerSeen_.get() == playerObj) return;
  // The player we knew was destroyed: the pointer left behind must not be followed.
  if (playerObj && playerObj == playerRaw_ && !playerSeen_) playerObj = nullptr;
  // Looked for by tag at most once a second: a scene without a player must not cost every frame.
  if (!playerObj && Time::time + kTimeEpsilon >= nextPlayerSearch_) {
    nextPlayerSearch_ = Time::time + 1.0;
    if (Engine* e = Engine::CurrentOrNull()) playerObj = e->FindWithTag("Player");
  }
  playerSeen_ = playerObj;
  playerRaw_ = playerObj;
  player_ = playerObj ? playerObj->GetComponent<PlayerBody>() : nullptr;
}

bool EnemyAI::PlayerAlive() const {
  if (!playerObj || !playerObj->activeInHierarchy()) return false;
  return !player_ || !player_->dead;
}

Vector3 EnemyAI::PlayerChest() const {
  // Between the middle and the top of whatever shape the player has now (it shrinks in a crouch).
  if (const auto* shape = playerObj->GetComponent<Collider>()) {
    const Bounds b = shape->WorldBounds();
    const Vector3 c = b.center();
    return {c.x, c.y + (b.max.y - b.min.y) * 0.25f, c.z};
  }
  return playerObj->transform().position() + Vector3{0, 1.3f, 0};
}

bool EnemyAI::IsPlayerObject(const GameObject* g) const {
  return g && g->FindInParents([this](const GameObject& o) { return &o == playerObj || o.CompareTag("Player"); });
}

bool EnemyAI::RaycastPastSelf(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              RaycastHit& hit) const {
  const Vector3 dir = direction.normalized();
  float travelled = 0;
  for (int tries = 0; tries < 8 && travelled < maxDistance; ++tries) {
    if (!Physics::Raycast(origin, dir, hit, maxDistance - travelled, layerMask)) return false;
    const GameObject* struck = hit.gameObject();
    if (!struck || !struck->IsSelfOrChildOf(&gameObject())) {
      hit.distance += travelled;
      return true;
    }
    const float skip =
        std::max(hit.distance, ExitDistance(hit.collider->WorldBounds(), origin, dir)) + 0.01f;
    origin += dir * skip;
    travelled += skip;
  }
  return false;
}

bool EnemyAI::CanSeePlayer() const {
  if (state == State::Dead || !PlayerAlive()) return false;
  const Vector3 eye = transform().position() + Vector3{0, eyeHeight, 0};
  const Vector3 chest = PlayerChest();
  const Vector3 toPlayer = chest - eye;
  const float distance = toPlayer.magnitude();
  if (distance > sightRange) return false;
  const Vector3 flat = Flat(toPlayer);
  if (flat.sqrMagnitude() > 1e-6f) {
    const float off = std::abs(DeltaAngle(YawOf(Flat(transform().forward())), YawOf(flat)));
    if (off > sightAngle * 0.5f) return false;
  }
  if (distance < 1e-4f) return true;
  RaycastHit hit;
  if (!RaycastPastSelf(eye, toPlayer, distance + 0.5f, kSightMask, hit)) return false;
  return IsPlayerObject(hit.gameObject());
}

float EnemyAI::HitChanceAt(float distance) const {
  const float t = sightRange > 0 ? distance / sightRange : 1.f;
  return Mathf::Lerp(accuracyNear, accuracyFar, t);
}

void EnemyAI::Die() {
  state = State::Dead;
  goingToPosition_ = false;
  if (deathReported_) return;
  deathReported_ = true;
  // A spawner destroyed since it released this enemy has nobody left to tell.
  const bool spawnerGone = spawner && spawner == spawnerRaw_ && !spawnerSeen_;
  if (spawner && !spawnerGone) spawner->UnregisterSpawnedNPC(this);
}

void EnemyAI::Alert(Vector3 from) {
  if (state == State::Dead) return;
  lastKnownPlayerPosition = from;
  goingToPosition_ = false;
  if (state != State::Attack) state = State::Hunt;
}

void EnemyAI::TurnTowardsYaw(float yaw, float degreesPerSecond) {
  const float current = YawOf(Flat(transform().forward()));
  const float step = degreesPerSecond * Time::deltaTime;
  const float delta = std::clamp(DeltaAngle(current, yaw), -step, step);
  transform().SetRotation(Quaternion::Euler(0, current + delta, 0));
}

void EnemyAI::FacePoint(Vector3 target) {
  const Vector3 flat = Flat(target - transform().position());
  if (flat.sqrMagnitude() < 1e-8f) return;
  TurnTowardsYaw(YawOf(flat), turnSpeed);
}

void EnemyAI::MoveTowards(Vector3 target, float speed) {
  const Vector3 feet = transform().position();
  const Vector3 flat = Flat(target - feet);
  const float distance = flat.magnitude();
  if (distance < 1e-4f) return;
  const Vector3 dir = flat / distance;
  TurnTowardsYaw(YawOf(dir), turnSpeed);
  // A person turns round before walking off the other way, not moonwalks.
  if (std::abs(DeltaAngle(YawOf(Flat(transform().forward())), YawOf(dir))) > kWalkWhileTurning)
    return;
  const Vector3 move = FreeMove(feet, dir * std::min(speed * Time::deltaTime, distance));
  transform().SetPosition(feet + move);
}

void EnemyAI::KeepOnGround() {
  Vector3 feet = transform().position();
  RaycastHit hit;
  if (!Physics::Raycast(feet + Vector3{0, kStepHeight, 0}, {0, -1, 0}, hit,
                        kStepHeight + kGroundProbe, kWorldMask))
    return;
  const float ground = hit.point.y;
  feet.y =
      ground >= feet.y - 0.05f ? ground : std::max(ground, feet.y - kFallSpeed * Time::deltaTime);
  transform().SetPosition(feet);
}

bool EnemyAI::Reached(Vector3 point) const {
  return Flat(point - transform().position()).magnitude() <= waypointReach;
}

void EnemyAI::EnterAttack() {
  if (state == State::Attack) return;
  state = State::Attack;
  // A moment to bring the gun up before the first shot.
  nextShot_ = std::max(nextShot_, Time::time + fireInterval * 0.5);
}

void EnemyAI::EnterWatch(bool forGood) {
  state = State::Watch;
  watchStarted_ = Time::time;
  watchingForGood_ = forGood;
  watchUntil_ = Time::time + watchSeconds;
  watchBaseYaw_ = YawOf(Flat(transform().forward()));
}

void EnemyAI::Shoot() {
  ++shotsFired;
  const Vector3 eye = transform().position() + Vector3{0, eyeHeight, 0};
  const float distance = Vector3::Distance(eye, PlayerChest());
  if (KitRandom().value() >= HitChanceAt(distance)) return;
  ++shotsHit;
  if (player_) player_->ApplyDamage(damage, eye);
}

void EnemyAI::Update() {
  if (state == State::Dead) return;
  ResolvePlayer();
  if (Time::deltaTime <= 0) return;  // a frozen game: nobody moves, nobody shoots

  const bool sees = CanSeePlayer();
  const bool alive = PlayerAlive();
  if (sees || (huntPlayer && alive)) lastKnownPlayerPosition = playerObj->transform().position();
  if (sees) {
    goingToPosition_ = false;
    const float distance =
        Vector3::Distance(transform().position(), playerObj->transform().position());
    if (distance <= attackRange)
      EnterAttack();
    else
      state = State::Hunt;
  }

  if (goingToPosition_) {
    if (Reached(goal_)) {
      goingToPosition_ = false;
    } else {
      MoveTowards(goal_, runningToPosition_ ? runSpeed : walkSpeed);
      KeepOnGround();
      return;
    }
  }

  switch (state) {
    case State::Patrol: {
      const std::size_t count = waypointGroup ? waypointGroup->Count() : 0;
      if (count == 0 || !walkOnPatrol) break;
      if (currentWaypoint < 0) currentWaypoint = 0;
      if (Reached(waypointGroup->Point(static_cast<std::size_t>(currentWaypoint))))
        currentWaypoint = static_cast<int>((static_cast<std::size_t>(currentWaypoint) + 1) % count);
      MoveTowards(waypointGroup->Point(static_cast<std::size_t>(currentWaypoint)), walkSpeed);
      break;
    }
    case State::Watch: {
      if (!watchingForGood_ && Time::time + kTimeEpsilon >= watchUntil_) {
        // A sentry goes back to its post; everyone else back to their rounds.
        if (standWatch)
          EnterWatch(true);
        else
          state = State::Patrol;
        break;
      }
      const double phase = (Time::time - watchStarted_) / kLookAroundPeriod * 2 * Mathf::PI;
      TurnTowardsYaw(watchBaseYaw_ + kLookAroundAngle * static_cast<float>(std::sin(phase)),
                     turnSpeed * 0.25f);
      break;
    }
    case State::Hunt: {
      if (huntPlayer && !alive) {
        state = State::Patrol;
        break;
      }
      // The player's own spot is reached a step short of it: nobody walks into a body,
      // standing or fallen.
      const bool playersSpot =
          playerObj &&
          Flat(lastKnownPlayerPosition - playerObj->transform().position()).magnitude() <
              kPersonalSpace;
      const float reach = playersSpot ? std::max(kPersonalSpace, waypointReach) : waypointReach;
      if (Flat(lastKnownPlayerPosition - transform().position()).magnitude() <= reach) {
        if (huntPlayer || sees)
          FacePoint(playerObj->transform().position());
        else
          EnterWatch(false);
        break;
      }
      MoveTowards(lastKnownPlayerPosition, runSpeed);
      break;
    }
    case State::Attack: {
      if (!sees) {
        state = State::Hunt;
        MoveTowards(lastKnownPlayerPosition, runSpeed);
        break;
      }
      const Vector3 target = playerObj->transform().position();
      FacePoint(target);
      const float off = std::abs(DeltaAngle(YawOf(Flat(transform().forward())),
                                            YawOf(Flat(target - transform().position()))));
      if (off <= kAimTolerance && Time::time + kTimeEpsilon >= nextShot_) {
        Shoot();
        nextShot_ = Time::time + fireInterval;
      }
      break;
    }
    case State::Dead:
      return;
  }
  KeepOnGround();
}
