#include "kit/AimControl.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "kit/KitInput.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"

namespace {
// Close enough to the wanted view to stop easing and sit on it.
constexpr float kSettledDegrees = 0.01f;
}  // namespace

void AimControl::Start() {
  input_ = GetComponent<KitInput>();
  movement_ = GetComponent<PlayerMovement>();
}

void AimControl::Update() {
  // Running with the sights up is not a thing: a sprint drops the aim.
  const bool sprinting = movement_ && movement_->sprintActive;
  zoomed = input_ && input_->state.aimHeld && !sprinting;
  if (movement_) movement_->aiming = zoomed;

  Camera* camera = Camera::main();
  if (!camera) return;
  const float wanted = zoomed && weapon ? weapon->zoomFieldOfView : normalFieldOfView;
  // Eased by real time, so the view settles at the same pace in slow motion and behind a pause
  // panel; the exponential form gives the same curve at any frame rate.
  const float share = Mathf::Clamp01(1.f - std::exp(-zoomSpeed * Time::unscaledDeltaTime));
  float fov = camera->fieldOfView + (wanted - camera->fieldOfView) * share;
  if (std::abs(wanted - fov) < kSettledDegrees || !std::isfinite(fov)) fov = wanted;
  camera->fieldOfView = fov;
}
