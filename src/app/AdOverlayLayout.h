#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/SandboxTypes.h"

// Where the sandbox network's ads land in a window, and what a point there hits. Window pixels,
// y down, for a window of any size; the window drawing (app/window/SandboxAdOverlay) and its
// input handling both come here, so a click lands on what is drawn.
//
// Sizes are the SDK's density-independent pixels (dp). The window's shorter side counts as
// 400 dp, about what a phone's shorter side is (360–430 dp): a 320×50 banner is the thin strip it
// is on a phone, and every banner size the SDK offers fits the window whichever way it is turned.
// Everything scales with the window, so the layout of a window twice the size is the layout
// doubled: the drawable's pixels and the window's points agree on a high-density screen.
namespace AdOverlayLayout {

float DpScale(float windowWidth, float windowHeight);

// A banner at its position code: 0 top centre, 1 bottom centre, 2 top left, 3 top right,
// 4 bottom left, 5 bottom right, 6 centre. A code the SDK does not have sits at the top, as the
// SDK's default does. Width -1 is the window's full width; nothing reaches past the window.
UiRect BannerRect(const ads::ShownBanner& banner, float windowWidth, float windowHeight);

// The banner a point falls on: its index in `banners`, or -1. Hidden banners take nothing, and
// where banners overlap the later one is drawn on top and takes the point.
int BannerAt(const std::vector<ads::ShownBanner>& banners, float windowWidth, float windowHeight,
             Vector2 point);

// A full-screen ad: the backdrop over the whole window, the ad's card in the middle, the close
// button at the top right and, for the kinds with a reward, the button that watches it through.
struct FullScreen {
  float dp = 1;
  UiRect window;
  UiRect card;
  UiRect close;
  std::optional<UiRect> watch;
};
FullScreen FullScreenFor(ads::AdKind kind, float windowWidth, float windowHeight);

enum class Hit { None, Close, WatchToEnd };
Hit HitTest(const FullScreen& layout, Vector2 point);

// "Interstitial", "Rewarded video", "Rewarded interstitial", "App open"; "Banner".
const char* KindTitle(ads::AdKind kind);
bool HasReward(ads::AdKind kind);

}  // namespace AdOverlayLayout
