#pragma once

#include <cstdint>
#include <vector>

#include "app/render/Models.h"
#include "app/render/Primitive.h"

class AimControl;
class PlayerMovement;
class Weapon;

// The first-person weapon: the model of the weapon in the player's hand, moved as the kit's
// animator and the weapon's state say (switching, sprinting, idle sway, recoil, reloading).
//
// It only reads the kit. Each frame it finds the weapon in hand again (the weapon holder under
// the main camera's body, its current weapon if that is out and has a model) and eases a few
// amounts towards what the kit says now: lowered (a switch under way: the old weapon's "Switch"
// or "SprintBack", the aiming's switch offset, the movement hiding the weapon; a weapon just
// taken up starts lowered and comes up), sprinting, reloading, aiming, a grenade's pull, and the
// recoil that each "Fire" trigger kicks in and that dies away. The pose is the sum of those
// moves over the resting pose, turned about the hand. Everything eases by real time, like the
// kit's aim zoom, so slow motion does not drag the hands.
class ViewModel {
 public:
  void Update(double realDt);
  // The weapon in camera space (x right, y up, z forward, metres); empty with nothing in hand.
  const std::vector<Primitive>& primitives() const { return primitives_; }
  // Where the model's origin is held and how it is turned, in camera space.
  Vector3 position() const { return position_; }
  Quaternion rotation() const { return rotation_; }
  // The muzzle in camera space: the front of the model on its bore.
  Vector3 muzzle() const { return position_ + rotation_ * muzzle_; }

 private:
  struct Held {
    const Weapon* weapon = nullptr;
    const PlayerMovement* movement = nullptr;
    const AimControl* aim = nullptr;
  };
  static Held FindHeld();
  void TakeUp(const Weapon& weapon);
  void ReadTriggers(const Weapon& weapon);
  void Ease(const Held& held, float dt);
  void Pose();
  void Flash(const Weapon& weapon);
  void AddFlash(float strength);

  std::vector<Primitive> primitives_;
  Vector3 position_ = Vector3::zero();
  Quaternion rotation_ = Quaternion::identity();

  // The weapon followed: compared only, never read through, so one gone meanwhile does no harm.
  const Weapon* weapon_ = nullptr;
  const std::vector<Primitive>* model_ = nullptr;
  ModelBounds bounds_{};
  Vector3 muzzle_ = Vector3::zero();
  std::uint64_t seenTriggers_ = 0;
  bool wasShooting_ = false;
  bool leaving_ = false;  // the weapon in hand was told to go down
  double leavingSince_ = 0;

  double time_ = 0;
  float lower_ = 0, sprint_ = 0, reload_ = 0, aim_ = 0, pull_ = 0, kick_ = 0;
  int flashFrames_ = 0;  // frames the muzzle's flash still shows
  float flashTwist_ = 0;  // the turn of its star about the bore, radians
  float bob_ = 0, bobPhase_ = 0;
};
