#include "app/InputRouter.h"

#include <algorithm>
#include <utility>

#include "app/AdOverlayLayout.h"
#include "app/CanvasFit.h"
#include "engine/ui/TouchOnly.h"

namespace {

bool IsButton(int button) { return button >= 0 && button < 3; }

}  // namespace

bool InputRouter::Covering() const { return screen.ads && screen.ads->fullscreen.has_value(); }

bool InputRouter::OnBanner(Vector2 at) const {
  return screen.ads && AdOverlayLayout::BannerAt(screen.ads->banners, screen.width, screen.height, at) >= 0;
}

Vector2 InputRouter::ToCanvas(Vector2 at) const { return CanvasFit::For(screen.width, screen.height).ToCanvas(at); }

MouseMode InputRouter::Look() {
  if (looking_) return MouseMode::Keep;
  looking_ = true;
  return MouseMode::Look;
}

MouseMode InputRouter::Point() {
  if (!looking_) return MouseMode::Keep;
  looking_ = false;
  return MouseMode::Point;
}

Route InputRouter::Key(const KeyEvent& e) {
  Route r;
  if (e.key == KeyCode::None || e.repeat) return r;  // held keys stay held; a repeat is no new press
  // Releases still reach the game under an ad: they only end holds, so none stays held.
  if (e.down && e.key != KeyCode::F11 && Covering()) r.to = Receiver::Ads;
  else if (!e.down) r.to = Receiver::Kit;
  else if (e.key == KeyCode::F11) r.to = Receiver::Window;
  else if (e.key == KeyCode::Escape) {
    // In play Esc first hands the mouse back; the back button shown, if any, is pressed too
    // (a mission's pause button, a dialog's close).
    r.to = Receiver::Back;
    r.mouse = Point();
  } else {
    r.to = Receiver::Kit;
  }
  return r;
}

Route InputRouter::MouseButton(const MouseButtonEvent& e) {
  Route r;
  if (!IsButton(e.button)) return r;
  const bool covering = Covering();
  // While looking around there is no pointer to land on a banner with.
  if (!looking_ || covering) {
    r.adsFollow = true;
    bool& taken = adPress_[static_cast<std::size_t>(e.button)];
    const bool theirs = e.down ? covering || OnBanner(e.at) : std::exchange(taken, false) || covering;
    if (e.down && theirs) taken = true;
    if (theirs) {
      r.to = Receiver::Ads;
      return r;
    }
  }
  if (looking_) {
    r.to = Receiver::Kit;
    return r;
  }
  r.canvas = lastPointer_ = ToCanvas(e.at);
  if (e.button != 0) r.to = Receiver::Buttons;
  else if (e.down && inPlay_ && HitTest(*screen.widgets, r.canvas) < 0)
    r.mouse = Look();  // in play, a click on the world (not on a control) takes the mouse for looking
  else r.to = Receiver::Widgets;
  return r;
}

Route InputRouter::MouseMotion(const MouseMotionEvent& e) {
  Route r;
  if (looking_) {
    r.to = Receiver::Kit;
    return r;
  }
  r.adsFollow = true;
  r.canvas = lastPointer_ = ToCanvas(e.at);
  r.to = Covering() ? Receiver::Ads : Receiver::Widgets;
  return r;
}

Route InputRouter::Wheel(const WheelEvent&) {
  Route r;
  if (Covering()) return r;
  r.to = looking_ ? Receiver::Kit : Receiver::Widgets;
  r.canvas = lastPointer_;
  return r;
}

// Each finger is a pointer of its own. The ads, which know one press at a time, get the first
// finger that lands on them; while a full-screen ad covers the game every finger is theirs.
Route InputRouter::Finger(const FingerEvent& e) {
  Route r;
  r.canvas = ToCanvas(e.at);
  const auto other = std::find(adFingers_.begin(), adFingers_.end(), e.finger);
  switch (e.phase) {
    case FingerEvent::Phase::Down:
      // A touch screen that was not there at the start shows the touch controls once touched.
      r.showTouchControls = e.touchScreen && !TouchOnly::shown;
      if (!adFinger_) {
        r.adsFollow = true;
        if (Covering() || OnBanner(e.at)) {
          adPress_[0] = true;
          adFinger_ = e.finger;
          r.to = Receiver::Ads;
          return r;
        }
      }
      if (Covering()) adFingers_.push_back(e.finger);
      else r.to = Receiver::Widgets;
      return r;
    case FingerEvent::Phase::Move:
      if (adFinger_ == e.finger) {
        r.adsFollow = true;
        r.to = Receiver::Ads;
      } else if (other == adFingers_.end()) {
        r.to = Receiver::Widgets;
      }
      return r;
    case FingerEvent::Phase::Up:
      if (adFinger_ == e.finger) {
        r.adsFollow = true;
        r.to = Receiver::Ads;
        adPress_[0] = false;
        adFinger_.reset();
      } else if (other != adFingers_.end()) {
        adFingers_.erase(other);
      } else {
        r.to = Receiver::Widgets;
      }
      return r;
  }
  return r;
}

// A full-screen ad that came up takes over from whatever the player was holding: the game must
// not go on running, firing or pressing a button under it, and the mouse must point so the ad
// can be closed.
Route InputRouter::WatchAds() {
  Route r;
  const bool covering = Covering();
  if (covering && !adCovering_) {
    r.to = Receiver::Ads;
    r.mouse = Point();
  }
  adCovering_ = covering;
  return r;
}

// In play with nothing to answer, the mouse looks; a panel that wants the pointer, an ad or the
// end of the mission hands it back. Only the changes act, so the player's Esc and click on the
// world keep their say in between.
MouseMode InputRouter::FollowPlay(bool playing) {
  const bool inPlay = playing && !adCovering_ && !ModalShown(*screen.widgets);
  MouseMode mouse = MouseMode::Keep;
  if (inPlay != inPlay_) {
    if (!inPlay) mouse = Point();
    else if (!TouchOnly::shown) mouse = Look();  // on a touch screen the mouse is one more finger
  }
  inPlay_ = inPlay;
  return mouse;
}
