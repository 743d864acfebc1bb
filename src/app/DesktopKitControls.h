#pragma once

#include <array>
#include <vector>

#include "engine/core/Input.h"

struct KitInputState;

// The kit's controls on a keyboard and mouse: WASD to move, the mouse to look, left button to
// fire, right to aim, R reload, Space jump, Ctrl crouch, Shift sprint, G throws a grenade from
// the off hand (pulled while held), Q and E or the wheel to cycle, 1–9 to pick, H holster,
// X drop, F use, V the camera view.
//
// Events arrive as they happen and wait in order; `Fill` hands the kit the frame's share just
// before the frame: every event that came since, up to the first that would change a key or
// button already changed in this share. That one and those after it wait for the next frame.
// So a press shorter than a frame still counts, in one frame, and its release lands on the next;
// a held key stays held however many frames pass; and look movement is never counted twice.
// Between an automation console's steps the window keeps collecting, and the stepped frames
// take the events in the order they came.
class DesktopKitControls {
 public:
  void Key(KeyCode key, bool down);
  void MouseButton(int button, bool down);  // 0 left, 1 middle, 2 right
  void MouseMotion(float dx, float dy);     // window points, y down
  void Wheel(float steps);                  // positive up
  // Lets go of everything held and drops what waits, e.g. when the window loses focus.
  void ReleaseAll();

  void Fill(KitInputState& state);

  // Look units per mouse point. Two puts a new player (the sensitivity slider at its slowest,
  // 0.05 degrees a unit) at a tenth of a degree a point: a hand's sweep of the mouse turns about
  // a half round, steady enough to aim; the slider goes up to eight times that.
  float lookPerPoint = 2.f;

 private:
  // A key's slot, or one of the mouse's two buttons after the keys.
  static constexpr std::size_t kFireSlot = static_cast<std::size_t>(KeyCode::Count);
  static constexpr std::size_t kAimSlot = kFireSlot + 1;
  static constexpr std::size_t kSlots = kAimSlot + 1;
  struct Event {
    enum class Kind : unsigned char { Hold, Look, Wheel } kind = Kind::Hold;
    std::size_t slot = 0;
    bool down = false;
    float x = 0, y = 0;  // look units, or wheel steps in x
  };

  bool Held(KeyCode k) const { return held_[static_cast<std::size_t>(k)]; }
  void Hold(std::size_t slot, bool down);  // applies one change of this frame's share
  void Take();                             // this frame's share of what waits

  std::vector<Event> waiting_;
  std::array<bool, kSlots> held_{};
  float lookX_ = 0, lookY_ = 0, wheel_ = 0;
  bool reload_ = false, jump_ = false, drop_ = false, next_ = false, previous_ = false, holster_ = false,
       use_ = false;
  int number_ = 0;
};
