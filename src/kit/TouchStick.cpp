/*
 * Pointer events only store the push and the knob offset, through Aim and Release. Update adds the
 * push to the on-screen move input each frame, so a thumb held still keeps walking.
 */
#include "kit/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "kit/KitInput.h"

void TouchStick::Start() {
  Target();
  if (const auto* rt = knob ? knob->GetComponent<RectTransform>() : nullptr) knobHome_ = rt->anchoredPosition;
}

void TouchStick::OnPointer(const PointerEvent& e) {
  switch (e.phase) {
    case PointerEvent::Phase::Down:
      if (held_) return;
      held_ = true;
      pointer_ = e.pointer;
      centre_ = {e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
      // The floor of 1 keeps Aim from dividing by zero on an empty rect.
      radius_ = std::max(1.f, std::min(e.rect.width, e.rect.height) / 2);
      Aim(e.position);
      return;
    case PointerEvent::Phase::Move:
      if (held_ && e.pointer == pointer_) Aim(e.position);
      return;
    case PointerEvent::Phase::Up:
      if (held_ && e.pointer == pointer_) Release();
      return;
  }
}

void TouchStick::Aim(Vector2 at) {
  const Vector2 d{(at.x - centre_.x) / radius_, (at.y - centre_.y) / radius_};
  const float length = std::hypot(d.x, d.y);
  // Dividing by at least 1 leaves a thumb inside the rim alone and pulls one beyond it back.
  const float rim = std::max(length, 1.f);
  thumb_ = {d.x / rim * radius_, d.y / rim * radius_};
  // With a dead zone of 0.15, a thumb at 0.575 of the radius pushes (0.575 - 0.15) / 0.85 = 0.5.
  if (!(length > deadZone)) {
    push_ = {};
    return;
  }
  // Past the dead zone the push grows from 0, so the walk starts smoothly rather than with a jump.
  const float share = (std::min(length, 1.f) - deadZone) / (1 - deadZone);
  // The canvas counts y downwards; a thumb pushed up walks forward.
  push_ = {d.x / length * share, -d.y / length * share};
}

void TouchStick::Release() {
  held_ = false;
  push_ = thumb_ = {};
}

void TouchStick::Update() {
  // Placed before the held check, so a released knob returns home.
  if (auto* rt = knob ? knob->GetComponent<RectTransform>() : nullptr)
    rt->anchoredPosition = {knobHome_.x + thumb_.x, knobHome_.y + thumb_.y};
  KitInput* kit = Target();
  if (!kit || !held_) return;
  kit->onScreen.moveX += push_.x;
  kit->onScreen.moveY += push_.y;
}

void TouchStick::OnDisable() { Release(); }
