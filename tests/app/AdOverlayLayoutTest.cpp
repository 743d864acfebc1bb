/*
 * Pins down where banners and full-screen ads lie in a window and which of their parts a click
 * reaches. The parameterised tests run over five window shapes and recompute the expected edges
 * from the window's size and its dp scale, then feed points from the resulting rectangles back
 * into the hit test, so drawing and clicking are held to one layout. The plain tests cover banners
 * stacked over each other, in fixed pixels, and the titles and rewards of the ad kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AdOverlayLayout.h"

namespace {

namespace L = AdOverlayLayout;

// In each row of kWindows dp is the shorter side divided by 400: 1280x720 gives 720 / 400 = 1.8,
// and both 1280x400 and 400x800 give 1.
struct WindowCase {
  float width, height;
  float dp;  // window pixels per dp
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowCase; otherwise a failure prints the raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// The default window, a square one, a short wide one, one turned upright and a large screen.
const WindowCase kWindows[] = {
    {1280, 720, 1.8f}, {800, 800, 2}, {1280, 400, 1}, {400, 800, 1}, {2560, 1440, 3.6f},
};

// The unit name comes from the position alone, so two banners at one position share it; tests tell
// them apart by their index in the list.
ads::ShownBanner Banner(int position, int width = 320, int height = 50, bool visible = true) {
  ads::ShownBanner b;
  b.unit = "unit/" + std::to_string(position);
  b.position = position;
  b.width = width;
  b.height = height;
  b.visible = visible;
  b.loaded = true;
  return b;
}

class AdOverlayLayoutTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(AdOverlayLayoutTest, EachBannerSitsAtItsPositionCodeAtItsSizeInDp) {
  const WindowCase w = GetParam();
  EXPECT_FLOAT_EQ(L::DpScale(w.width, w.height), w.dp);
  enum Along { Start, Middle, End };
  const struct {
    int code;
    Along x, y;
  } positions[] = {
      {0, Middle, Start}, {1, Middle, End},   {2, Start, Start},  {3, End, Start},
      {4, Start, End},    {5, End, End},      {6, Middle, Middle},
      {42, Middle, Start},  // not a code of the SDK's: at the top, as its default
  };
  // A width of -1 asks for the full width of the window; the height is still given in dp.
  const struct {
    int width, height;
  } sizes[] = {{320, 50}, {300, 250}, {-1, 50}};
  // An edge at the start must be exactly 0, while centred and far edges come out of float
  // arithmetic and get a small tolerance.
  const auto expectAlong = [](Along along, float start, float size, float span, const char* axis) {
    switch (along) {
      case Start: EXPECT_FLOAT_EQ(start, 0) << axis; break;
      case Middle: EXPECT_NEAR(start + size / 2, span / 2, 1e-3) << axis; break;
      case End: EXPECT_NEAR(start + size, span, 1e-3) << axis; break;
    }
  };
  for (const auto& size : sizes)
    for (const auto& p : positions) {
      SCOPED_TRACE("code " + std::to_string(p.code) + ", " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      const UiRect r = L::BannerRect(Banner(p.code, size.width, size.height), w.width, w.height);
      EXPECT_NEAR(r.width, size.width < 0 ? w.width : static_cast<float>(size.width) * w.dp, 1e-3);
      EXPECT_NEAR(r.height, static_cast<float>(size.height) * w.dp, 1e-3);
      // A full-width banner begins at x = 0 whatever its code says about left, middle or right;
      // only the vertical part of the code still counts.
      expectAlong(size.width < 0 ? Start : p.x, r.x, r.width, w.width, "x");
      expectAlong(p.y, r.y, r.height, w.height, "y");
    }
}

TEST_P(AdOverlayLayoutTest, AFullScreenAdsButtonsAreWhereTheyAreHitAndClearOfEachOther) {
  const WindowCase w = GetParam();
  const UiRect window{0, 0, w.width, w.height};
  const auto inside = [](const UiRect& outer, const UiRect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width + 1e-3f &&
           r.y + r.height <= outer.y + outer.height + 1e-3f;
  };
  // The comparisons are strict, so two rectangles that merely share an edge do not overlap.
  const auto overlap = [](const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const auto middle = [](const UiRect& r) { return Vector2{r.x + r.width / 2, r.y + r.height / 2}; };
  for (ads::AdKind kind : {ads::AdKind::Interstitial, ads::AdKind::Rewarded,
                           ads::AdKind::RewardedInterstitial, ads::AdKind::AppOpen}) {
    SCOPED_TRACE(L::KindTitle(kind));
    const L::FullScreen l = L::FullScreenFor(kind, w.width, w.height);
    EXPECT_EQ(l.window, window);
    // The close button in the top right corner, a finger's size, above the card.
    EXPECT_NEAR(l.close.x + l.close.width, w.width - 12 * w.dp, 1e-3);
    EXPECT_NEAR(l.close.y, 12 * w.dp, 1e-3);
    // The minimum is in dp, so it grows with the window: 32 * 1.8 = 57.6 pixels at 1280x720.
    EXPECT_GE(l.close.height, 32 * w.dp);
    EXPECT_FALSE(overlap(l.close, l.card));
    EXPECT_TRUE(inside(window, l.card));
    EXPECT_EQ(L::HitTest(l, middle(l.close)), L::Hit::Close);
    // One pixel down keeps the point within the button's height, so only its x puts it outside.
    EXPECT_EQ(L::HitTest(l, {l.close.x - 1, l.close.y + 1}), L::Hit::None) << "just left of it";
    EXPECT_EQ(L::HitTest(l, {1, w.height - 1}), L::Hit::None) << "the backdrop";
    EXPECT_EQ(L::HitTest(l, {middle(l.card).x, l.card.y + 1}), L::Hit::None) << "the card";

    // An assertion rather than an expectation, because the lines below dereference the optional;
    // kinds without a reward stop at the next line.
    ASSERT_EQ(l.watch.has_value(), L::HasReward(kind));
    if (!l.watch) continue;
    EXPECT_TRUE(inside(l.card, *l.watch));
    EXPECT_EQ(L::HitTest(l, middle(*l.watch)), L::Hit::WatchToEnd);
    EXPECT_EQ(L::HitTest(l, {l.watch->x + l.watch->width / 2, l.watch->y - 1}), L::Hit::None);
  }
}

// A high-density screen draws into twice the pixels the window has points: the picture and the
// clicks must agree.
TEST_P(AdOverlayLayoutTest, TwiceTheWindowIsTwiceTheLayout) {
  const WindowCase w = GetParam();
  const auto doubled = [](const UiRect& r) { return UiRect{r.x * 2, r.y * 2, r.width * 2, r.height * 2}; };
  const auto near = [](const UiRect& a, const UiRect& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
           std::abs(a.width - b.width) < 1e-3f && std::abs(a.height - b.height) < 1e-3f;
  };
  for (int code = 0; code <= 6; ++code)
    EXPECT_TRUE(near(L::BannerRect(Banner(code), 2 * w.width, 2 * w.height),
                     doubled(L::BannerRect(Banner(code), w.width, w.height))))
        << code;
  // Rewarded is used because its layout also has the watch button, which is dereferenced below
  // without a check.
  const L::FullScreen one = L::FullScreenFor(ads::AdKind::Rewarded, w.width, w.height);
  const L::FullScreen two = L::FullScreenFor(ads::AdKind::Rewarded, 2 * w.width, 2 * w.height);
  EXPECT_TRUE(near(two.close, doubled(one.close)));
  EXPECT_TRUE(near(two.card, doubled(one.card)));
  EXPECT_TRUE(near(*two.watch, doubled(*one.watch)));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, AdOverlayLayoutTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are cast to int first: the float 1280 would print as
                           // 1280.000000.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST(AdOverlayLayoutTest, APointTakesTheTopVisibleBannerUnderIt) {
  // 1280×720: a top banner 576×90 in the middle, a medium rectangle 540×450 in the centre, a
  // hidden one at the bottom left, and a full-width strip at the top drawn over the first.
  const std::vector<ads::ShownBanner> banners = {Banner(0), Banner(6, 300, 250), Banner(4, 320, 50, false),
                                                 Banner(0, -1, 50)};
  // The expected value is an index into banners, or -1 for none. With a dp of 1.8 the rectangle is
  // 300 * 1.8 = 540 wide and starts at (1280 - 540) / 2 = 370, and its top is (720 - 450) / 2 =
  // 135, so (370, 135) is its very first pixel. The hidden banner would span x 0 to 576 and y 630
  // to 720, around (100, 700).
  const struct {
    Vector2 at;
    int banner;
  } cases[] = {
      {{640, 45}, 3},    // top: the later full-width strip lies over the first
      {{5, 5}, 3},       // the strip reaches the left edge
      {{640, 360}, 1},   // the medium rectangle
      {{369, 135}, -1},  // just left of it
      {{370, 135}, 1},   // its first column
      {{100, 700}, -1},  // the hidden banner takes nothing
      {{640, 600}, -1},  // the game
  };
  for (const auto& c : cases)
    EXPECT_EQ(L::BannerAt(banners, 1280, 720, c.at), c.banner) << c.at.x << "," << c.at.y;
  EXPECT_EQ(L::BannerAt({}, 1280, 720, {640, 45}), -1);
}

TEST(AdOverlayLayoutTest, EachKindHasItsTitleAndOnlyTheRewardedKindsAReward) {
  const struct {
    ads::AdKind kind;
    const char* title;
    bool reward;
  } kinds[] = {
      {ads::AdKind::Interstitial, "Interstitial", false},
      {ads::AdKind::Rewarded, "Rewarded video", true},
      {ads::AdKind::RewardedInterstitial, "Rewarded interstitial", true},
      {ads::AdKind::AppOpen, "App open", false},
      {ads::AdKind::Banner, "Banner", false},
  };
  for (const auto& k : kinds) {
    EXPECT_STREQ(L::KindTitle(k.kind), k.title);
    EXPECT_EQ(L::HasReward(k.kind), k.reward) << k.title;
  }
}

}  // namespace
