#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A body the body world (Bullet) moves: gravity, velocity, spin, contacts with the level and with
// other bodies. Its shape is made of the solid colliders on its object and on the children that
// have no body of their own, taken when it enters the world. The world writes the pose and reads
// the velocities back into the fields each step; a field changed by game code between steps is
// handed to the world at the next one (a set pose is a teleport).
//
// Kinematic bodies are moved by their owner, stay out of the dynamics and only take part in
// triggers. `isKinematic` may be flipped at any time; the step notices.
class Rigidbody : public Component {
 public:
  Vector3 velocity = Vector3::zero();
  Vector3 angularVelocity = Vector3::zero();  // degrees per second about world axes
  float mass = 1.f;
  float drag = 0.f;          // share of the speed lost per second, 0 to 1
  float angularDrag = 0.05f;  // the same for the spin
  bool useGravity = true;
  bool isKinematic = false;
  float bounciness = 0.3f;      // restitution: share of the speed kept off a bounce
  float friction = 0.6f;        // sliding
  float rollingFriction = 0.f;  // slows a rolling round body; 0 rolls on forever
  // Bodies that share a non-zero group never touch each other (the parts of one ragdoll).
  int collisionGroup = 0;
  // Read back each step.
  bool grounded = false;  // something below holds it up
  bool sleeping = false;  // the world has let it rest

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

  // An impulse: the velocity changes by impulse / mass.
  void AddForce(Vector3 impulse) { velocity += impulse / (mass > 0 ? mass : 1.f); }
  // The same for the spin, in degrees per second times mass.
  void AddTorque(Vector3 degreesPerSecond) { angularVelocity += degreesPerSecond / (mass > 0 ? mass : 1.f); }
};
