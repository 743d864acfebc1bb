#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EnemyAI;
class NavAgent;

// Moves an enemy's body: turning, walking or running to a point, keeping its feet on the
// ground. Everything else in the enemy asks for a destination and reads whether it got there;
// only this class moves the body. With a navigation agent on a mesh the body walks the crowd's
// paths, round walls, comrades and the player; without one (no mesh under it) it walks a straight
// line that slides along walls.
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
  // The body is down: its agent leaves the crowd so nobody paths round a corpse.
  void Halt();

 private:
  void Walk();
  void KeepOnGround();
  // The agent of the crowd when there is a mesh under the body, else none.
  NavAgent* Agent();
  void Steer(NavAgent& agent);
  void FollowAgent(NavAgent& agent);

  EnemyAI& self_;
  Vector3 destination_ = Vector3::zero();
  bool moving_ = false;
  bool running_ = false;
  float reach_ = 0;
  Vector3 velocity_ = Vector3::zero();
  Ref<NavAgent> agent_;
  bool agentLooked_ = false;
  bool agentHeading_ = false;  // the agent has been sent to destination_
  bool placed_ = false;        // placedAt_ holds where the agent last put the body
  Vector3 placedAt_ = Vector3::zero();
};
