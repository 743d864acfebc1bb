#include "kit/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/EnemyAlerts.h"
#include "kit/EnemyGeometry.h"
#include "kit/EnemySpawner.h"
#include "kit/KitSettings.h"
#include "kit/PlayerBody.h"
#include "kit/WaypointGroup.h"

namespace {

constexpr float kPersonalSpace = 1.2f;  // a hunter stops this far from the player's feet
constexpr float kAimTolerance = 12;     // degrees off the player at most for a shot
constexpr float kLookAroundAngle = 45;  // half the sweep of a watching enemy
constexpr float kLookAroundPeriod = 6;  // seconds for one sweep there and back

}  // namespace

EnemyAI::EnemyAI() : perception_(*this), movement_(*this), combat_(*this), cover_(*this) {}

EnemyAI::~EnemyAI() {
  EnemyAlerts::Unregister(this);
}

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
  hitFactorWalking = s.hitFactorWalking;
  hitFactorSprinting = s.hitFactorSprinting;
  hitFactorCrouched = s.hitFactorCrouched;
  watchSeconds = s.watchSeconds;
  waypointReach = s.waypointReach;
  eyeHeight = s.eyeHeight;
  coverHoldSeconds = s.coverHoldSeconds;
  peekBurst = s.peekBurst;
  coverGiveUpSeconds = s.coverGiveUpSeconds;
}

void EnemyAI::OnEnable() {
  EnemyAlerts::Register(this);
}
void EnemyAI::OnDisable() {
  EnemyAlerts::Unregister(this);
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
  movement_.SetDestination(position, run, waypointReach);
  goingToPosition_ = true;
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

bool EnemyAI::CanSeePlayer() const {
  if (state == State::Dead || !PlayerAlive()) return false;
  return perception_.CanSee(*playerObj);
}

float EnemyAI::HitChanceAt(float distance) const {
  if (playerObj) return combat_.HitChanceAgainst(*playerObj, distance);
  return combat_.HitChance(distance, TargetMotion::Still, false);
}

float EnemyAI::HitChanceAt(float distance, TargetMotion motion, bool crouched) const {
  return combat_.HitChance(distance, motion, crouched);
}

Vector3 EnemyAI::HeadPosition() const {
  if (const GameObject* head = gameObject().FindChild("Head")) return head->transform().position();
  return perception_.Eye();
}

void EnemyAI::Die() {
  state = State::Dead;
  goingToPosition_ = false;
  movement_.Halt();
  combat_.PutOutFlash();
  if (deathReported_) return;
  deathReported_ = true;
  // A spawner destroyed since it released this enemy has nobody left to tell.
  const bool spawnerGone = spawner && spawner == spawnerRaw_ && !spawnerSeen_;
  if (spawner && !spawnerGone) spawner->UnregisterSpawnedNPC(this);
}

void EnemyAI::Alert(Vector3 from) {
  if (state == State::Dead) return;
  lastKnownPlayerPosition = from;
  threat_ = from;
  goingToPosition_ = false;
  lastSeen_ = std::max(lastSeen_, Time::time);
  if (FightingFromCover()) return;
  coverWanted_ = true;
  if (state != State::Attack) state = State::Hunt;  // until a cover spot is found, if any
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
  watchBaseYaw_ = movement_.Heading();
}

bool EnemyAI::FireWhenAimed() {
  const Vector3 target = playerObj->transform().position();
  movement_.FaceTowards(target);
  const float off = std::abs(EnemyGeometry::DeltaAngle(
      movement_.Heading(),
      EnemyGeometry::YawOf(EnemyGeometry::Flat(target - transform().position()))));
  if (off > kAimTolerance || Time::time + kTimeEpsilon < nextShot_) return false;
  // A comrade in the line of fire: the enemy holds its fire and tries again next frame.
  if (!combat_.Shoot(*playerObj, player_)) return false;
  // Steady fire counts from when the shot was due, not from the frame that fired it, so the
  // rate of fire does not sink with the frame rate.
  const bool steady = Time::time - nextShot_ <= Time::deltaTime + kTimeEpsilon;
  nextShot_ = (steady ? nextShot_ : Time::time) + fireInterval;
  return true;
}

void EnemyAI::Update() {
  if (state == State::Dead) return;
  ResolvePlayer();
  combat_.Update();
  if (Time::deltaTime <= 0) return;  // a frozen game: nobody moves, nobody shoots

  const bool sees = CanSeePlayer();
  const bool alive = PlayerAlive();
  if (sees) lastSeen_ = Time::time;
  if (sees || (huntPlayer && alive)) lastKnownPlayerPosition = playerObj->transform().position();
  if (coverWanted_) SeekCover();
  if (sees && !FightingFromCover()) {
    goingToPosition_ = false;
    const float distance =
        Vector3::Distance(transform().position(), playerObj->transform().position());
    if (distance <= attackRange)
      EnterAttack();
    else
      state = State::Hunt;
  }

  if (goingToPosition_) {
    if (movement_.Arrived()) {
      goingToPosition_ = false;
    } else {
      movement_.Tick();
      return;
    }
  }

  switch (state) {
    case State::Patrol:
      UpdatePatrol();
      break;
    case State::Watch:
      UpdateWatch();
      break;
    case State::Hunt:
      UpdateHunt(sees, alive);
      break;
    case State::Attack:
      UpdateAttack(sees);
      break;
    case State::TakeCover:
      UpdateTakeCover(sees, alive);
      break;
    case State::Peek:
      UpdatePeek(sees, alive);
      break;
    case State::Dead:
      return;
  }
  movement_.Tick();
}

void EnemyAI::UpdatePatrol() {
  const std::size_t count = waypointGroup ? waypointGroup->Count() : 0;
  if (count == 0 || !walkOnPatrol) {
    movement_.Stop();
    return;
  }
  if (currentWaypoint < 0) currentWaypoint = 0;
  const auto point = [&] {
    return waypointGroup->Point(static_cast<std::size_t>(currentWaypoint));
  };
  if (movement_.FlatDistanceTo(point()) <= waypointReach)
    currentWaypoint = static_cast<int>((static_cast<std::size_t>(currentWaypoint) + 1) % count);
  movement_.SetDestination(point(), false, waypointReach);
}

void EnemyAI::UpdateWatch() {
  movement_.Stop();
  if (!watchingForGood_ && Time::time + kTimeEpsilon >= watchUntil_) {
    // A sentry goes back to its post; everyone else back to their rounds.
    if (standWatch)
      EnterWatch(true);
    else
      state = State::Patrol;
    return;
  }
  const double phase = (Time::time - watchStarted_) / kLookAroundPeriod * 2 * Mathf::PI;
  movement_.TurnTowardsYaw(watchBaseYaw_ + kLookAroundAngle * static_cast<float>(std::sin(phase)),
                           turnSpeed * 0.25f);
}

void EnemyAI::UpdateHunt(bool sees, bool alive) {
  if (huntPlayer && !alive) {
    movement_.Stop();
    state = State::Patrol;
    return;
  }
  // The player's own spot is reached a step short of it: nobody walks into a body, standing
  // or fallen.
  const bool playersSpot =
      playerObj &&
      EnemyGeometry::Flat(lastKnownPlayerPosition - playerObj->transform().position()).magnitude() <
          kPersonalSpace;
  const float reach = playersSpot ? std::max(kPersonalSpace, waypointReach) : waypointReach;
  if (movement_.FlatDistanceTo(lastKnownPlayerPosition) <= reach) {
    movement_.Stop();
    if (huntPlayer || sees)
      movement_.FaceTowards(playerObj->transform().position());
    else
      EnterWatch(false);
    return;
  }
  movement_.SetDestination(lastKnownPlayerPosition, true, reach);
}

void EnemyAI::UpdateAttack(bool sees) {
  if (!sees) {
    state = State::Hunt;
    movement_.SetDestination(lastKnownPlayerPosition, true, waypointReach);
    return;
  }
  movement_.Stop();
  FireWhenAimed();
}
