#include "scenes/DeathView.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "kit/PlayerBody.h"
#include "kit/WeaponHolder.h"

DeathView::DeathView() { instance = this; }

DeathView::~DeathView() {
  if (instance == this) instance = nullptr;
}

double DeathView::Age() const { return diedAt_ < 0 ? -1 : Time::time - diedAt_; }

// After the kit's own LateUpdate work, so the sinking view is the last word on the camera.
void DeathView::LateUpdate() {
  if (!body_) body_ = FindObjectOfType<PlayerBody>();
  Camera* camera = Camera::main();
  if (!body_ || !camera || !body_->dead) return;
  Transform& view = camera->transform();
  if (diedAt_ < 0) {
    diedAt_ = Time::time;
    standing_ = view.localPosition;
    upright_ = view.localRotation;
    // The weapon goes with the hand that held it.
    if (auto* holder = body_->gameObject().GetComponentInChildren<WeaponHolder>(); holder && holder->gameObject().activeSelf())
      holder->gameObject().SetActive(false);
  }
  const float t = std::clamp(static_cast<float>(Age()) / kFallSeconds, 0.f, 1.f);
  const float eased = 1 - (1 - t) * (1 - t);  // quick at first, settling on the ground
  view.localPosition = standing_ - Vector3{0, kDrop * eased, 0};
  view.localRotation = upright_ * Quaternion::Euler(0, 0, kRoll * eased);
}

void FailureReason::OnEnable() {
  if (!text) return;
  const PlayerBody* body = FindObjectOfType<PlayerBody>();
  text->text = body && body->dead ? killed : timeUp;
}
