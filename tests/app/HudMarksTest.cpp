/*
 * Gives HudMarks made-up facts and a window size, then measures the lines it lays out; no game or
 * renderer takes part. Positions are in pixels from the top left with y down. Strokes picks lines
 * out by colour, which tells the crosshair's arms from their outlines and finds the hit arc.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/render/HudMarks.h"

namespace {

float Length(Vector2 v) {
  return std::hypot(v.x, v.y);
}

// The light strokes, the ones drawn last over their outlines.
std::vector<HudLine> Strokes(const std::vector<HudLine>& lines, const Color& color) {
  // Alpha is left out of the match, so an arc that is fading is still found. The other channels
  // must be exactly equal.
  std::vector<HudLine> out;
  for (const HudLine& l : lines)
    if (l.color.r == color.r && l.color.g == color.g && l.color.b == color.b) out.push_back(l);
  return out;
}
const Color kWhite{1, 1, 1, 1};

TEST(HudMarksTest, TheCrosshairsArmsStandOffTheCentreWhereTheShotsConeMeetsTheScreen) {
  // The gap is half the height times tan(spread) / tan(half the field of view): for 2 and 65
  // degrees at 1080 that is 540 x 0.0349 / 0.6371 = 29.6. The upright phone uses its height too,
  // 640 x 0.0548 = 35.08. The last row would come to about 711, so it is held at 270.
  const struct {
    const char* what;
    float spread, fieldOfView, width, height;
    float gap;  // pixels from the centre to each arm's inner end
  } cases[] = {
      {"a pistol from the hip", 2, 65, 1920, 1080, 29.6f},
      {"the pistol aimed, the view zoomed to 50", 0.35f, 50, 1920, 1080, 7.07f},
      {"a rifle aimed at 45", 0.55f, 45, 1920, 1080, 12.51f},
      {"a shotgun from the hip", 6, 65, 1920, 1080, 89.09f},
      {"the pistol in a smaller window", 2, 65, 1280, 720, 19.73f},
      {"the pistol on a phone held upright", 2, 65, 720, 1280, 35.08f},
      // A still aim keeps the centre clear; a wild cone stays well inside the view.
      {"no spread at all", 0, 65, 1920, 1080, 5},
      {"no spread in a small window", 0, 65, 1280, 720, 5 * 720 / 1080.f},
      {"a cone wider than the view", 40, 65, 1920, 1080, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HudFacts facts;
    facts.crosshair = true;
    facts.spreadDegrees = c.spread;
    facts.fieldOfView = c.fieldOfView;
    HudMarks marks;
    marks.Update(facts, c.width, c.height);
    const Vector2 centre{c.width / 2, c.height / 2};
    const std::vector<HudLine> arms = Strokes(marks.lines(), kWhite);
    ASSERT_EQ(arms.size(), 4u);
    ASSERT_EQ(marks.lines().size(), 8u) << "each arm on its dark outline";
    EXPECT_EQ(marks.lines().back().color.r, 1.f) << "outlines first";
    // Arm length and the smallest gap scale with the window's shorter side. At 720 an arm is 14 x
    // 720 / 1080 = 9.33 pixels long.
    const float unit = std::min(c.width, c.height) / 1080;
    std::vector<Vector2> ways;
    for (const HudLine& arm : arms) {
      EXPECT_NEAR(Length(arm.from - centre), c.gap, 0.05f);
      EXPECT_NEAR(Length(arm.to - centre), c.gap + 14 * unit, 0.05f);
      const Vector2 way = (arm.to - arm.from) * (1 / Length(arm.to - arm.from));
      ways.push_back(way);
      // Each arm points straight out from the centre.
      const Vector2 out = (arm.from - centre) * (1 / Length(arm.from - centre));
      EXPECT_NEAR(way.x, out.x, 1e-4f);
      EXPECT_NEAR(way.y, out.y, 1e-4f);
    }
    // Up, right, down and left.
    const Vector2 expected[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The arms are compared by index, so the order in which Update lays them out is part of the
    // check.
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(ways[static_cast<std::size_t>(i)].x, expected[i].x, 1e-4f);
      EXPECT_NEAR(ways[static_cast<std::size_t>(i)].y, expected[i].y, 1e-4f);
    }
  }
}

TEST(HudMarksTest, TheHitArcLiesOnTheSideTheHitCameFromAndFadesOutWithinASecond) {
  const Color red{0.95f, 0.15f, 0.1f, 1};
  // The side is (sin bearing, -cos bearing), so 45 degrees gives (0.7071, -0.7071). Alpha falls in
  // a straight line from 0.85 to nothing over one second: at 0.5 s it is 0.85 x 0.5 = 0.425.
  const struct {
    const char* what;
    float bearing, age;
    Vector2 side;  // the arc's middle, from the centre, as a unit direction on screen (y down)
    float alpha;   // 0: none drawn
  } cases[] = {
      {"from ahead, just now", 0, 0, {0, -1}, 0.85f},
      {"from the right", 90, 0, {1, 0}, 0.85f},
      {"from behind", 180, 0, {0, 1}, 0.85f},
      {"from behind, the other way round", -180, 0, {0, 1}, 0.85f},
      {"from the left", -90, 0, {-1, 0}, 0.85f},
      {"from ahead and right", 45, 0, {0.7071f, -0.7071f}, 0.85f},
      {"half a second ago", 90, 0.5f, {1, 0}, 0.425f},
      {"nearly a second ago", 90, 0.95f, {1, 0}, 0.0425f},
      {"a second ago", 90, 1, {}, 0},
      {"long ago", 90, 30, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HudFacts facts;
    facts.hit = true;
    facts.hitBearingDegrees = c.bearing;
    facts.hitAge = c.age;
    HudMarks marks;
    marks.Update(facts, 1920, 1080);
    const std::vector<HudLine> arc = Strokes(marks.lines(), red);
    EXPECT_EQ(arc.size(), marks.lines().size()) << "nothing but the arc without a crosshair";
    // At exactly one second no line may be left, not even a fully clear one. There is then no
    // middle to work out, so the row ends here.
    if (c.alpha == 0) {
      EXPECT_TRUE(arc.empty());
      continue;
    }
    ASSERT_GE(arc.size(), 6u);
    const Vector2 centre{960, 540};
    Vector2 middle{};
    for (const HudLine& l : arc) {
      EXPECT_NEAR(Length(l.from - centre), 150, 0.1f);
      EXPECT_NEAR(l.color.a, c.alpha, 1e-4f);
      middle = middle + l.from + l.to;
    }
    // The mean of all the end points lies a little inside the circle, but on the line through the
    // arc's middle. Its direction is therefore what gets compared, after scaling to length 1.
    middle = middle * (1.f / (2 * static_cast<float>(arc.size())));
    const Vector2 side = (middle - centre) * (1 / Length(middle - centre));
    EXPECT_NEAR(side.x, c.side.x, 1e-3f);
    EXPECT_NEAR(side.y, c.side.y, 1e-3f);
    // A short arc, not a ring: its ends lie less than a quarter turn apart.
    EXPECT_LT(Length(arc.front().from - arc.back().to), 150 * std::sqrt(2.f));
  }
}

TEST(HudMarksTest, NothingIsDrawnWithoutAWeaponOrAHitOrAWindow) {
  HudFacts none;
  HudMarks marks;
  marks.Update(none, 1920, 1080);
  EXPECT_TRUE(marks.lines().empty());
  HudFacts both;
  both.crosshair = both.hit = true;
  // Both marks are wanted, but a window of no size leaves nowhere to put them. The same facts do
  // draw at 1920 x 1080 below, so the size alone made the difference.
  marks.Update(both, 0, 0);
  EXPECT_TRUE(marks.lines().empty());
  marks.Update(both, 1920, 1080);
  EXPECT_FALSE(marks.lines().empty());
}

}  // namespace
