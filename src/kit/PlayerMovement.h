#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CapsuleCollider;
class KitInput;

// Walking, sprinting, crouching, jumping and falling for the player body, against the level's
// colliders: a capsule that stands on what is below it and is pushed out of what it walks into.
class PlayerMovement : public Component {
 public:
  float walkSpeed = 4, sprintSpeed = 7, crouchSpeed = 2, aimSpeedFactor = 0.6f;
  float jumpSpeed = 4.5f, gravity = 18;
  float height = 1.8f, crouchHeight = 1.1f, radius = 0.35f, stepHeight = 0.4f;

  // Facts the weapons and the inventory read.
  bool grounded = false;
  bool sprintActive = false;
  bool canRun = false;        // sprint held and moving forward, not aiming or crouched
  bool crouched = false;
  bool proneMove = false;     // moving while crouched
  bool movingForward = false;
  bool movingBackward = false;
  // The weapon is put away, e.g. while climbing: a later feature, so nothing sets it yet.
  bool hideWeapon = false;
  bool aiming = false;        // set by the aiming component
  Vector3 velocity = Vector3::zero();

  void Start() override;
  void Update() override;
  float CurrentHeight() const { return crouched ? crouchHeight : height; }

 private:
  // Moves the feet by `step` across the ground, in slices short enough not to pass through walls.
  void MoveAcross(Vector3& feet, Vector3 step);
  // Pushes the body out of the solid colliders it overlaps; drops speed into what it touched.
  void PushOut(Vector3& feet);
  bool RoomToStand(Vector3 feet) const;

  KitInput* input_ = nullptr;
  CapsuleCollider* capsule_ = nullptr;
};
