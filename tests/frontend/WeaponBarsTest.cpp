/*
 * Checks how a weapon's profile turns into the four bars, first against exact numbers and then
 * across the real weapon data. The table test changes one profile field at a time, which shows
 * both the bar that should move and those that should not. The second test loads the kit from the
 * content folder and compares the weapons pairwise, so it depends on that data as well as on
 * BarsFor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentFile.h"
#include "frontend/WeaponBars.h"
#include "kit/KitSettings.h"

namespace {

// A middling rifle: every case below changes one number of it.
WeaponProfile Rifle() {
  WeaponProfile p;
  p.damage = 60;
  p.range = 150;
  p.falloffStart = 50;
  p.fireInterval = 0.1f;
  p.spread = 2;
  p.aimSpread = 0.5f;
  return p;
}

// The four ints are the expected bars on a scale of 0 to 100, after the change has been applied to
// a fresh rifle.
struct BarCase {
  const char* name;
  std::function<void(WeaponProfile&)> change;
  int damage, range, fireRate, accuracy;
};

TEST(WeaponBarsTest, EachBarFollowsItsOwnNumberOfTheProfile) {
  // The expected numbers fit simple curves. Damage is half of bullet damage times pellets, capped
  // at 100, so 25 * 8 gives 100. Range grows with a square root: 10 * sqrt(50) / sqrt(2) is 50.
  // Fire rate is measured against 12 shots a second, so 10 shots give 83. Accuracy is 0.5 / (0.5 +
  // aimSpread), so 0.05 gives 91.
  const BarCase cases[] = {
      {"the rifle itself", [](WeaponProfile&) {}, 30, 50, 83, 50},
      {"more damage a bullet", [](WeaponProfile& p) { p.damage = 90; }, 45, 50, 83, 50},
      {"pellets multiply it", [](WeaponProfile& p) { p.damage = 25, p.pellets = 8; }, 100, 50, 83,
       50},
      {"a volley past a full enemy stays full", [](WeaponProfile& p) { p.damage = 500; }, 100, 50,
       83, 50},
      {"full damage carries further", [](WeaponProfile& p) { p.falloffStart = 200; }, 30, 100, 83,
       50},
      {"a short carry", [](WeaponProfile& p) { p.falloffStart = 8; }, 30, 20, 83, 50},
      {"the reach alone does not count", [](WeaponProfile& p) { p.range = 400; }, 30, 50, 83, 50},
      {"faster fire", [](WeaponProfile& p) { p.fireInterval = 0.075f; }, 30, 50, 100, 50},
      {"a bolt action", [](WeaponProfile& p) { p.fireInterval = 1.3f; }, 30, 50, 6, 50},
      {"a tighter aimed cone", [](WeaponProfile& p) { p.aimSpread = 0.05f; }, 30, 50, 83, 91},
      {"a wide aimed cone", [](WeaponProfile& p) { p.aimSpread = 3; }, 30, 50, 83, 14},
      {"the hip cone does not count", [](WeaponProfile& p) { p.spread = 8; }, 30, 50, 83, 50},
  };
  for (const BarCase& c : cases) {
    // A new rifle for each case keeps the changes from adding up.
    WeaponProfile p = Rifle();
    c.change(p);
    const WeaponBars bars = BarsFor(p);
    EXPECT_EQ(bars.damage, c.damage) << c.name;
    EXPECT_EQ(bars.range, c.range) << c.name;
    EXPECT_EQ(bars.fireRate, c.fireRate) << c.name;
    EXPECT_EQ(bars.accuracy, c.accuracy) << c.name;
  }
}

KitSettings ShippedKit() {
  // The environment variable wins; without it the folder is found from this source file's own
  // path, two levels up. A load that fails throws, so the test fails instead of ranking an
  // incomplete kit.
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  const std::filesystem::path folder =
      dir ? std::filesystem::path(dir)
          : std::filesystem::path(__FILE__).parent_path() / "../../content";
  return ContentFile::LoadOrThrow(folder / "kit.json", "content/kit.json", ReadKitSettings);
}

// Across the shipped weapons, a bar never puts one weapon ahead of another that its profile
// puts ahead: the shop cannot sell a weaker gun as the stronger one.
TEST(WeaponBarsTest, TheShippedWeaponsRankOnEachBarAsTheirProfilesRank) {
  const KitSettings kit = ShippedKit();
  // Without this check an empty kit would pass, since the loops below would compare nothing.
  ASSERT_EQ(kit.weapons.size(), 11u);
  struct Measure {
    const char* bar;
    std::function<float(const WeaponProfile&)> profile;  // bigger is better
    std::function<int(const WeaponBars&)> shown;
  };
  // Each profile measure is written so that bigger means better: the fire interval is inverted and
  // the aimed spread negated, because a smaller number is the better one for both.
  const Measure measures[] = {
      {"damage", [](const WeaponProfile& p) { return p.damage * static_cast<float>(p.pellets); },
       [](const WeaponBars& b) { return b.damage; }},
      {"range", [](const WeaponProfile& p) { return p.falloffStart; },
       [](const WeaponBars& b) { return b.range; }},
      {"fireRate", [](const WeaponProfile& p) { return 1 / p.fireInterval; },
       [](const WeaponBars& b) { return b.fireRate; }},
      {"accuracy", [](const WeaponProfile& p) { return -p.aimSpread; },
       [](const WeaponBars& b) { return b.accuracy; }},
  };
  for (const Measure& m : measures)
    for (const auto& [nameA, a] : kit.weapons)
      for (const auto& [nameB, b] : kit.weapons) {
        // Each pair is met in both orders, so testing only "a beats b" is enough. A weapon paired
        // with itself gets just the range check.
        const int barA = m.shown(BarsFor(a)), barB = m.shown(BarsFor(b));
        EXPECT_GE(barA, 0);
        EXPECT_LE(barA, 100);
        if (m.profile(a) > m.profile(b)) {
          // Equal bars are allowed because rounding and the cap can merge different profiles: 200
          // and 500 damage both show 100.
          EXPECT_GE(barA, barB) << m.bar << ": " << nameA << " over " << nameB;
        }
      }
  // The bars tell the families apart, not only order them.
  const auto bars = [&](const char* key) { return BarsFor(kit.Weapon(key)); };
  // These comparisons are strict, since the loops above would also accept bars that were the same
  // for every weapon.
  EXPECT_GT(bars("ShotGun").damage, bars("M4").damage);
  EXPECT_GT(bars("Snipper").range, bars("AK47").range);
  EXPECT_GT(bars("AK47").range, bars("ShotGun").range);
  EXPECT_GT(bars("M416").fireRate, bars("PistolM1911").fireRate);
  EXPECT_GT(bars("Snipper").accuracy, bars("M416").accuracy);
  EXPECT_GT(bars("M416").accuracy, bars("ShotGun").accuracy);
}

}  // namespace
