#pragma once

#include <array>

#include "engine/core/Input.h"

struct KitInputState;

// The kit's controls on a keyboard and mouse: WASD to move, the mouse to look, left button to
// fire, right to aim, R reload, Space jump, Ctrl crouch, Shift sprint, G throws a grenade from
// the off hand (pulled while held), Q and E or the wheel to cycle, 1–9 to pick, H holster,
// X drop, F use, V the camera view.
//
// Events arrive as they happen; `Fill` hands the frame's share to the kit just before the frame,
// so a tap shorter than a frame still counts once and look movement is never counted twice.
class DesktopKitControls {
 public:
  void Key(KeyCode key, bool down);
  void MouseButton(int button, bool down);  // 0 left, 1 middle, 2 right
  void MouseMotion(float dx, float dy);     // window points, y down
  void Wheel(float steps);                  // positive up
  // Lets go of everything held, e.g. when the window loses focus.
  void ReleaseAll();

  void Fill(KitInputState& state);

  // Look units per mouse point. Two puts a new player (the sensitivity slider at its slowest,
  // 0.05 degrees a unit) at a tenth of a degree a point: a hand's sweep of the mouse turns about
  // a half round, steady enough to aim; the slider goes up to eight times that.
  float lookPerPoint = 2.f;

 private:
  bool Held(KeyCode k) const { return held_[static_cast<std::size_t>(k)]; }

  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held_{};
  bool fire_ = false, aim_ = false;
  float lookX_ = 0, lookY_ = 0, wheel_ = 0;
  bool reload_ = false, jump_ = false, drop_ = false, next_ = false, previous_ = false, holster_ = false,
       use_ = false;
  int number_ = 0;
};
