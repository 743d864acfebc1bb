/*
 * Checks the shipped tuning file and how mistakes in such a file are reported. One test loads the
 * real file and looks up the weapon profiles; another tries the level lookup on a table made by
 * hand. The last two parse short JSON texts, run `ReadKitSettings` over them and search the issues
 * gathered on the `ContentFile`, which name file, line and field, so the line breaks inside those
 * texts are part of the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"

namespace {

TEST(KitSettingsTest, TheShippedTuningLoadsWithEveryProfileTheGameUses) {
  const KitSettings k = LoadKitSettings();
  // One profile a weapon of the shop, by its key; the shop refuses to start without it.
  for (const char* profile : {"PistolM1911", "Deagle", "AK47", "AK47_b", "Snipper", "ShotGun", "ShotGun_b", "M4",
                              "M4_b", "Scar", "M416"})
    EXPECT_NO_THROW(k.Weapon(profile)) << profile;
  EXPECT_EQ(k.enemy.hitPoints, 200.f);  // the enemies' health bars divide by it
  EXPECT_GT(k.grenade.radius, 0.f);
}

TEST(KitSettingsTest, StartHitPointsFollowTheLevelAndTheLastEntryCarriesOn) {
  PlayerSettings p;
  // Levels count from 0 and are held to the table's ends: 40 reads entry 2, which is 120, and -3
  // reads entry 0, which is 150.
  p.startHitPointsByLevel = {150, 140, 120};
  EXPECT_EQ(p.StartHitPoints(0), 150);
  EXPECT_EQ(p.StartHitPoints(2), 120);
  EXPECT_EQ(p.StartHitPoints(40), 120);
  EXPECT_EQ(p.StartHitPoints(-3), 150);
}

TEST(KitSettingsTest, MistakesNameTheFieldAndLine) {
  const ContentFile file = ContentFile::Parse(R"({
  "player": {"startHitPointsByLevel": []},
  "weapons": {"pistol": {"damage": -5}},
  "grenade": {},
  "enemy": {},
  "headShotSlowMotionChance": 2,
  "headShotMultiplier": 3
})",
                                              "content/kit.json");
  ReadKitSettings(file.Root());
  std::vector<std::string> lines;
  for (const ContentIssue& i : file.Issues()) lines.push_back(i.ToString());
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.front(), ::testing::HasSubstr("content/kit.json:2: player.startHitPointsByLevel"));
  bool damage = false, chance = false;
  for (const auto& l : lines) {
    damage |= l.find("content/kit.json:3: weapons.pistol.damage") != std::string::npos;
    chance |= l.find("content/kit.json:6: headShotSlowMotionChance") != std::string::npos;
  }
  EXPECT_TRUE(damage);
  EXPECT_TRUE(chance);
}

TEST(KitSettingsTest, TheEnemysAimAndCoverFieldsNameTheirLineWhenOutOfRange) {
  const struct {
    const char* field;
    const char* value;
  } cases[] = {
      {"hitFactorWalking", "1.5"},   {"hitFactorSprinting", "-0.1"}, {"hitFactorCrouched", "2"},
      {"coverHoldSeconds", "-1"},    {"peekBurst", "0"},             {"peekBurst", "2.5"},
      {"coverGiveUpSeconds", "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    const ContentFile file = ContentFile::Parse(std::string(R"({
  "player": {},
  "weapons": {},
  "grenade": {},
  "enemy": {
    ")") + c.field + "\": " + c.value + R"(
  },
  "headShotSlowMotionChance": 0,
  "headShotMultiplier": 3
})",
                                                "content/kit.json");
    ReadKitSettings(file.Root());
    bool named = false;
    for (const ContentIssue& i : file.Issues())
      named |= i.ToString().find(std::string("content/kit.json:6: enemy.") + c.field) != std::string::npos;
    EXPECT_TRUE(named);
  }
}

}  // namespace
