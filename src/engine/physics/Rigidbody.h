#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A body the world moves: gravity, velocity, spin, and a stop on whatever solid collider is
// beneath it. Kinematic bodies are moved by their owner and only take part in triggers.
class Rigidbody : public Component {
 public:
  Vector3 velocity = Vector3::zero();
  Vector3 angularVelocity = Vector3::zero();  // degrees per second about world axes
  float mass = 1.f;
  float drag = 0.f;
  bool useGravity = true;
  bool isKinematic = false;
  float restRadius = 0.1f;   // how far above its position the body's underside sits
  float bounciness = 0.3f;   // share of the falling speed kept on landing
  bool grounded = false;
  int sidewaysStopLayers = ~0;  // layers that stop it in flight: bit `layer`, as query masks

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody() override;

  void AddForce(Vector3 impulse) { velocity += impulse / (mass > 0 ? mass : 1.f); }
  void AddTorque(Vector3 degreesPerSecond) { angularVelocity += degreesPerSecond / (mass > 0 ? mass : 1.f); }
};
