/*
 * Checks what ReadHudFacts reports about a live player, first with the fixture's rig and then in a
 * whole mission. The tests change the weapon, view, damage, time scale or dialogs, run frames so
 * that the game takes the change up, and read the facts again. ReadHudFacts takes no arguments and
 * works from the game's shared state, so a copy read earlier does not follow later changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../kit/KitFixture.h"
#include "../scenes/MissionScene.h"
#include "app/render/HudFacts.h"
#include "engine/core/Camera.h"
#include "kit/AimControl.h"
#include "kit/KitInput.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "mission/GameDialogs.h"
#include "mission/PlayerWeapons.h"

namespace {

// A player at the origin looking along +z, with a pistol in slot 2 and a sniper rifle in slot 3.
class HudFactsTest : public KitTest {
 protected:
  // Must run first in each test of this fixture, since rig, pistol and sniper are filled in here.
  void StartPlayer() {
    Start([this](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      pistol = AddWeapon(rig, 2, "PistolM1911", settings());
      sniper = AddWeapon(rig, 3, "Snipper", settings());
    });
    // High enough that the test hits of 1 cannot kill. Floats near 1e9 are 64 apart, so taking off
    // 1 does not even change the value.
    rig.body->hitPoints = rig.body->maximumHitPoints = 1e9f;
    rig.holder->SelectWeaponNumber(2);
    Frames(1);
  }
  PlayerRig rig;
  Weapon* pistol = nullptr;
  Weapon* sniper = nullptr;
};

TEST_F(HudFactsTest, TheCrosshairShowsTheConeOfTheWeaponInHandAndStepsAsideForAScope) {
  StartPlayer();
  const struct {
    const char* what;
    int slot;
    bool aiming;
    bool crosshair;
    // Null where no crosshair is expected. The row for empty hands also has aiming off, so neither
    // check below reads a weapon for it.
    float Weapon::*spread;  // the cone it shows
  } cases[] = {
      {"the pistol from the hip", 2, false, true, &Weapon::spread},
      {"the pistol aimed down its sights", 2, true, true, &Weapon::aimSpread},
      {"the sniper rifle from the hip", 3, false, true, &Weapon::spread},
      {"the sniper rifle through its scope", 3, true, false, nullptr},
      {"empty hands", 0, false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The aim is let go for 30 frames before the switch, so the last row's zoom does not carry
    // over into this one.
    rig.input->state.aimHeld = false;
    Frames(30);
    rig.holder->SelectWeaponNumber(c.slot);
    rig.input->state.aimHeld = c.aiming;
    Frames(60);  // the view settles on its zoom
    const HudFacts facts = ReadHudFacts();
    EXPECT_EQ(facts.crosshair, c.crosshair);
    EXPECT_EQ(facts.fieldOfView, Camera::main()->fieldOfView);
    if (c.spread) {
      EXPECT_EQ(facts.spreadDegrees, rig.body->weapon->*c.spread);
    }
    if (c.aiming) {
      EXPECT_NEAR(facts.fieldOfView, rig.body->weapon->zoomFieldOfView, 0.5f);
    }
    EXPECT_FALSE(facts.hit);
  }
}

TEST_F(HudFactsTest, TheLatestHitsBearingIsTakenFromWhereTheViewLooksAndItsAgeInGameTime) {
  StartPlayer();
  // Bearings are degrees clockwise from the view, seen from above, with height left out. In the
  // last row the attacker lies at heading -90 and the view at 135: -90 - 135 = -225, which is the
  // same as 135.
  const struct {
    const char* what;
    Vector3 attacker, view;
    float bearing;
  } cases[] = {
      {"from the right", {5, 1.5f, 0}, {0, 0, 1}, 90},
      {"from the right, now faced", {5, 1.5f, 0}, {1, 0, 0}, 0},
      {"from the right, looking down at the ground",
       {5, 1.5f, 0},
       Vector3{1, -1.5f, 0}.normalized(),
       0},
      {"from behind", {0, 1.5f, -8}, {0, 0, 1}, 180},
      {"from ahead and to the left", {-4, 0, 4}, {0, 0, 1}, -45},
      {"from the west, facing south-east: behind on the right", {-6, 1, 0}, {1, 0, -1}, 135},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig.look->LookAlong(c.view);
    Frames(1);
    rig.body->ApplyDamage(1, c.attacker);
    const double hitAt = Time::time;
    Frames(1);
    HudFacts facts = ReadHudFacts();
    ASSERT_TRUE(facts.hit);
    // remainder wraps the difference, so a bearing of -180 matches an expected 180: -360 becomes
    // 0.
    const float off = std::remainder(facts.hitBearingDegrees - c.bearing, 360.f);
    EXPECT_NEAR(off, 0.f, 0.5f) << facts.hitBearingDegrees;
    EXPECT_NEAR(facts.hitAge, Time::time - hitAt, 1e-5);
    Frames(30);
    facts = ReadHudFacts();
    // One frame ran before the first reading and 30 since, so the hit is 31 frames old.
    EXPECT_NEAR(facts.hitAge, 31 * kFrame, 1e-4);
  }
}

TEST_F(HudFactsTest, AFrozenGameShowsNoMarksAndTheDeadNoCrosshair) {
  StartPlayer();
  rig.body->ApplyDamage(1, {4, 1.5f, 4});
  Frames(1);
  HudFacts facts = ReadHudFacts();
  EXPECT_TRUE(facts.crosshair && facts.hit);

  // Game time stands still at this scale, so the hit has not aged away; the freeze itself must
  // hide it.
  Time::timeScale = 0;
  Frames(1);
  facts = ReadHudFacts();
  EXPECT_FALSE(facts.crosshair || facts.hit);

  Time::timeScale = 1;
  // Twice the hit points StartPlayer gave, so this blow kills.
  rig.body->ApplyDamage(2e9f, {4, 1.5f, 4});
  Frames(1);
  facts = ReadHudFacts();
  EXPECT_FALSE(facts.crosshair);
  EXPECT_TRUE(facts.hit) << "the blow that killed still shows where it came from";
}

TEST(HudFactsMissionTest, TheMarksWaitForTheBriefingAndStepAsideForTheWeaponPanelAndThePause) {
  Mission m(4, 0);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) m.engine.Step(1.0 / 60);
  };
  frames(5);
  EXPECT_FALSE(ReadHudFacts().crosshair) << "the briefing is up";
  GameDialogs::instance->StartGame();
  // 90 steps of 1/60 s give the mission 1.5 s of play after the briefing.
  frames(90);
  EXPECT_TRUE(ReadHudFacts().crosshair);

  PlayerWeapons& weapons = *PlayerWeapons::instance;
  weapons.weapons();
  frames(1);
  EXPECT_FALSE(ReadHudFacts().crosshair) << "the weapon panel is open";
  weapons.weaponsPanel->SetActive(false);
  frames(1);
  EXPECT_TRUE(ReadHudFacts().crosshair);

  GameDialogs::instance->OnTapPause();
  frames(1);
  EXPECT_FALSE(ReadHudFacts().crosshair) << "paused";
  GameDialogs::instance->OnTapResume();
  frames(1);
  EXPECT_TRUE(ReadHudFacts().crosshair);
}

}  // namespace
