/*
 * Input callbacks only append to one queue, and nothing they report takes effect until Fill runs.
 * Fill calls Take, which moves a share of the queue into held flags, one-shot presses and look and
 * wheel sums, then copies these into the kit's state and clears all but the held flags.
 */
#include "app/DesktopKitControls.h"


#include "kit/KitInput.h"

void DesktopKitControls::Key(KeyCode key, bool down) {
  const auto slot = static_cast<std::size_t>(key);
  // Slots from kFireSlot up belong to the mouse buttons, so a key code out of range can neither
  // press one nor index past held_.
  if (slot >= kFireSlot) return;
  waiting_.push_back({Event::Kind::Hold, slot, down});
}

void DesktopKitControls::MouseButton(int button, bool down) {
  if (button == 0) waiting_.push_back({Event::Kind::Hold, kFireSlot, down});
  if (button == 2) waiting_.push_back({Event::Kind::Hold, kAimSlot, down});
}

void DesktopKitControls::MouseMotion(float dx, float dy) {
  // The mouse pushed away from the player looks up.
  waiting_.push_back({Event::Kind::Look, 0, false, dx * lookPerPoint, -dy * lookPerPoint});
}

void DesktopKitControls::Wheel(float steps) { waiting_.push_back({Event::Kind::Wheel, 0, false, steps}); }

// A key still down physically sends its release later; Take finds the slot already up and discards
// it.
void DesktopKitControls::ReleaseAll() {
  waiting_.clear();
  held_.fill(false);
}

void DesktopKitControls::Hold(std::size_t slot, bool down) {
  const bool wentDown = down && !held_[slot];
  held_[slot] = down;
  if (!wentDown) return;
  switch (static_cast<KeyCode>(slot)) {
    case KeyCode::R: reload_ = true; break;
    case KeyCode::Space: jump_ = true; break;
    case KeyCode::X: drop_ = true; break;
    case KeyCode::E: next_ = true; break;
    case KeyCode::Q: previous_ = true; break;
    case KeyCode::H: holster_ = true; break;
    case KeyCode::F: use_ = true; break;
    default:
      // The subtraction relies on consecutive digit codes: Alpha3 gives 3. Zero stays free to mean
      // no pick.
      if (slot >= static_cast<std::size_t>(KeyCode::Alpha1) && slot <= static_cast<std::size_t>(KeyCode::Alpha9))
        number_ = static_cast<int>(slot) - static_cast<int>(KeyCode::Alpha0);
      break;
  }
}

void DesktopKitControls::Take() {
  std::array<bool, kSlots> changed{};
  std::size_t taken = 0;
  for (; taken < waiting_.size(); ++taken) {
    const Event& e = waiting_[taken];
    if (e.kind == Event::Kind::Look) {
      lookX_ += e.x;
      lookY_ += e.y;
    } else if (e.kind == Event::Kind::Wheel) {
      wheel_ += e.x;
    } else if (e.down != held_[e.slot]) {
      // With R down, R up and a look queued, the first share takes only the press; stopping here
      // leaves the release and the look queued in order.
      if (changed[e.slot]) break;  // the frame must see the first change of it
      changed[e.slot] = true;
      Hold(e.slot, e.down);
    }
  }
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(taken));
}

void DesktopKitControls::Fill(KitInputState& s) {
  Take();
  s.moveX = (Held(KeyCode::D) ? 1.f : 0.f) - (Held(KeyCode::A) ? 1.f : 0.f);
  s.moveY = (Held(KeyCode::W) ? 1.f : 0.f) - (Held(KeyCode::S) ? 1.f : 0.f);
  // Look, wheel and presses add to what the state already holds, while movement and held flags
  // overwrite it.
  s.lookX += lookX_;
  s.lookY += lookY_;
  s.fireHeld = held_[kFireSlot];
  s.aimHeld = held_[kAimSlot];
  s.crouchHeld = Held(KeyCode::LeftControl) || Held(KeyCode::RightControl);
  s.sprintHeld = Held(KeyCode::LeftShift) || Held(KeyCode::RightShift);
  s.grenadeHeld = Held(KeyCode::G);
  s.cameraViewToggleHeld = Held(KeyCode::V);
  s.reloadPress |= reload_;
  s.jumpPress |= jump_;
  s.dropPress |= drop_;
  s.nextPress |= next_;
  s.previousPress |= previous_;
  s.holsterPress |= holster_;
  s.usePress |= use_;
  if (number_) s.number = number_;
  s.wheel += wheel_;
  lookX_ = lookY_ = wheel_ = 0;
  reload_ = jump_ = drop_ = next_ = previous_ = holster_ = use_ = false;
  number_ = 0;
}
