#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/ProcessStart.h"

enum class KeyCode : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  LeftAlt, UpArrow, DownArrow, LeftArrow, RightArrow, F11,
  Count
};

struct InputButton {
  bool held = false, down = false, up = false;
  bool pressedSinceFrame = false, releasedSinceFrame = false, current = false;
};

// The raw keyboard and pointer state of this frame. The platform layer reports changes as they
// happen; the engine latches them at the start of each frame, so a press shorter than a frame
// still reads as "down this frame".
class Input {
 public:
  static bool GetKey(KeyCode k) { return Slot(k).held; }
  static bool GetKeyDown(KeyCode k) { return Slot(k).down; }
  static bool GetKeyUp(KeyCode k) { return Slot(k).up; }
  static bool GetMouseButton(int b) { return Mouse(b).held; }
  static bool GetMouseButtonDown(int b) { return Mouse(b).down; }
  static bool GetMouseButtonUp(int b) { return Mouse(b).up; }
  static Vector2 mousePosition() { return mousePosition_; }  // reference-canvas pixels
  static Vector2 mouseScrollDelta() { return scrollThisFrame_; }

  // Platform side.
  static void SetKey(KeyCode k, bool pressed) { Report(Slot(k), pressed); }
  static void SetMouseButton(int b, bool pressed) { Report(Mouse(b), pressed); }
  static void SetMousePosition(Vector2 p) { mousePosition_ = p; }
  static void AddScroll(Vector2 d) { scrollPending_ = scrollPending_ + d; }

  // Engine side.
  static void BeginFrame();
  static void ResetForProcessStart();

 private:
  using Button = InputButton;
  static void Report(Button& b, bool pressed) {
    if (pressed && !b.current) b.pressedSinceFrame = true;
    if (!pressed && b.current) b.releasedSinceFrame = true;
    b.current = pressed;
  }
  static Button& Slot(KeyCode k) { return keys_[static_cast<std::size_t>(k)]; }
  static Button& Mouse(int b) { return mouse_[static_cast<std::size_t>(b < 0 || b > 2 ? 0 : b)]; }

  static inline std::array<Button, static_cast<std::size_t>(KeyCode::Count)> keys_{};
  static inline std::array<Button, 3> mouse_{};
  static inline Vector2 mousePosition_{};
  static inline Vector2 scrollPending_{};
  static inline Vector2 scrollThisFrame_{};
};

inline const ProcessStart::Registrar kInputStart{
    ProcessStart::Ring::Engine, "Input", &Input::ResetForProcessStart};
