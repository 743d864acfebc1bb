/*
 * Plays short scenes with a player, weapons and enemies, and checks what ReadHudFacts() reports
 * between frames. The tests drive the rig's input, look control and weapon holder, step time with
 * Frames(), and read the facts afresh after each change, since a HudFacts value is kept as it was
 * when read. HudTargetTest adds an enemy and a finder to the same kind of set-up, for the tests of
 * aim and of shots. One test runs a whole mission to cover its dialogs and panels, and the last
 * one feeds hand-made bullets to HitMarkOf() without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../kit/KitFixture.h"
#include "../scenes/MissionScene.h"
#include "app/render/HudFacts.h"
#include "engine/core/Camera.h"
#include "kit/AimControl.h"
#include "kit/EnemyDamage.h"
#include "kit/KitInput.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "mission/EnemiesFinder.h"
#include "mission/GameDialogs.h"
#include "mission/PlayerWeapons.h"

namespace {

// A player at the origin looking along +z, with a pistol in slot 2 and a sniper rifle in slot 3.
class HudFactsTest : public KitTest {
 protected:
  void StartPlayer() {
    Start([this](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      pistol = AddWeapon(rig, 2, "PistolM1911", settings());
      sniper = AddWeapon(rig, 3, "Snipper", settings());
    });
    // Enough hit points to outlast the hits of 1 the tests deal, yet less than the 2e9 blow that
    // is meant to kill.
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
    // Each case starts from a lowered weapon and gets half a second's worth of frames to leave the
    // last case's zoom, so the order of the rows does not matter.
    rig.input->state.aimHeld = false;
    Frames(30);
    rig.holder->SelectWeaponNumber(c.slot);
    rig.input->state.aimHeld = c.aiming;
    Frames(60);  // the view settles on its zoom
    const HudFacts facts = ReadHudFacts();
    EXPECT_EQ(facts.crosshair, c.crosshair);
    EXPECT_EQ(facts.fieldOfView, Camera::main()->fieldOfView);
    // Rows without a crosshair have no cone to compare. The check also keeps the empty-handed row
    // from reading through rig.body->weapon.
    if (c.spread) {
      EXPECT_EQ(facts.spreadDegrees, rig.body->weapon->*c.spread);
    }
    // This covers the scope too: the view zooms in although the crosshair is gone.
    if (c.aiming) {
      EXPECT_NEAR(facts.fieldOfView, rig.body->weapon->zoomFieldOfView, 0.5f);
    }
    EXPECT_FALSE(facts.hit);
  }
}

TEST_F(HudFactsTest, TheLatestHitsBearingIsTakenFromWhereTheViewLooksAndItsAgeInGameTime) {
  StartPlayer();
  const struct {
    const char* what;
    Vector3 attacker, view;
    // Degrees clockwise from the view's heading, with height left out. Facing {1, 0, -1} is a
    // heading of 135 and an attacker at {-6, 1, 0} lies at -90, so the difference of -225 is the
    // same bearing as 135.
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
    // Taken before the next frame runs, so the age read after that frame is one frame and not
    // zero.
    const double hitAt = Time::time;
    Frames(1);
    HudFacts facts = ReadHudFacts();
    ASSERT_TRUE(facts.hit);
    // Folds the difference into -180 to 180, so that bearings a full turn apart agree: -180
    // reported for an expected 180 gives -360, which folds to 0.
    const float off = std::remainder(facts.hitBearingDegrees - c.bearing, 360.f);
    EXPECT_NEAR(off, 0.f, 0.5f) << facts.hitBearingDegrees;
    EXPECT_NEAR(facts.hitAge, Time::time - hitAt, 1e-5);
    Frames(30);
    facts = ReadHudFacts();
    // One frame before the first reading and 30 after it make 31.
    EXPECT_NEAR(facts.hitAge, 31 * kFrame, 1e-4);
  }
}

TEST_F(HudFactsTest, AFrozenGameShowsNoMarksAndTheDeadNoCrosshair) {
  StartPlayer();
  rig.body->ApplyDamage(1, {4, 1.5f, 4});
  Frames(1);
  HudFacts facts = ReadHudFacts();
  EXPECT_TRUE(facts.crosshair && facts.hit);

  // Only the time scale changes here. The hit is a frame old, so its mark goes because the game is
  // frozen and not because it has aged.
  Time::timeScale = 0;
  Frames(1);
  facts = ReadHudFacts();
  EXPECT_FALSE(facts.crosshair || facts.hit);

  Time::timeScale = 1;
  // Twice the hit points StartPlayer() gave, so this blow kills.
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
  // A second and a half of steps between the start of the game and the first look for the
  // crosshair.
  frames(90);
  EXPECT_TRUE(ReadHudFacts().crosshair);

  PlayerWeapons& weapons = *PlayerWeapons::instance;
  weapons.weapons();
  frames(1);
  EXPECT_FALSE(ReadHudFacts().crosshair) << "the weapon panel is open";
  // The panel is closed by switching its object off, not through a method of PlayerWeapons, so the
  // crosshair has to follow the panel's own state.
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

// An enemy ahead of a player who looks along +z, turned away so it stands still.
class HudTargetTest : public HudFactsTest {
 protected:
  void StartPlayerAndFinder() {
    // The same rig as StartPlayer() builds, repeated because the finder is created inside the same
    // Start() callback.
    Start([this](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      pistol = AddWeapon(rig, 2, "PistolM1911", settings());
      sniper = AddWeapon(rig, 3, "Snipper", settings());
      finder = s.CreateRoot("EnemiesFinder")->AddComponent<EnemiesFinder>();
    });
    rig.body->hitPoints = rig.body->maximumHitPoints = 1e9f;
    rig.holder->SelectWeaponNumber(2);
    // With no cone the pistol's bullet goes exactly where Aim() points, so a shot at the head
    // cannot stray to the body.
    pistol->spread = pistol->aimSpread = 0;
    Frames(1);
  }
  // A fresh enemy in place of the one before.
  void PlaceEnemy(Vector3 at) {
    if (enemy) Object::Destroy(enemy);
    enemy = SpawnEnemy(at, true, Quaternion::LookRotation({0, 0, 1}));
    // The finder is told of each new enemy by hand, and the frame after it lets the scene take in
    // the change before a test aims.
    finder->AddEnemy(enemy);
    Frames(1);
  }
  void Aim(Vector3 at) {
    // The line runs from the camera's eye, not from the player's feet at the origin. Both the look
    // control and the camera are turned along it, so they agree when the frame runs.
    const Vector3 eye = Camera::main()->transform().position();
    rig.look->LookAlong(at - eye);
    rig.cameraObj->transform().SetRotation(Quaternion::LookRotation(at - eye));
    Frames(1);
  }
  EnemiesFinder* finder = nullptr;
  GameObject* enemy = nullptr;
};

TEST_F(HudTargetTest, TheCrosshairIsOverAnEnemyWhenTheViewMeetsItWithinReach) {
  const struct {
    const char* what;
    // The enemy stands at 10 m or at 30 m, so the reach being tested lies somewhere between the
    // two. The miss at 10 m passes 1.6 m to the side.
    Vector3 enemy, aimAt;
    int slot;
    bool onEnemy;
  } cases[] = {
      {"at its chest, 10 m off", {0, 0, 10}, {0, 1.5f, 10}, 2, true},
      {"at its head", {0, 0, 10}, {0, 1.7f, 10}, 2, true},
      {"a metre and a half beside it", {0, 0, 10}, {1.6f, 1.5f, 10}, 2, false},
      {"at its chest, too far to tell", {0, 0, 30}, {0, 1.5f, 30}, 2, false},
      {"at it through a scope: no crosshair at all", {0, 0, 10}, {0, 1.5f, 10}, 3, false},
  };
  StartPlayerAndFinder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceEnemy(c.enemy);
    rig.input->state.aimHeld = false;
    Frames(30);
    rig.holder->SelectWeaponNumber(c.slot);
    rig.input->state.aimHeld = c.slot == 3;
    Frames(60);
    // Aiming comes last, once the weapon and the zoom have settled, so the eye position it reads
    // is the current one.
    Aim(c.aimAt);
    EXPECT_EQ(ReadHudFacts().onEnemy, c.onEnemy);
  }
}

TEST_F(HudTargetTest, EachShotThatLandsEarnsItsMarkAHeadAndAKillTellingApart) {
  const struct {
    const char* what;
    float aimY;      // at the enemy 10 m ahead; above its head, the sky
    float hitPoints; // the enemy's before the shot
    HitMark mark;
  } cases[] = {
      {"the chest of a strong enemy", 1.2f, 1e6f, HitMark::Hit},
      {"the head of a strong enemy", 1.65f, 1e6f, HitMark::Head},
      {"the chest of an enemy at its last hit point", 1.2f, 1, HitMark::Kill},
      {"the head of an enemy at its last hit point", 1.65f, 1, HitMark::HeadKill},
      {"over its head", 3, 1, HitMark::None},
  };
  StartPlayerAndFinder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceEnemy({0, 0, 10});
    // Set after PlaceEnemy() has run the enemy's first frame. At 1e6 it survives the shot and at 1
    // it dies of it, which is what separates Hit from Kill.
    enemy->GetComponent<EnemyDamage>()->hitPoints = c.hitPoints;
    Aim({0, c.aimY, 10});
    rig.input->state.fireHeld = true;
    // The trigger is down for a single frame, and the shot's own time is then read from the weapon
    // as the base for both ages.
    Frames(1);
    rig.input->state.fireHeld = false;
    const double firedAt = pistol->latestShot.time;
    ASSERT_GE(firedAt, 0);
    HudFacts facts = ReadHudFacts();
    EXPECT_EQ(facts.hitMark, c.mark);
    EXPECT_NEAR(facts.hitMarkAge, Time::time - firedAt, 1e-5);
    Frames(30);
    facts = ReadHudFacts();
    EXPECT_EQ(facts.hitMark, c.mark) << "the mark belongs to the shot until the next";
    // In game time: a killing head shot may slow the game.
    EXPECT_NEAR(facts.hitMarkAge, Time::time - firedAt, 1e-4);
  }
}

TEST(HitMarkTest, AKillBeatsAHitAndAnyHeadAmongTheBulletsMakesItAHeadShot) {
  const auto bullet = [](bool enemy, bool head, bool killed) {
    ShotBullet b;
    // The helper's bullets have all struck something; the three flags tell a wall from a body, a
    // head or a kill.
    b.struck = true;
    b.struckEnemy = enemy;
    b.struckHead = head;
    b.killed = killed;
    return b;
  };
  const struct {
    const char* what;
    // The flags may come from different bullets of one shot: a kill by the body and a harmless
    // pellet in the head together give HeadKill.
    std::vector<ShotBullet> bullets;
    HitMark mark;
  } cases[] = {
      {"no bullets", {}, HitMark::None},
      {"a wall", {bullet(false, false, false)}, HitMark::None},
      {"a body", {bullet(true, false, false)}, HitMark::Hit},
      {"pellets in a wall and a body", {bullet(false, false, false), bullet(true, false, false)}, HitMark::Hit},
      {"pellets in a body and a head", {bullet(true, false, false), bullet(true, true, false)}, HitMark::Head},
      {"a pellet that killed by the body, another in the head",
       {bullet(true, false, true), bullet(true, true, false)},
       HitMark::HeadKill},
      {"a killing body shot", {bullet(true, false, true)}, HitMark::Kill},
  };
  for (const auto& c : cases) EXPECT_EQ(HitMarkOf(c.bullets), c.mark) << c.what;
}

}  // namespace
