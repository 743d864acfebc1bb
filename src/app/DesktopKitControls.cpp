/*
 * Gathers keyboard and mouse events and passes them to the kit's input state. Held keys and
 * buttons are copied by Fill as they stand, while presses, look and wheel amounts are handed over
 * once and then cleared. Events for a frame must therefore arrive before its Fill.
 */
#include "app/DesktopKitControls.h"

#include "kit/KitInput.h"

void DesktopKitControls::Key(KeyCode key, bool down) {
  const auto slot = static_cast<std::size_t>(key);
  if (slot >= held_.size()) return;
  // A repeated key-down for a key already held is no new press, so holding R sets `reload_` once.
  const bool wentDown = down && !held_[slot];
  held_[slot] = down;
  if (!wentDown) return;
  switch (key) {
    case KeyCode::R: reload_ = true; break;
    case KeyCode::Space: jump_ = true; break;
    case KeyCode::X: drop_ = true; break;
    case KeyCode::E: next_ = true; break;
    case KeyCode::Q: previous_ = true; break;
    case KeyCode::H: holster_ = true; break;
    case KeyCode::F: use_ = true; break;
    default:
      // Needs the digit codes to be consecutive: Alpha3 less Alpha0 is 3.
      if (key >= KeyCode::Alpha1 && key <= KeyCode::Alpha9)
        number_ = static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0);
      break;
  }
}

void DesktopKitControls::MouseButton(int button, bool down) {
  if (button == 0) fire_ = down;
  if (button == 2) aim_ = down;
}

void DesktopKitControls::MouseMotion(float dx, float dy) {
  lookX_ += dx * lookPerPoint;
  lookY_ -= dy * lookPerPoint;  // the mouse pushed away from the player looks up
}

void DesktopKitControls::Wheel(float steps) { wheel_ += steps; }

void DesktopKitControls::ReleaseAll() {
  // Presses and look already gathered stay for the next Fill.
  held_.fill(false);
  fire_ = aim_ = false;
}

void DesktopKitControls::Fill(KitInputState& s) {
  // Opposite keys held together cancel to 0.
  s.moveX = (Held(KeyCode::D) ? 1.f : 0.f) - (Held(KeyCode::A) ? 1.f : 0.f);
  s.moveY = (Held(KeyCode::W) ? 1.f : 0.f) - (Held(KeyCode::S) ? 1.f : 0.f);
  s.lookX += lookX_;
  s.lookY += lookY_;
  s.fireHeld = fire_;
  s.aimHeld = aim_;
  s.crouchHeld = Held(KeyCode::LeftControl) || Held(KeyCode::RightControl);
  s.sprintHeld = Held(KeyCode::LeftShift) || Held(KeyCode::RightShift);
  s.grenadeHeld = Held(KeyCode::G);
  s.cameraViewToggleHeld = Held(KeyCode::V);
  // Or-ed in, so a press already set in the state is kept.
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
