#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EnemySpawner;
struct EnemySettings;
class WaypointGroup;
class PlayerBody;
struct RaycastHit;

// An enemy's mind: it walks its patrol or stands watch, notices the player it can see (or
// hear firing nearby), hunts them and shoots with an accuracy that falls with range.
class EnemyAI : public Component {
 public:
  enum class State { Patrol, Watch, Hunt, Attack, Dead };

  // Set by the level and by spawners.
  EnemySpawner* spawner = nullptr;  // the kit spawner it reports its death to
  bool huntPlayer = false;          // goes for the player at once
  bool spawned = false;
  WaypointGroup* waypointGroup = nullptr;
  int firstWaypoint = 0;
  bool walkOnPatrol = true;
  bool standWatch = false;
  GameObject* playerObj = nullptr;  // found by tag "Player" at start when unset

  // Tuning (from the kit's enemy settings).
  float sightRange = 40, sightAngle = 120, hearingRange = 25;
  float walkSpeed = 1.6f, runSpeed = 4, turnSpeed = 360;
  float attackRange = 25, fireInterval = 0.8f, damage = 6;
  float accuracyNear = 0.8f, accuracyFar = 0.15f;
  float watchSeconds = 4, waypointReach = 0.6f, eyeHeight = 1.6f;

  State state = State::Patrol;
  int currentWaypoint = 0;
  Vector3 lastKnownPlayerPosition = Vector3::zero();
  int shotsFired = 0, shotsHit = 0;

  void Start() override;
  void Update() override;

  // A spawner has just placed this enemy: start from the first waypoint, hunting if asked.
  void InitializeSpawned();
  // Walk or run to a point, then carry on with the current state.
  void GoToPosition(Vector3 position, bool run);
  // Whether the player is in view: in range, within the sight angle, nothing in between.
  bool CanSeePlayer() const;
  float HitChanceAt(float distance) const;
  void Die();  // the damage component's call when hit points run out
  void ApplySettings(const EnemySettings& settings);

 private:
  friend class EnemyDamage;  // a hit tells the enemy, and those in earshot, where it came from

  void MoveTowards(Vector3 target, float speed);
  void FacePoint(Vector3 target);
  void Shoot();

  void ResolvePlayer();
  bool PlayerAlive() const;
  Vector3 PlayerChest() const;
  bool IsPlayerObject(const GameObject* g) const;
  // A ray that passes through this enemy's own colliders.
  bool RaycastPastSelf(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                       RaycastHit& hit) const;
  void TurnTowardsYaw(float yaw, float degreesPerSecond);
  void KeepOnGround();
  bool Reached(Vector3 point) const;
  void EnterAttack();
  void EnterWatch(bool forGood);
  // Someone fired at this enemy from `from`: it goes to look, unless it is already fighting.
  void Alert(Vector3 from);

  PlayerBody* player_ = nullptr;
  Ref<GameObject> playerSeen_;  // the player object player_ belongs to, to notice a change
  GameObject* playerRaw_ = nullptr;
  double nextPlayerSearch_ = 0;
  Ref<EnemySpawner> spawnerSeen_;
  EnemySpawner* spawnerRaw_ = nullptr;
  bool goingToPosition_ = false;
  bool runningToPosition_ = false;
  bool deathReported_ = false;
  Vector3 goal_ = Vector3::zero();
  double watchUntil_ = 0;
  bool watchingForGood_ = false;  // a sentry at its post, not a search that ends
  double watchStarted_ = 0;
  float watchBaseYaw_ = 0;
  double nextShot_ = 0;
};
