#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class KitInput;
class TouchLookPad;
class Weapon;
class PlayerBody;
class PlayerMovement;

// The first-person camera, on the camera object under the player body: look input turns the
// body left and right and the camera up and down. Its speed follows the look pad's smoothing.
class LookControl : public Component {
 public:
  GameObject* playerObj = nullptr;  // the body it turns
  TouchLookPad* lookPad = nullptr;  // sensitivity source; none means the middle of the range
  float degreesPerUnitLow = 0.05f, degreesPerUnitHigh = 0.4f;
  float pitchLimit = 80;
  float eyeHeight = 1.6f, crouchEyeHeight = 0.95f;
  float yaw = 0, pitch = 0;  // degrees
  bool rotating = false;     // look input arrived this frame
  Weapon* weapon = nullptr;  // the weapon in hand, as the inventory hands it over

  void Start() override;
  void Update() override;
  float DegreesPerUnit() const;
  // Turns the view to face along `forward` (set-up and tests).
  void LookAlong(Vector3 forward);

 private:
  // Writes yaw to the body and pitch to the camera.
  void Apply();

  KitInput* input_ = nullptr;
  PlayerMovement* movement_ = nullptr;
  Quaternion appliedBodyRotation_ = Quaternion::identity();  // what Apply last gave the body
};
