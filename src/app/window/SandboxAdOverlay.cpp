/*
 * Shows what the sandbox ad network has on screen, drawn with ImGui, and turns clicks and keys
 * into closing a full-screen ad. Refresh copies the network's state into a snapshot, and input
 * handling and drawing work from that snapshot, so a change in the network shows up here only
 * after the next Refresh. Rectangles come from AdOverlayLayout for both drawing and hit testing,
 * which keeps the buttons drawn where they react. A press only arms a button; the release decides,
 * and closing passes through Close, which tells the network and takes a new snapshot.
 */
#include "app/window/SandboxAdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/window/UiPainter.h"
#include "sdk/ads/SandboxNetwork.h"

namespace {

using AdOverlayLayout::Hit;

// The network's own look, lighter than the game's, so nobody takes a sandbox ad for one of the
// game's screens: light cards and strips, dark ink, the network's blue.
constexpr ImU32 kBackdrop = IM_COL32(8, 9, 12, 255);
constexpr ImU32 kPaper = IM_COL32(246, 245, 241, 255);
constexpr ImU32 kEdge = IM_COL32(120, 124, 132, 255);
constexpr ImU32 kRule = IM_COL32(214, 214, 208, 255);
constexpr ImU32 kInk = IM_COL32(28, 30, 34, 255);
constexpr ImU32 kInkMuted = IM_COL32(100, 104, 112, 255);
constexpr ImU32 kBlue = IM_COL32(30, 120, 206, 255);
constexpr ImU32 kEarned = IM_COL32(34, 150, 84, 255);
constexpr ImU32 kLight = IM_COL32(240, 240, 236, 255);
constexpr ImU32 kCloseFill = IM_COL32(44, 46, 52, 255);

ImVec2 Min(const UiRect& r) { return {r.x, r.y}; }
ImVec2 Max(const UiRect& r) { return {r.x + r.width, r.y + r.height}; }
ImVec2 Centre(const UiRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// `t` > 0 towards white, < 0 towards black.
ImU32 Shade(ImU32 colour, float t) {
  // Each colour channel moves the fraction |t| of its way to the target and alpha stays put: a
  // channel of 44 at t = 0.3 becomes 44 + 211 * 0.3, about 107.
  ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
  const float target = t > 0 ? 1.f : 0.f, k = std::abs(t);
  c.x += (target - c.x) * k;
  c.y += (target - c.y) * k;
  c.z += (target - c.z) * k;
  return ImGui::ColorConvertFloat4ToU32(c);
}

float TextWidth(ImFont* font, float size, std::string_view text) {
  // No width limit and no wrapping, so this is the full single-line width. The end pointer is
  // passed because a string_view need not end in a null.
  return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// One line centred on `centre`, made smaller until it fits `maxWidth`: a long ad unit stays
// readable in full rather than cut off.
void Line(ImDrawList& dl, const UiPainter& fonts, bool bold, float size, ImVec2 centre,
          float maxWidth, ImU32 colour, std::string_view text) {
  ImFont* font = fonts.FontFor(bold, size);
  float width = TextWidth(font, size, text);
  // Width grows in step with size, so one scaling is enough: text 200 wide at size 20 with room
  // for 150 is drawn at size 15. The new size is also used below to keep the line centred
  // vertically.
  if (width > maxWidth && width > 0) {
    size *= maxWidth / width;
    width = maxWidth;
  }
  dl.AddText(font, size, {centre.x - width / 2, centre.y - size / 2}, colour, text.data(),
             text.data() + text.size());
}

// The "Ad" mark that every ad carries in its corner.
void Badge(ImDrawList& dl, const UiPainter& fonts, ImVec2 at, float height) {
  // DrawFullScreen repeats this 1.6 to place the network's name beside the badge, so change both
  // together.
  const float width = height * 1.6f;
  dl.AddRectFilled(at, {at.x + width, at.y + height}, kBlue, height * 0.2f);
  Line(dl, fonts, true, height * 0.66f, {at.x + width / 2, at.y + height / 2}, width, kLight, "Ad");
}

// A button's fill with its hover and pressed looks.
ImU32 ButtonFill(ImU32 fill, bool hovered, bool pressed) {
  // Tested before hover, because a pressed button is also under the pointer.
  if (pressed) return Shade(fill, -0.25f);
  if (hovered) return Shade(fill, 0.15f);
  return fill;
}

}  // namespace

bool SandboxAdOverlay::Refresh() {
  screen_ = network_ ? network_->Showing() : ads::OnScreen{};
  // A press left over from an ad that has gone must not count towards a button of the next one.
  if (!covering()) armed_ = Hit::None;
  return covering();
}

void SandboxAdOverlay::Pointer(int button, bool down, Vector2 at, float width, float height) {
  if (button < 0 || button > 2) return;
  // Kept for every accepted button, press or release, as Draw takes its hover looks from it.
  pointerAt_ = at;
  const bool covered = covering();
  if (down) {
    // The full-screen ad takes the press before any banner can, so banner clicks count only while
    // nothing covers the game.
    if (covered && button == 0)
      armed_ = AdOverlayLayout::HitTest(AdOverlayLayout::FullScreenFor(screen_.fullscreen->kind, width, height), at);
    else if (!covered && button == 0 && AdOverlayLayout::BannerAt(screen_.banners, width, height, at) >= 0)
      ++bannerClicks_;
    return;
  }
  if (button == 0 && covered) {
    // A button acts when the press that went down on it is let go on it, as the game's do.
    const Hit armed = std::exchange(armed_, Hit::None);
    // Tested afresh where the pointer is now, so sliding off a button before letting go cancels
    // it.
    const Hit now = AdOverlayLayout::HitTest(
        AdOverlayLayout::FullScreenFor(screen_.fullscreen->kind, width, height), at);
    // Pressing and releasing on empty space gives None both times, which is equal but must not
    // close the ad. Only the watch button closes with the reward.
    if (armed != Hit::None && now == armed) Close(armed == Hit::WatchToEnd);
  }
}

bool SandboxAdOverlay::KeyDown(KeyCode key) {
  // While an ad covers the game every key is reported as taken, including the Escape that closes
  // it; Escape never earns the reward.
  if (!covering()) return false;
  if (key == KeyCode::Escape) Close(false);
  return true;
}

void SandboxAdOverlay::Close(bool withReward) {
  if (network_) network_->Close(withReward);
  // Without this the snapshot would still hold the closed ad until the next Refresh.
  Refresh();
}

void SandboxAdOverlay::Draw(ImDrawList& dl, const UiPainter& fonts, float width, float height,
                            float pixelsPerPoint) const {
  const float dp = AdOverlayLayout::DpScale(width, height);
  for (const ads::ShownBanner& banner : screen_.banners)
    if (banner.visible)
      DrawBanner(dl, fonts, banner, dp, AdOverlayLayout::BannerRect(banner, width, height));
  // Drawn after the banners so it lies over them. The stored pointer is in points while the
  // drawing is in pixels, hence the scaling.
  if (screen_.fullscreen)
    DrawFullScreen(dl, fonts, *screen_.fullscreen, width, height, pointerAt_ * pixelsPerPoint);
}

void SandboxAdOverlay::DrawBanner(ImDrawList& dl, const UiPainter& fonts,
                                  const ads::ShownBanner& banner, float dp, const UiRect& r) const {
  if (r.width <= 0 || r.height <= 0) return;
  dl.PushClipRect(Min(r), Max(r), true);
  dl.AddRectFilled(Min(r), Max(r), kPaper);
  const float edge = std::max(1.f, dp);  // one dp, and never thinner than a pixel
  // Inset by half the stroke, so its full thickness stays inside the clip rectangle.
  dl.AddRect({r.x + edge / 2, r.y + edge / 2}, {r.x + r.width - edge / 2, r.y + r.height - edge / 2},
             kEdge, 0, 0, edge);
  Badge(dl, fonts, {r.x + 3 * dp, r.y + 3 * dp}, 12 * dp);

  // A strip's text fills about a third of its height; a medium rectangle's stays a label.
  const float title = std::clamp(r.height * 0.32f, 6 * dp, 22 * dp);
  const float unit = title * 0.62f;
  // Line heights are 1.15 and 1.2 times the text sizes, and the 0.575 and 0.6 below are their
  // halves. At dp = 1 a strip 50 high gets a title of 16, a unit line of 9.92 and a block of about
  // 30.3, centred as one.
  const float block = title * 1.15f + unit * 1.2f;
  const float top = r.y + (r.height - block) / 2;
  // The badge ends 3 + 12 * 1.6 = 22.2 dp in, so 24 dp clears it; taking the same from the right
  // keeps the text centred.
  const float maxWidth = r.width - 2 * 24 * dp;  // clear of the badge on both sides
  const float x = r.x + r.width / 2;
  Line(dl, fonts, true, title, {x, top + title * 0.575f}, maxWidth, kInk, "Sandbox ad");
  Line(dl, fonts, false, unit, {x, top + title * 1.15f + unit * 0.6f}, maxWidth, kInkMuted,
       banner.unit);
  dl.PopClipRect();
}

void SandboxAdOverlay::DrawFullScreen(ImDrawList& dl, const UiPainter& fonts,
                                      const ads::ShownFullScreen& ad, float width, float height,
                                      Vector2 pointer) const {
  const AdOverlayLayout::FullScreen l = AdOverlayLayout::FullScreenFor(ad.kind, width, height);
  const float dp = l.dp;
  dl.AddRectFilled(Min(l.window), Max(l.window), kBackdrop);

  // Whose ad this is, level with the close button.
  const float badge = 18 * dp;
  const ImVec2 badgeAt{12 * dp, l.close.y + (l.close.height - badge) / 2};
  Badge(dl, fonts, badgeAt, badge);
  const char* const network = "Sandbox ad network";
  ImFont* small = fonts.FontFor(false, 14 * dp);
  dl.AddText(small, 14 * dp, {badgeAt.x + badge * 1.6f + 8 * dp, badgeAt.y + (badge - 14 * dp) / 2},
             Shade(kLight, -0.3f), network);

  // Close: a cross and the word, on a dark pill.
  const bool overClose = l.close.Contains(pointer);
  // Sliding off drops the pressed look but leaves the button armed, so sliding back brings it
  // back, in line with what a release would do.
  const bool pressingClose = overClose && armed_ == Hit::Close;
  dl.AddRectFilled(Min(l.close), Max(l.close), ButtonFill(kCloseFill, overClose, pressingClose),
                   l.close.height / 2);
  dl.AddRect(Min(l.close), Max(l.close), Shade(kCloseFill, 0.3f), l.close.height / 2, 0,
             std::max(1.f, dp));
  const float textSize = 15 * dp, cross = 10 * dp, gap = 8 * dp;
  ImFont* bold = fonts.FontFor(true, textSize);
  // Cross, gap and word are measured together so that the group, not the word alone, sits in the
  // middle of the pill.
  const float contentWidth = cross + gap + TextWidth(bold, textSize, "Close");
  const ImVec2 c = Centre(l.close);
  const float crossX = c.x - contentWidth / 2;
  const float thick = std::max(1.5f, 2 * dp);
  dl.AddLine({crossX, c.y - cross / 2}, {crossX + cross, c.y + cross / 2}, kLight, thick);
  dl.AddLine({crossX, c.y + cross / 2}, {crossX + cross, c.y - cross / 2}, kLight, thick);
  dl.AddText(bold, textSize, {crossX + cross + gap, c.y - textSize / 2}, kLight, "Close");

  // The card standing in for the advertiser's creative.
  const UiRect& card = l.card;
  dl.AddRectFilled(Min(card), Max(card), kPaper, 10 * dp);
  const float x = card.x + card.width / 2, inner = card.width - 2 * 20 * dp;
  Line(dl, fonts, true, 26 * dp, {x, card.y + 40 * dp}, inner, kInk,
       AdOverlayLayout::KindTitle(ad.kind));
  Line(dl, fonts, false, 12 * dp, {x, card.y + 72 * dp}, inner, kInkMuted, ad.unit);
  dl.AddLine({card.x + 20 * dp, card.y + 94 * dp}, {card.x + card.width - 20 * dp, card.y + 94 * dp},
             kRule, std::max(1.f, dp));
  // The earned flag matters only for kinds that carry a reward; the others get the plain message
  // whatever it says.
  if (!AdOverlayLayout::HasReward(ad.kind)) {
    Line(dl, fonts, false, 14 * dp, {x, card.y + 124 * dp}, inner, kInk,
         "A sandbox ad. Close it to go back to the game.");
  } else if (ad.rewardEarned) {
    Line(dl, fonts, true, 18 * dp, {x, card.y + 124 * dp}, inner, kEarned, "Reward earned");
  } else {
    Line(dl, fonts, false, 14 * dp, {x, card.y + 124 * dp}, inner, kInk,
         "Watch to the end to earn the reward.");
  }
  // The layout decides whether there is a watch button; without one, nothing is drawn here.
  if (l.watch) {
    const UiRect& w = *l.watch;
    const bool over = w.Contains(pointer);
    dl.AddRectFilled(Min(w), Max(w), ButtonFill(kBlue, over, over && armed_ == Hit::WatchToEnd),
                     w.height / 2);
    Line(dl, fonts, true, 16 * dp, Centre(w), w.width - 16 * dp, kLight, "Watch to the end");
  }
}
