#pragma once

#include "app/AdOverlayLayout.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "sdk/ads/SandboxTypes.h"

struct ImDrawList;
class UiPainter;

namespace ads {
class SandboxNetwork;
}

// What the sandbox ad network has on screen, drawn over the game the way a phone would show it,
// and what the player's input does to it. Visible banners sit over the game at their positions
// and take only the presses that land on them. A shown full-screen ad covers the whole window, the game's
// UI too, and takes every press and key until it is closed: with its close button or Esc (the
// phone's back button), or, for the kinds with a reward, the button that watches it to the end.
//
// Points are window points, the window being `width` × `height` of them; drawing takes the
// drawable's pixels. The layout scales with the window, so the two agree.
class SandboxAdOverlay {
 public:
  // Null: this run has no network and nothing is ever shown.
  explicit SandboxAdOverlay(ads::SandboxNetwork* network) : network_(network) {}

  // Reads what the network shows now. True while a full-screen ad covers the window.
  bool Refresh();
  bool covering() const { return screen_.fullscreen.has_value(); }
  const ads::OnScreen& screen() const { return screen_; }

  // A press or release of a mouse button (0 left, 1 middle, 2 right) or of the touch (0) that
  // is the overlay's (app/InputRouter decides which are): a press arms the full-screen ad's button
  // it lands on, or clicks the banner; the release on the button it armed acts.
  void Pointer(int button, bool down, Vector2 at, float width, float height);
  void Move(Vector2 at) { pointerAt_ = at; }
  // A key going down while a full-screen ad covers the window: Esc closes it. True when the
  // overlay took it.
  bool KeyDown(KeyCode key);

  // Presses that landed on a banner; a phone would have opened the advertiser's page.
  int bannerClicks() const { return bannerClicks_; }

  // Into drawable pixels, `width` × `height` of them, `pixelsPerPoint` to a window point.
  void Draw(ImDrawList& dl, const UiPainter& fonts, float width, float height,
            float pixelsPerPoint) const;

 private:
  void Close(bool withReward);
  void DrawBanner(ImDrawList& dl, const UiPainter& fonts, const ads::ShownBanner& banner, float dp,
                  const UiRect& r) const;
  void DrawFullScreen(ImDrawList& dl, const UiPainter& fonts, const ads::ShownFullScreen& ad,
                      float width, float height, Vector2 pointer) const;

  ads::SandboxNetwork* network_;
  ads::OnScreen screen_;
  AdOverlayLayout::Hit armed_ = AdOverlayLayout::Hit::None;  // the button the press went down on
  Vector2 pointerAt_{-1, -1};  // window points, for the buttons' hover look
  int bannerClicks_ = 0;
};
