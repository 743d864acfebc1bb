#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../scenes/MissionScene.h"
#include "app/render/ModelParts.h"
#include "app/render/WorldLook.h"
#include "engine/core/RenderSettings.h"

namespace {

float Linear(float v) { return std::pow(std::max(v, 0.f), 2.2f); }
float Luminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
Color Parsed(const char* html) {
  Color c;
  EXPECT_TRUE(TryParseHtmlString(html, c)) << html;
  return c;
}

// What the three places of mode 4's first levels leave the renderer: their sky, haze and grade.
struct Place {
  const char* what;
  int level;
  std::string sky;
  float density = 0;
  Color fog;
};
std::vector<Place> Places() {
  std::vector<Place> out;
  for (auto [what, level] : {std::pair{"the port", 0}, {"the desert", 1}, {"the snow", 2}}) {
    Mission m(4, level);
    EXPECT_TRUE(RenderSettings::fog) << what;
    out.push_back({what, level, RenderSettings::skybox.name, RenderSettings::fogDensity, RenderSettings::fogColor});
  }
  return out;
}

// A soldier 40 m off must stay a dark figure against the haze behind him in every place: his
// olive, hazed as the renderer hazes it, at least half again as dark as the haze itself. The far
// edge of the level (90 m) still melts into the haze, and the ground at the player's feet is clear.
TEST(WorldLookTest, ASoldierFortyMetresOffStandsOutOfEachPlacesHaze) {
  for (const Place& p : Places()) {
    SCOPED_TRACE(p.what);
    ASSERT_GT(p.density, 0.f);
    const float share = WorldLook::FogShare(p.density, 40);
    const float soldier = Luminance(Material::kOliveDrab), haze = Luminance(p.fog);
    const float seen = soldier * (1 - share) + haze * share;
    EXPECT_GE((haze - seen) / haze, 0.5f) << "haze share at 40 m " << share;
    EXPECT_GE(WorldLook::FogShare(p.density, 90), 0.35f) << "the level's edge is hazed";
    EXPECT_EQ(WorldLook::FogShare(p.density, 8), 0.f) << "no haze at arm's length";
    EXPECT_LE(WorldLook::FogShare(p.density, 10000), WorldLook::kMostFog);
  }
}

// Each place has its own grade; a scene of no place keeps its colours. The snow, nearly one
// colour, is pulled apart: its snow and rock differ more once graded.
TEST(WorldLookTest, EachPlaceHasItsOwnGradeAndTheSnowIsPulledApart) {
  const std::vector<Place> places = Places();
  const WorldLook::Grade neutral{};
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(places[i].what);
    const WorldLook::Grade g = WorldLook::GradeFor(places[i].sky);
    EXPECT_NE(g, neutral) << places[i].sky;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(g, WorldLook::GradeFor(places[j].sky)) << places[j].what;
    // Black and white stay in range, and a grade tints neutrals without making them colours.
    for (const Color c : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, Color{0.5f, 0.5f, 0.5f, 1}}) {
      const Color out = WorldLook::Graded(g, c);
      for (float v : {out.r, out.g, out.b}) EXPECT_TRUE(v >= 0 && v <= 1);
      EXPECT_LT(std::max({out.r, out.g, out.b}) - std::min({out.r, out.g, out.b}), 0.15f);
    }
  }
  for (const char* elsewhere : {"MenuDusk", "Showroom", "SkyRange", ""}) {
    EXPECT_EQ(WorldLook::GradeFor(elsewhere), neutral) << elsewhere;
    const Color c{0.3f, 0.6f, 0.2f, 0.5f};
    const Color out = WorldLook::Graded(neutral, c);
    EXPECT_NEAR(out.r, c.r, 1e-5f);
    EXPECT_NEAR(out.g, c.g, 1e-5f);
    EXPECT_NEAR(out.b, c.b, 1e-5f);
    EXPECT_EQ(out.a, c.a);
  }
  const WorldLook::Grade snow = WorldLook::GradeFor(places[2].sky);
  const Color ground = Parsed("#F2F5F7"), rock = Parsed("#D8E0E6"), ice = Parsed("#BFD6E6");
  // Told apart by their relative contrast, which the eye reads whatever the brightness.
  const auto apart = [](Color a, Color b) { return (Luminance(a) - Luminance(b)) / Luminance(a); };
  for (const Color other : {rock, ice})
    EXPECT_GT(apart(WorldLook::Graded(snow, ground), WorldLook::Graded(snow, other)), 1.15f * apart(ground, other));
}

}  // namespace
