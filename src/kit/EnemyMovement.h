#pragma once

#include "engine/core/Math.h"

class EnemyAI;

// Moves an enemy's body: turning, walking or running to a point, keeping its feet on the
// ground. Everything else in the enemy asks for a destination and reads whether it got there;
// only this class sets the body's position, so the way it gets there (today a straight line
// that slides along walls) can change without the mind noticing.
class EnemyMovement {
 public:
  explicit EnemyMovement(EnemyAI& self) : self_(self) {}

  // Heads for `point` at walking or running speed until within `reach` of it on the ground.
  void SetDestination(Vector3 point, bool run, float reach);
  void Stop();
  bool HasDestination() const { return moving_; }
  Vector3 Destination() const { return destination_; }
  // Within reach of the destination (a body with none has arrived where it stands).
  bool Arrived() const;
  // How far it is, on the ground, from the body to `point`.
  float FlatDistanceTo(Vector3 point) const;
  // The body's speed over the last frame, in metres per second.
  Vector3 Velocity() const { return velocity_; }

  // One frame's turn towards `point`, at the enemy's turning speed; for a body standing still.
  void FaceTowards(Vector3 point);
  // One frame's turn towards the heading `yaw` (degrees about the vertical) at the given rate.
  void TurnTowardsYaw(float yaw, float degreesPerSecond);
  float Heading() const;

  // Once a frame, after the mind has chosen: walks towards the destination and settles the feet.
  void Tick();

 private:
  void Walk();
  void KeepOnGround();

  EnemyAI& self_;
  Vector3 destination_ = Vector3::zero();
  bool moving_ = false;
  bool running_ = false;
  float reach_ = 0;
  Vector3 velocity_ = Vector3::zero();
};
