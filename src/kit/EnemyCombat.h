#pragma once

#include <optional>

#include "engine/core/Math.h"

class EnemyAI;
class GameObject;
class PlayerBody;
class PlayerMovement;

// How the player is moving, as an enemy's aim feels it.
enum class TargetMotion { Still, Walking, Sprinting };

// An enemy's gun: where it aims, how likely a shot is to hit, the shot itself and what it shows
// and sounds like. A shot is only fired when its line reaches the player before any comrade:
// the enemy holds fire rather than hit a friend.
class EnemyCombat {
 public:
  explicit EnemyCombat(EnemyAI& self) : self_(self) {}

  // Walking is moving faster than a shuffle on the ground; a sprint is the movement's own flag.
  static TargetMotion MotionOf(const PlayerMovement* movement);
  // The chance one shot hits: falling with distance, lower against a moving or crouched player.
  float HitChance(float distance, TargetMotion motion, bool crouched) const;
  float HitChanceAgainst(const GameObject& player, float distance) const;

  // Where shots leave the gun: the muzzle flash's place, or in front of the chest without one.
  Vector3 Muzzle() const;
  // The part of the player a shot from the muzzle would reach with nothing in between.
  std::optional<Vector3> AimPoint(const GameObject& player) const;
  // One shot at the player: counted, reported, flashed and heard. Nothing happens (and false is
  // returned) when the line of fire is not clear.
  bool Shoot(const GameObject& player, PlayerBody* body);

  // Once a frame: the flash goes out after its moment.
  void Update();
  void PutOutFlash();

 private:
  Vector3 MissDirection(Vector3 origin, Vector3 aim) const;
  void ShowAndSound();

  EnemyAI& self_;
  bool flashOn_ = false;
  double flashOffAt_ = 0;
};
