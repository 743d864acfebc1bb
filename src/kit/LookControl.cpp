#include "kit/LookControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/KitInput.h"
#include "kit/PlayerMovement.h"
#include "kit/TouchLookPad.h"

namespace {

// How fast the eye drops into a crouch and rises out of it, metres per second of game time: the
// whole way in about a sixth of a second, quick but not a jump cut.
constexpr float kEyeSpeed = 4.f;
// A body turned by more than this since the look last turned it was turned by someone else.
constexpr float kForeignTurnDegrees = 0.5f;

float Wrap360(float degrees) {
  degrees = std::fmod(degrees, 360.f);
  return degrees < 0 ? degrees + 360.f : degrees;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

void LookControl::Start() {
  if (!playerObj) playerObj = gameObject().parent();
  if (playerObj) {
    input_ = playerObj->GetComponent<KitInput>();
    movement_ = playerObj->GetComponent<PlayerMovement>();
    // Carry on facing where the level set-up put the body.
    yaw = Wrap360(playerObj->transform().eulerAngles().y);
  }
  if (!input_) input_ = gameObject().GetComponentInParent<KitInput>();
  Apply();
}

void LookControl::Update() {
  rotating = false;
  // A mouse or a thumb moves the view by how far it travelled, not by time; but a frozen game
  // (pause, dialogs) keeps the view where it is, or a swipe on a panel would turn the player.
  if (!(Time::timeScale > 0)) return;

  // The body was placed and turned from outside (a start marker, a respawn): pick up from there.
  if (playerObj && Quaternion::Angle(playerObj->transform().rotation(), appliedBodyRotation_) > kForeignTurnDegrees)
    yaw = Wrap360(playerObj->transform().eulerAngles().y);

  const float dx = input_ ? Finite(input_->state.lookX) : 0.f;
  const float dy = input_ ? Finite(input_->state.lookY) : 0.f;
  rotating = dx != 0 || dy != 0;
  if (rotating) {
    const float k = DegreesPerUnit();
    yaw = Wrap360(yaw + dx * k);
    pitch = std::clamp(pitch + dy * k, -pitchLimit, pitchLimit);
  }
  Apply();

  const float eye = movement_ && movement_->crouched ? crouchEyeHeight : eyeHeight;
  Vector3& local = transform().localPosition;
  local.y = Mathf::MoveTowards(local.y, eye, kEyeSpeed * Time::deltaTime);
}

float LookControl::DegreesPerUnit() const {
  // The settings slider goes from a slow, steady aim to a quick turn.
  const float share = lookPad ? Mathf::Clamp01(Finite(lookPad->smoothing)) : 0.5f;
  return Mathf::Lerp(degreesPerUnitLow, degreesPerUnitHigh, share);
}

void LookControl::LookAlong(Vector3 forward) {
  if (!std::isfinite(forward.x) || !std::isfinite(forward.y) || !std::isfinite(forward.z)) return;
  if (forward.sqrMagnitude() < 1e-12f) return;
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  if (flat > 1e-6f) yaw = Wrap360(std::atan2(forward.x, forward.z) * Mathf::Rad2Deg);  // straight up keeps the heading
  pitch = std::clamp(std::atan2(forward.y, flat) * Mathf::Rad2Deg, -pitchLimit, pitchLimit);
  Apply();
}

void LookControl::Apply() {
  pitch = std::clamp(pitch, -pitchLimit, pitchLimit);
  if (playerObj) {
    playerObj->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    appliedBodyRotation_ = playerObj->transform().rotation();
  }
  // Up is positive pitch; the camera's own x turn tips the view down for positive angles.
  transform().localRotation = Quaternion::Euler(-pitch, 0, 0);
}
