/*
 * Hands made-up HudFacts and a window size to HudMarks::Update() and checks the shapes it lays
 * out, with no scene or renderer. Crosshair arms, the hit arc and the hit cross come out as lines,
 * the radar as discs and a triangle, pointers as triangles, and the red edges as one vignette
 * number. The tests tell shapes apart by colour, by distance from the centre and by their place in
 * the lists, so drawing order is part of what they pin down. Sizes are given for a window 1080
 * high and scale with it.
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
  // Compares red, green and blue exactly and leaves alpha out, so a faded stroke still counts. The
  // order of the lines is kept, which the checks on the arms' directions and on the arc's ends
  // rely on.
  std::vector<HudLine> out;
  for (const HudLine& l : lines)
    if (l.color.r == color.r && l.color.g == color.g && l.color.b == color.b) out.push_back(l);
  return out;
}
const Color kWhite{1, 1, 1, 1};

TEST(HudMarksTest, TheCrosshairsArmsStandOffTheCentreWhereTheShotsConeMeetsTheScreen) {
  const struct {
    const char* what;
    float spread, fieldOfView, width, height;
    // Half the height times tan(spread) / tan(fieldOfView / 2). For 2 degrees at 65 in a 1080-high
    // window that is 540 * 0.0349 / 0.6371 = 29.6. The result is held between 5 scaled pixels and
    // a quarter of the height: a 40 degree cone would give 711 and stops at 270.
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
    // Arm length follows the shorter side, while the gap follows the height. On the upright phone
    // the unit is 720 / 1080, so arms are 9.3 pixels long, but the gap of 35.08 comes from the
    // height of 1280.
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
    // The arms must come in this order, as they are compared by index. Up is negative y because
    // the screen's y runs down.
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(ways[static_cast<std::size_t>(i)].x, expected[i].x, 1e-4f);
      EXPECT_NEAR(ways[static_cast<std::size_t>(i)].y, expected[i].y, 1e-4f);
    }
  }
}

TEST(HudMarksTest, TheHitArcLiesOnTheSideTheHitCameFromAndFadesOutWithinASecond) {
  const Color red{0.95f, 0.15f, 0.1f, 1};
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
    // The arc has no outline, so every line must be one of its red strokes.
    EXPECT_EQ(arc.size(), marks.lines().size()) << "nothing but the arc without a crosshair";
    // Rows with nothing drawn stop here, as there is no middle to work out from an empty list.
    if (c.alpha == 0) {
      EXPECT_TRUE(arc.empty());
      continue;
    }
    ASSERT_GE(arc.size(), 6u);
    const Vector2 centre{960, 540};
    Vector2 middle{};
    for (const HudLine& l : arc) {
      EXPECT_NEAR(Length(l.from - centre), 150, 0.1f);
      // The alpha falls in a straight line from 0.85 to nothing over one second: at half a second
      // it is 0.85 * 0.5 = 0.425.
      EXPECT_NEAR(l.color.a, c.alpha, 1e-4f);
      middle = middle + l.from + l.to;
    }
    // The mean of both ends of all strokes. It lies inside the circle, but for an even arc it
    // points from the centre to the arc's middle, and only that direction is compared.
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
  // A window without size must give no lines, even with both marks wanted. The same object then
  // draws once the size is real, so the empty result does not stick.
  marks.Update(both, 0, 0);
  EXPECT_TRUE(marks.lines().empty());
  marks.Update(both, 1920, 1080);
  EXPECT_FALSE(marks.lines().empty());
}

}  // namespace

namespace {

// Not the red of the hit arc. Strokes() matches colours exactly, so the two cannot be mistaken for
// each other.
const Color kRed{1.f, 0.18f, 0.12f, 1};

TEST(HudMarksTest, TheCrosshairTurnsRedOverAnEnemyAndKeepsItsDarkOutline) {
  for (const bool onEnemy : {false, true}) {
    SCOPED_TRACE(onEnemy ? "over an enemy" : "over the ground");
    HudFacts facts;
    facts.crosshair = true;
    facts.onEnemy = onEnemy;
    HudMarks marks;
    marks.Update(facts, 1920, 1080);
    EXPECT_EQ(Strokes(marks.lines(), onEnemy ? kRed : kWhite).size(), 4u);
    // The other colour must be absent: the arms change colour, and no second set is laid over the
    // first.
    EXPECT_EQ(Strokes(marks.lines(), onEnemy ? kWhite : kRed).size(), 0u);
    EXPECT_EQ(Strokes(marks.lines(), {0, 0, 0, 1}).size(), 4u);
    for (const HudLine& l : marks.lines()) EXPECT_GE(l.thickness, 4.f) << "readable on pale ground";
  }
}

TEST(HudMarksTest, TheEdgesPulseRedOnAHitAndStayRedAtLowHealth) {
  const struct {
    const char* what;
    float health, hitAge;  // hitAge below 0: never hit
    // Bounds on the red, from 0 to 1. The pulse starts near 0.6, is near 0.3 after 0.3 s and is
    // gone at 0.6 s. Low health alone gives at least 0.6 when nearly dead, so together with a
    // fresh pulse the red would pass 1, and it must stop at exactly 1.
    float least, most;
  } cases[] = {
      {"full health, never hit", 1, -1, 0, 0},
      {"full health, hit just now", 1, 0, 0.55f, 0.65f},
      {"full health, hit half a pulse ago", 1, 0.3f, 0.25f, 0.35f},
      {"full health, the pulse over", 1, 0.6f, 0, 0},
      {"just above low health", 0.36f, 5, 0, 0},
      // Below it, the red stays for good and deepens as the end nears.
      {"just below low health", 0.34f, 5, 0.35f, 0.40f},
      {"nearly dead", 0.05f, 5, 0.6f, 0.75f},
      {"nearly dead and hit", 0.05f, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float red = HudMarks::VignetteFor(c.health, c.hitAge);
    EXPECT_GE(red, c.least);
    EXPECT_LE(red, c.most);
    HudFacts facts;
    facts.alive = true;
    facts.health = c.health;
    // A negative age in the table stands for no hit at all. Update() has to reach the same value
    // from the hit flag as VignetteFor() does from the age.
    facts.hit = c.hitAge >= 0;
    facts.hitAge = c.hitAge;
    HudMarks marks;
    marks.Update(facts, 1280, 720);
    EXPECT_EQ(marks.vignette(), red);
    facts.alive = false;  // the dead see the death view instead
    marks.Update(facts, 1280, 720);
    EXPECT_EQ(marks.vignette(), 0);
  }
}

TEST(HudMarksTest, AShotThatLandsLeavesACrossAtTheCentreStrongerForAKillAndGoldForAHead) {
  const struct {
    HitMark mark;
    float age;
    bool shown;
    Color color;
    float length;  // of a stroke, in pixels of a 1080-high window
  } cases[] = {
      {HitMark::None, 0, false, {}, 0},
      {HitMark::Hit, 0, true, kWhite, 9},
      {HitMark::Hit, 0.3f, false, {}, 0},  // a plain hit is gone in a quarter second
      {HitMark::Head, 0, true, {1.f, 0.78f, 0.15f, 1}, 12},
      {HitMark::Kill, 0, true, kRed, 18},
      {HitMark::Kill, 0.4f, true, kRed, 18},  // a kill stays longer
      {HitMark::HeadKill, 0, true, {1.f, 0.78f, 0.15f, 1}, 22},
      {HitMark::HeadKill, 0.7f, false, {}, 0},
  };
  for (const auto& c : cases) {
    // Packs the row into one number for the failure message: the mark's value in the hundreds and
    // the age in tenths of a second, so 0.4 s adds 4.
    SCOPED_TRACE(static_cast<int>(c.mark) * 100 + static_cast<int>(c.age * 10));
    HudFacts facts;
    facts.alive = true;
    facts.hitMark = c.mark;
    facts.hitMarkAge = c.age;
    HudMarks marks;
    marks.Update(facts, 1920, 1080);
    const Vector2 centre{960, 540};
    std::vector<HudLine> cross;
    // The cross lies within 60 pixels of the centre, which keeps out anything drawn further away,
    // such as the hit arc at 150.
    for (const HudLine& l : marks.lines())
      if (Length(l.from - centre) < 60) cross.push_back(l);
    if (!c.shown) {
      EXPECT_TRUE(cross.empty());
      continue;
    }
    const std::vector<HudLine> light = Strokes(cross, c.color);
    ASSERT_EQ(light.size(), 4u);
    EXPECT_EQ(cross.size(), 8u) << "on dark outlines";
    for (const HudLine& l : light) {
      EXPECT_NEAR(Length(l.to - l.from), c.length, 0.01f);
      const Vector2 way = l.to - l.from;
      EXPECT_NEAR(std::abs(way.x), std::abs(way.y), 1e-3f) << "on the diagonals, clear of the crosshair";
    }
  }
}

// A sight `metres` ahead and `right` to the right, on the level.
HudSight SightAt(float right, float ahead, bool enemy = true) {
  HudSight s;
  s.enemy = enemy;
  s.onRadar = true;
  // The position on the ground, right and ahead, which places the dot on the radar. The view
  // position below adds a height and is the one that places a pointer on the screen.
  s.level = {right, ahead};
  s.view = {right, 0.5f, ahead};
  return s;
}

TEST(HudMarksTest, TheRadarSitsBelowTheBannerStripWithADotForEachFoundEnemyAndZone) {
  const struct {
    const char* what;
    HudSight sight;
    Vector2 way;      // from the radar's centre, on screen (y down); zero: at the centre
    // The radar reaches 50 m: 25 m ahead is 0.5, and 20 m back and 20 m left is 28.28 / 50 =
    // 0.5657. Anything further, like the sight at 400 m, stays on the rim at 1.
    float share;      // of the radar's reach
  } cases[] = {
      {"ahead", SightAt(0, 25), {0, -1}, 0.5f},
      {"to the right", SightAt(10, 0), {1, 0}, 0.2f},
      {"behind on the left", SightAt(-20, -20), {-0.7071f, 0.7071f}, 0.5657f},
      {"far away, on the rim", SightAt(0, -400), {0, 1}, 1},
      {"a zone ahead", SightAt(0, 25, false), {0, -1}, 0.5f},
  };
  for (const float height : {720.f, 1080.f}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(static_cast<int>(height)));
      HudFacts facts;
      facts.alive = true;
      facts.sights = {c.sight};
      HudMarks marks;
      marks.Update(facts, height * 16 / 9, height);
      const float scale = height / 1080;
      ASSERT_GE(marks.discs().size(), 3u) << "the face, then the dot on its dark ring";
      const Vector2 centre = marks.radarCentre();
      EXPECT_EQ(marks.discs().front().radius, marks.radarRadius());
      EXPECT_GE(centre.y - marks.radarRadius(), 140 * scale) << "clear of the banner";
      EXPECT_NEAR(marks.radarRadius(), 110 * scale, 1e-3f);
      const HudDisc& dot = marks.discs().back();
      const Vector2 off = dot.centre - centre;
      // Dots keep 10 scaled pixels inside the face. At 1080 that leaves 100 of the 110 pixels, so
      // a sight 25 m away sits 50 pixels from the centre.
      const float inner = marks.radarRadius() - 10 * scale;
      EXPECT_NEAR(Length(off), c.share * inner, 0.05f);
      EXPECT_NEAR(off.x / Length(off), c.way.x, 1e-3f);
      EXPECT_NEAR(off.y / Length(off), c.way.y, 1e-3f);
      const Color want = c.sight.enemy ? Color{1.f, 0.2f, 0.15f, 1} : Color{1.f, 0.78f, 0.15f, 1};
      // Red and green are enough here, as both dot colours have the same blue.
      EXPECT_EQ(dot.color.r, want.r);
      EXPECT_EQ(dot.color.g, want.g);
    }
  }
  HudFacts unseen;
  unseen.alive = true;
  unseen.sights = {SightAt(0, 10)};
  unseen.sights[0].onRadar = false;
  HudMarks marks;
  marks.Update(unseen, 1920, 1080);
  // The face of the radar remains, without any dot.
  EXPECT_EQ(marks.discs().size(), 1u) << "an enemy not yet found is not on the radar";
  unseen.alive = false;
  marks.Update(unseen, 1920, 1080);
  EXPECT_TRUE(marks.discs().empty() && marks.triangles().empty()) << "no radar for the dead";
}

TEST(HudMarksTest, APointedSightGetsAMarkOverItInViewOrAnArrowOnTheEdgeTowardIt) {
  const float w = 2400, h = 1080;
  const struct {
    const char* what;
    Vector3 view;
    // In view, the tip is the projected point: 2 m up at 20 m is 0.1, times 540 / tan(32.5), or
    // about 85 pixels above the middle. Out of view, it stops 48 pixels from the edge, and at the
    // top 48 below the strip of 140.
    Vector2 tip;   // where the coloured pointer's tip lands, within a few pixels
    Vector2 way;   // the way it points
  } cases[] = {
      {"straight ahead: over it, pointing down", {0, 2, 20}, {1200, 540 - 2 / 20.f * 540 / std::tan(32.5f * Mathf::Deg2Rad)}, {0, 1}},
      {"to the right, out of view", {30, 0, 1}, {2400 - 48, 540 + 0}, {1, 0}},
      {"to the left, out of view", {-30, 0, 1}, {48, 540}, {-1, 0}},
      {"behind on the left: turn left", {-5, 1, -20}, {48, 540}, {-1, 0}},
      {"straight behind: down, to turn round", {0, 1, -20}, {1200, 1080 - 48}, {0, 1}},
      // High above, an arrow stops below the banner's strip.
      {"high above", {0, 50, 1}, {1200, 140 + 48}, {0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The field of view is left at its default, and the first row's tip is worked out for 65
    // degrees. A change of that default moves the expected point.
    HudFacts facts;
    facts.alive = true;
    HudSight s;
    s.pointed = true;
    s.view = c.view;
    facts.sights = {s};
    HudMarks marks;
    marks.Update(facts, w, h);
    // The player's triangle on the radar, then the pointer on its dark shadow.
    ASSERT_EQ(marks.triangles().size(), 3u);
    const HudTriangle& p = marks.triangles().back();
    EXPECT_NEAR(p.a.x, c.tip.x, 2);
    EXPECT_NEAR(p.a.y, c.tip.y, 2);
    // Corner a is the tip and b and c form the base, so the line from the middle of the base to a
    // gives the direction.
    const Vector2 base = (p.b + p.c) * 0.5f;
    const Vector2 way = (p.a - base) * (1 / Length(p.a - base));
    EXPECT_NEAR(way.x, c.way.x, 1e-3f);
    EXPECT_NEAR(way.y, c.way.y, 1e-3f);
  }
  HudFacts unpointed;
  unpointed.alive = true;
  // Out of view to the right like the second row above, but not pointed at, so no arrow appears
  // for it.
  unpointed.sights = {SightAt(30, 1)};
  HudMarks marks;
  marks.Update(unpointed, w, h);
  EXPECT_EQ(marks.triangles().size(), 1u) << "only the player's own triangle";
}

}  // namespace
