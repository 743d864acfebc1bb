#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"
#include "sdk/ads/SandboxTypes.h"

// The player's input as the window decodes it from the platform's events, in window points
// (y down), with nothing of the platform left in it.
struct KeyEvent {
  KeyCode key = KeyCode::None;  // None: a key the game has no name for
  bool down = false;
  bool repeat = false;  // the platform's auto-repeat of a held key
};
struct MouseButtonEvent {
  int button = 0;  // 0 left, 1 middle, 2 right
  bool down = false;
  Vector2 at{};
};
struct MouseMotionEvent {
  Vector2 at{};  // where the pointer is now
  Vector2 by{};  // how far it moved; all a looking mouse reports
};
struct WheelEvent {
  float steps = 0;  // positive up
};
struct FingerEvent {
  enum class Phase : std::uint8_t { Down, Move, Up };
  Phase phase = Phase::Down;
  long long finger = 0;      // the platform's id for it
  Vector2 at{};              // window points
  bool touchScreen = false;  // the device it is on is a touch screen (not a touch pad)
};

// Who an event is for.
enum class Receiver : std::uint8_t {
  Nobody,   // dropped: a key repeat or a key the game does not know, the wheel under a full-screen
            // ad, another finger on one, or the click that takes the mouse for looking
  Ads,      // the sandbox ad overlay; from WatchAds: a full-screen ad came up and takes over
  Kit,      // the kit's controls (DesktopKitControls): keys, and the mouse while it looks
  Widgets,  // the pointer on the UI (PointerEvents): the mouse's left button, its moves and
            // wheel, every finger
  Buttons,  // the game's Input alone: the right or middle button of a pointing mouse
  Window,   // F11, full screen
  Back,     // Esc: the back button shown is pressed
};

// Whether the mouse changes over, before the event is carried out.
enum class MouseMode : std::uint8_t { Keep, Look, Point };

struct Route {
  Receiver to = Receiver::Nobody;
  MouseMode mouse = MouseMode::Keep;
  Vector2 canvas{};  // the event's point on the canvas, for the widgets and the game's Input
  // The ad overlay hears where the pointer is (its buttons' hover look) whoever gets the event.
  bool adsFollow = false;
  bool showTouchControls = false;  // a touch screen was touched for the first time
};

// Decides who gets each of the player's presses, moves and keys, with no window: the sandbox
// ad overlay, the kit, the UI's pointer or the game's Input, and whether the mouse looks around
// or points. The window only decodes its platform's events into the structs above, asks here,
// and carries out the Route it gets. The rules:
//
// - A shown full-screen ad has every press, touch and key down (Esc closes it; F11 stays the
//   window's), until it is closed. A banner takes only the presses that land on it, and never
//   from a mouse that is looking around, which has no pointer to land with. The release of a press
//   the ads took is theirs, wherever it went meanwhile; the ads know one press at a time, so only
//   the first finger on them is theirs, and the other fingers that land on a full-screen ad are
//   nobody's until they lift.
// - When a full-screen ad comes up (WatchAds), everything held lets go and the mouse points.
// - In play with no panel up that wants the pointer (ModalShown) the mouse looks; when a panel
//   comes up, the mission ends or an ad covers the game, it points (FollowPlay). Only the changes
//   act, so Esc (which hands the mouse back) and a click on the world in play (which takes it)
//   keep their say in between. With the touch controls shown the mouse stays a pointer, one more
//   finger on them.
// - Every key that is not the ads' reaches the game's Input; the kit hears the rest, but for
//   F11 (full screen) and Esc (hands the mouse back and presses the back button shown).
//
// The screen facts are read when each event arrives: the widgets as last drawn (so a click
// lands on what the player saw), what the ad network shows now and the window's size.
class InputRouter {
 public:
  struct Screen {
    const std::vector<UiItem>* widgets = nullptr;
    const ads::OnScreen* ads = nullptr;
    float width = 0, height = 0;  // the window, in points
  };
  Screen screen;

  Route Key(const KeyEvent& e);
  Route MouseButton(const MouseButtonEvent& e);
  Route MouseMotion(const MouseMotionEvent& e);
  Route Wheel(const WheelEvent& e);
  Route Finger(const FingerEvent& e);
  // The window lost the keyboard and mouse: the mouse points.
  MouseMode FocusLost() { return Point(); }
  // After the ad overlay has read what is shown: to Ads when a full-screen ad has come up since.
  Route WatchAds();
  // Once per drawn frame, with the widgets as they are drawn now (those collected before the
  // last step may be gone); `playing` when the loaded scene has the kit's input.
  MouseMode FollowPlay(bool playing);

  bool looking() const { return looking_; }

 private:
  bool Covering() const;
  bool OnBanner(Vector2 at) const;
  Vector2 ToCanvas(Vector2 at) const;
  MouseMode Look();
  MouseMode Point();

  bool looking_ = false;     // the mouse looks around instead of pointing
  bool inPlay_ = false;      // playing with no panel up, as last followed
  bool adCovering_ = false;  // a full-screen ad was shown when last watched
  Vector2 lastPointer_{};    // canvas, where the pointing mouse last was
  std::array<bool, 3> adPress_{};      // per mouse button (0 also the ads' finger): the ads took its press
  std::optional<long long> adFinger_;  // the finger the ads hold as their press
  std::vector<long long> adFingers_;   // other fingers that went down on a full-screen ad
};
