/*
 * Turns a window's size into rectangles for the sandbox ads and tests points against those same
 * rectangles. BannerRect and FullScreenFor take the pixels per dp from DpScale and multiply their
 * dp sizes by it. BannerAt works the banner rectangles out afresh through BannerRect, while
 * HitTest reads a FullScreen that FullScreenFor has filled in. Nothing is remembered between
 * calls, so a FullScreen must be made again when the window's size changes.
 */
#include "app/AdOverlayLayout.h"

#include <algorithm>

namespace AdOverlayLayout {

namespace {

constexpr float kShorterSideDp = 400;

// The full-screen ad's pieces, in dp.
constexpr float kCloseWidth = 96, kCloseHeight = 36, kCloseMargin = 12;
constexpr float kCardWidth = 440, kCardSideMargin = 24;
constexpr float kCardHeight = 166, kRewardedCardHeight = 216;
constexpr float kWatchWidth = 210, kWatchHeight = 44, kWatchBottomMargin = 18;

}  // namespace

// A 1280x720 window gives 720 / 400 = 1.8 pixels per dp. A negative side counts as 0, so the scale
// never drops below 0.
float DpScale(float windowWidth, float windowHeight) {
  return std::max(0.f, std::min(windowWidth, windowHeight)) / kShorterSideDp;
}

UiRect BannerRect(const ads::ShownBanner& banner, float windowWidth, float windowHeight) {
  const float dp = DpScale(windowWidth, windowHeight);
  // Any negative width means full width, not only -1. At scale 1.8 a 320 dp banner is 576 pixels
  // wide, which puts `centre` at (1280 - 576) / 2 = 352.
  const float w = banner.width < 0 ? windowWidth : std::min(windowWidth, static_cast<float>(banner.width) * dp);
  const float h = std::min(windowHeight, static_cast<float>(std::max(banner.height, 0)) * dp);
  const float left = 0, centre = (windowWidth - w) / 2, right = windowWidth - w;
  const float top = 0, middle = (windowHeight - h) / 2, bottom = windowHeight - h;
  switch (static_cast<ads::AdPosition>(banner.position)) {
    case ads::AdPosition::Bottom: return {centre, bottom, w, h};
    case ads::AdPosition::TopLeft: return {left, top, w, h};
    case ads::AdPosition::TopRight: return {right, top, w, h};
    case ads::AdPosition::BottomLeft: return {left, bottom, w, h};
    case ads::AdPosition::BottomRight: return {right, bottom, w, h};
    case ads::AdPosition::Center: return {centre, middle, w, h};
    case ads::AdPosition::Top:
    default: return {centre, top, w, h};
  }
}

int BannerAt(const std::vector<ads::ShownBanner>& banners, float windowWidth, float windowHeight,
             Vector2 point) {
  // The index is lowered right after the test, so the body sees size - 1 down to 0, and an empty
  // list goes straight to -1.
  for (std::size_t i = banners.size(); i-- > 0;)
    if (banners[i].visible && BannerRect(banners[i], windowWidth, windowHeight).Contains(point))
      return static_cast<int>(i);
  return -1;
}

FullScreen FullScreenFor(ads::AdKind kind, float windowWidth, float windowHeight) {
  FullScreen l;
  const float dp = l.dp = DpScale(windowWidth, windowHeight);
  l.window = {0, 0, windowWidth, windowHeight};
  l.close = {windowWidth - (kCloseMargin + kCloseWidth) * dp, kCloseMargin * dp, kCloseWidth * dp,
             kCloseHeight * dp};
  // In a 1280x720 window the card is 440 * 1.8 = 792 pixels wide. Turned to 720x1280, the side
  // margins win: 720 - 86.4 = 633.6.
  const float cardW = std::min(kCardWidth * dp, windowWidth - 2 * kCardSideMargin * dp);
  const float cardH = (HasReward(kind) ? kRewardedCardHeight : kCardHeight) * dp;
  l.card = {(windowWidth - cardW) / 2, (windowHeight - cardH) / 2, cardW, cardH};
  if (HasReward(kind)) {
    const float w = kWatchWidth * dp, h = kWatchHeight * dp;
    // Measured up from the card's bottom edge: in the 216 dp card the button starts 216 - 62 = 154
    // dp down.
    l.watch = UiRect{l.card.x + (l.card.width - w) / 2,
                     l.card.y + l.card.height - (kWatchBottomMargin + kWatchHeight) * dp, w, h};
  }
  return l;
}

Hit HitTest(const FullScreen& layout, Vector2 point) {
  // Close is tested first, so it would win a point that both buttons hold.
  if (layout.close.Contains(point)) return Hit::Close;
  if (layout.watch && layout.watch->Contains(point)) return Hit::WatchToEnd;
  return Hit::None;
}

const char* KindTitle(ads::AdKind kind) {
  switch (kind) {
    case ads::AdKind::Interstitial: return "Interstitial";
    case ads::AdKind::Rewarded: return "Rewarded video";
    case ads::AdKind::RewardedInterstitial: return "Rewarded interstitial";
    case ads::AdKind::AppOpen: return "App open";
    case ads::AdKind::Banner: return "Banner";
  }
  return "Ad";
}

bool HasReward(ads::AdKind kind) {
  return kind == ads::AdKind::Rewarded || kind == ads::AdKind::RewardedInterstitial;
}

}  // namespace AdOverlayLayout
