#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "kit/EnemyCombat.h"
#include "kit/EnemyCover.h"
#include "kit/EnemyMovement.h"
#include "kit/EnemyPerception.h"
#include "kit/KitHooks.h"

class EnemySpawner;
struct EnemySettings;
class WaypointGroup;
class PlayerBody;

// An enemy's mind: it walks its patrol or stands watch, notices the player it can see (or
// hears a fight nearby), hunts them and shoots; under fire it hides and peeks out to shoot
// back. The states and their order live here; seeing and hearing, moving the body, the gun,
// finding cover and telling others are the helpers' jobs.
class EnemyAI : public Component {
 public:
  // TakeCover: running to a cover spot or waiting in it. Peek: stepped out of it to fire a burst.
  enum class State { Patrol, Watch, Hunt, Attack, TakeCover, Peek, Dead };

  EnemyAI();
  ~EnemyAI() override;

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
  float attackRange = 25, fireInterval = 0.17f, damage = 5;
  float accuracyNear = 1.f, accuracyFar = 0.2f;
  // Shares of the hit chance left against a walking, a sprinting and a crouched player.
  float hitFactorWalking = 0.6f, hitFactorSprinting = 0.35f, hitFactorCrouched = 0.6f;
  float watchSeconds = 4, waypointReach = 0.6f, eyeHeight = 1.6f;
  // In cover: seconds before each peek, shots per peek, and how long without a sight of the
  // player before it gives the cover up and hunts.
  float coverHoldSeconds = 1.5f;
  int peekBurst = 5;
  float coverGiveUpSeconds = 10;

  State state = State::Patrol;
  int currentWaypoint = 0;
  Vector3 lastKnownPlayerPosition = Vector3::zero();
  int shotsFired = 0, shotsHit = 0;
  EnemyShot lastShot;  // the latest shot fired, for the renderer's tracer and flash

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // A spawner has just placed this enemy: start from the first waypoint, hunting if asked.
  void InitializeSpawned();
  // Walk or run to a point, then carry on with the current state.
  void GoToPosition(Vector3 position, bool run);
  // Whether the player is in view: in range, within the sight angle, their head or chest in a
  // clear line.
  bool CanSeePlayer() const;
  // The chance a shot at this distance hits the player as they move and stand now.
  float HitChanceAt(float distance) const;
  float HitChanceAt(float distance, TargetMotion motion, bool crouched) const;
  void Die();  // the damage component's call when hit points run out
  void ApplySettings(const EnemySettings& settings);

  // Where its head is now: what a near miss passes.
  Vector3 HeadPosition() const;
  const EnemyPerception& perception() const { return perception_; }
  const EnemyMovement& movement() const { return movement_; }
  const EnemyCover& cover() const { return cover_; }

 private:
  friend class EnemyAlerts;  // tells the enemy where a fight it heard came from

  void ResolvePlayer();
  bool PlayerAlive() const;
  void EnterAttack();
  void EnterWatch(bool forGood);
  // A fight was heard or felt from `from`: it takes cover when there is some, else goes to look,
  // unless it is already fighting from cover.
  void Alert(Vector3 from);
  void SeekCover();
  EnemyCover::Threat ThreatNow() const;
  bool FightingFromCover() const { return state == State::TakeCover || state == State::Peek; }

  void UpdatePatrol();
  void UpdateWatch();
  void UpdateHunt(bool sees, bool alive);
  void UpdateAttack(bool sees);
  void UpdateTakeCover(bool sees, bool alive);
  void UpdatePeek(bool sees, bool alive);
  // Turned to the player and the gun due: fires; true when a shot went off.
  bool FireWhenAimed();

  EnemyPerception perception_;
  EnemyMovement movement_;
  EnemyCombat combat_;
  EnemyCover cover_;

  PlayerBody* player_ = nullptr;
  Ref<GameObject> playerSeen_;  // the player object player_ belongs to, to notice a change
  GameObject* playerRaw_ = nullptr;
  double nextPlayerSearch_ = 0;
  Ref<EnemySpawner> spawnerSeen_;
  EnemySpawner* spawnerRaw_ = nullptr;
  bool goingToPosition_ = false;
  bool deathReported_ = false;
  double watchUntil_ = 0;
  bool watchingForGood_ = false;  // a sentry at its post, not a search that ends
  double watchStarted_ = 0;
  float watchBaseYaw_ = 0;
  double nextShot_ = 0;

  // The fight from cover.
  Vector3 threat_ = Vector3::zero();  // where the last alert came from
  bool coverWanted_ = false;
  double nextCoverSearch_ = 0;
  Vector3 coverSpot_ = Vector3::zero();
  Vector3 peekSpot_ = Vector3::zero();
  double lastSeen_ = 0;      // the player seen, or the fight heard, last
  double peekAt_ = -1;       // below 0 until it has reached its cover
  double peekStarted_ = 0;   // left the cover for the peek spot
  double peekWaitFrom_ = 0;  // at the peek spot since, or since the last shot from it
  int burstLeft_ = 0;
};
