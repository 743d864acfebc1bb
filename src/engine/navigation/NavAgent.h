#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A walker of the crowd: it finds paths over the navigation mesh, steers round walls and other
// agents and keeps apart from them, and the crowd puts it (x, z and the mesh's height) into the
// transform after each navigation step. Enabling it joins the crowd where the transform stands,
// taken to the mesh; disabling or destroying it leaves the crowd.
//
// With followTransform the agent is an obstacle only (the player): it stands wherever the
// transform is at each step, with the speed it came there at, the crowd never moves it, and the
// walkers path and push round it instead of through it.
//
// The numbers are read at every step, so they may change at any time.
class NavAgent : public Component {
 public:
  float speed = 3.5f;            // metres per second at most
  float acceleration = 8;        // metres per second per second, up to speed and down to a stop
  float radius = 0.35f;          // how far other agents keep off its middle
  float height = 1.8f;           // agents more than half their heights apart in y pass each other
  float stoppingDistance = 0;    // brakes once the path left is this short
  bool updatePosition = true;    // false: the owner moves the transform, reading nextPosition()
  bool followTransform = false;  // an obstacle the crowd sees but never moves

  void OnEnable() override;
  void OnDisable() override;
  ~NavAgent() override;

  // Plans a path to the mesh point nearest `target`. False when no mesh point is near it or the
  // agent is not on the mesh (the old destination then stands). A destination a step or two from
  // the last one moves the end of the current path instead of planning anew, so a hunter can
  // chase a moving target every frame.
  bool SetDestination(Vector3 target);
  // Brakes and stands, keeping the path; Resume walks on.
  void Stop() { stopped_ = true; }
  void Resume() { stopped_ = false; }
  bool isStopped() const { return stopped_; }
  // Puts the agent at the mesh point nearest `position` at once, keeping its destination. False
  // when no mesh point is near.
  bool Warp(Vector3 position);

  bool isOnNavMesh() const;
  Vector3 velocity() const;         // the speed it moves with now
  Vector3 desiredVelocity() const;  // what it steers for: along the path, round its neighbours
  // The length of the path left, along the corners the crowd knows and straight on from the last
  // one; the straight distance while the path is being planned; 0 with no destination.
  float remainingDistance() const;
  bool hasPath() const;      // a path to walk (possibly to the nearest reachable point)
  bool pathPending() const;  // the path is being planned
  bool hasDestination() const { return hasDestination_; }
  Vector3 destination() const { return destination_; }  // on the mesh
  Vector3 nextPosition() const { return simulated_; }   // where the crowd has the agent

  // Navigation side.
  bool inCrowd() const { return slot_ >= 0; }
  void JoinCrowd();                   // at the last crowd position, or the transform's
  void ForgetCrowd() { slot_ = -1; }  // the crowd went away with the mesh
  void BeforeCrowdUpdate(float dt);
  void AfterCrowdUpdate();

 private:
  void LeaveCrowd();
  bool RequestPath();
  void PlaceOnTransform(float dt);

  int slot_ = -1;  // in the crowd, or -1
  bool registered_ = false;
  bool placed_ = false;  // simulated_ holds a crowd position to come back to
  bool stopped_ = false;
  bool hasDestination_ = false;
  bool warnedOffMesh_ = false;
  Vector3 destination_;
  Vector3 simulated_;
};
