#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class Joint;
class Rigidbody;

// The rigid bodies and joints, run on Bullet: one btDiscreteDynamicsWorld, with the level's still
// geometry (Physics::StaticShapes) as static objects, every enabled non-kinematic body as a
// btRigidBody and every joint whose two bodies are both dynamic as a constraint. Physics owns
// one and makes a fresh one per ResetForProcessStart, so a second run in one process starts from
// the same empty solver as the first.
//
// The components stay the truth between steps: a step first takes what game code changed (a
// pose set is a teleport, a velocity set is handed on, a kinematic flag flipped takes the body
// out or brings it in), then steps, then writes poses and velocities back. Everything is visited
// in registration order, so the same frames give the same world.
class BodyWorld {
 public:
  BodyWorld();
  ~BodyWorld();
  BodyWorld(const BodyWorld&) = delete;
  BodyWorld& operator=(const BodyWorld&) = delete;

  // Steps by dt (scaled time) in equal sub-steps of at most 1/60 s; nothing moves at 0.
  // Answers whether any body moved.
  bool Step(const std::vector<Rigidbody*>& bodies, const std::vector<Joint*>& joints, float dt);
  // Lets go of a component that is leaving, before it goes (with a body, its joints too).
  void Forget(const Rigidbody* body);
  void Forget(const Joint* joint);
  // Bodies and joints in the dynamics now.
  std::size_t bodyCount() const;
  std::size_t jointCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
