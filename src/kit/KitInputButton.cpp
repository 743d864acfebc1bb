#include "kit/KitInputButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiLayout.h"
#include "kit/KitInput.h"

void ApplyControl(KitControl control, KitInputState& s) {
  switch (control) {
    case KitControl::Fire: s.fireHeld = true; break;
    case KitControl::Aim: s.aimHeld = true; break;
    case KitControl::Reload: s.reloadPress = true; break;
    case KitControl::Jump: s.jumpPress = true; break;
    case KitControl::Crouch: s.crouchHeld = true; break;
    case KitControl::Grenade: s.grenadeHeld = true; break;
    case KitControl::Forward: s.moveY += 1; break;
    case KitControl::Back: s.moveY -= 1; break;
    case KitControl::Left: s.moveX -= 1; break;
    case KitControl::Right: s.moveX += 1; break;
  }
}

KitInputButton::KitInputButton() {
  Expose("Press", &KitInputButton::Press);
}

void KitInputButton::Start() {
  Target();
}

bool KitInputButton::PointerHolds() const {
  // The window reports a press on a control to Input as the mouse's left button; while the
  // mouse looks around it reports nothing there, so only a pointing press counts.
  if (!Input::GetMouseButton(0)) return false;
  Engine* engine = Engine::CurrentOrNull();
  return engine && ControlAt(CollectUi(*engine), Input::mousePosition()) == &gameObject();
}

void KitInputButton::Press() {
  if (Latches()) {
    latched_ = !latched_;
    return;
  }
  if (Presses()) {
    if (KitInput* kit = Target()) ApplyControl(control, kit->onScreen);
    return;
  }
  tapped_ = true;
}

void KitInputButton::Update() {
  KitInput* kit = Target();
  if (!kit) return;
  if (Latches()) {
    if (latched_) ApplyControl(control, kit->onScreen);
    return;
  }
  if (Presses()) return;
  if (tapped_ || !pointers_.empty() || PointerHolds()) ApplyControl(control, kit->onScreen);
  tapped_ = false;
}

void KitInputButton::OnPointer(const PointerEvent& e) {
  const auto at = std::find(pointers_.begin(), pointers_.end(), e.pointer);
  if (e.phase == PointerEvent::Phase::Up) {
    if (at != pointers_.end()) pointers_.erase(at);
    return;
  }
  if (e.phase != PointerEvent::Phase::Down || at != pointers_.end()) return;
  pointers_.push_back(e.pointer);
  // A touch acts as it lands, as a phone's buttons do; a held control also counts a touch
  // shorter than a frame once.
  Press();
}

void KitInputButton::OnDisable() {
  latched_ = false;
  tapped_ = false;
  pointers_.clear();
}
