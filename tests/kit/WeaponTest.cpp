/*
 * Plays the player's weapons from trigger to target: aim, hits, damage, ammunition, reloading,
 * rate of fire and spread, then the holder, pickups and in-game menu built on them. StartWith
 * makes a player with a weapon in slot 2 and selects it; the later fixtures extend that scene
 * through its callback. Tests write to rig.input, step frames and read the weapon's counters or
 * the velocity a bullet left on a floating box. The input state and time are shared within a test,
 * so a row that fires must wait out the firing interval before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "kit/AimControl.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitLayers.h"
#include "kit/KitAnimator.h"
#include "kit/KitInput.h"
#include "kit/KitMenu.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "kit/WeaponPickup.h"

namespace {

// Uses atan2 of cross and dot because acos is poor near zero: the cosine of 0.05 degrees lies only
// about six float steps below 1. Neither vector needs unit length, as both terms scale alike, so a
// velocity can be passed as it is.
float DegreesBetween(Vector3 a, Vector3 b) {
  return std::atan2(Vector3::Cross(a, b).magnitude(), Vector3::Dot(a, b)) * Mathf::Rad2Deg;
}

bool Played(const std::string& clip) {
  for (const std::string& name : AudioListener::Played(0))
    if (name == clip) return true;
  return false;
}

// A player at the origin looking along +z, holding the weapon of slot 2 (a pistol unless the
// test says otherwise).
class WeaponTest : public KitTest {
 protected:
  // Runs `more` last while the scene is built, so a callback may already use rig and weapon.
  // Whatever it adds, slot 2 is the one in hand when this returns.
  void StartWith(const std::string& profile, const std::function<void(Scene&)>& more = nullptr) {
    Start([this, profile, more](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      weapon = AddWeapon(rig, 2, profile, settings());
      if (more) more(s);
    });
    rig.holder->SelectWeaponNumber(2);
    Frames(1);
  }

  Vector3 Eye() const { return Camera::main()->transform().position(); }
  Vector3 View() const { return Camera::main()->transform().forward(); }

  void Aim(Vector3 direction) {
    rig.look->LookAlong(direction);
    // If turning the player's look leaves the view over 0.01 degrees off, the camera is turned
    // directly, so the shot goes along the wanted line.
    if (DegreesBetween(View(), direction) > 0.01f) rig.cameraObj->transform().SetRotation(Quaternion::LookRotation(direction));
    Frames(1);
  }

  // A loose box that floats where it is put: a bullet that hits it leaves its push in its
  // velocity, so the push tells which target was hit and along which line.
  static Rigidbody* Target(Vector3 at, Vector3 size) {
    GameObject* g = GameObject::Create("Target");
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    auto* body = g->AddComponent<Rigidbody>();
    body->useGravity = false;
    return body;
  }

  // The trigger held for one frame and let go.
  void PullTrigger() {
    rig.input->state.fireHeld = true;
    Frames(1);
    rig.input->state.fireHeld = false;
    // A frame has to see the trigger up, or a semi-automatic would take the next pull as the same
    // press.
    Frames(1);
  }

  PlayerRig rig;
  Weapon* weapon = nullptr;
};

TEST_F(WeaponTest, TheNearestTargetAlongTheViewIsHitAndNotTheOneBehindIt) {
  StartWith("PistolM1911");
  const struct {
    Vector3 view;
  } cases[] = {{{0, 0, 1}}, {Vector3{1, 0.2f, 1}.normalized()}, {Vector3{-1, -0.1f, 0.3f}.normalized()}};
  for (const auto& c : cases) {
    Aim(c.view);
    // The ray starts inside the player's own body, which the shot passes through.
    Rigidbody* front = Target(Eye() + c.view * 6.f, {1, 1, 1});
    // Larger than the front box and on the same line, so a bullet that went through the first
    // would push this one.
    Rigidbody* behind = Target(Eye() + c.view * 12.f, {3, 3, 3});
    Rigidbody* beyondRange = Target(Eye() + c.view * (weapon->range + 5.f) + Vector3{4, 0, 0}, {1, 1, 1});
    const int clip = weapon->bulletsLeft;
    PullTrigger();
    EXPECT_EQ(weapon->bulletsLeft, clip - 1);
    // Reads the push along the view; 0.9 of the force allows for a bullet up to about 25 degrees
    // off it.
    EXPECT_GT(Vector3::Dot(front->velocity, c.view), 0.9f * weapon->force) << c.view.x;
    EXPECT_EQ(behind->velocity, Vector3::zero());
    EXPECT_EQ(beyondRange->velocity, Vector3::zero());
    for (Rigidbody* b : {front, behind, beyondRange}) Object::Destroy(&b->gameObject());
    // Longer than the pistol's 0.22 s between shots, so the next row's pull fires.
    Seconds(0.5);
  }
}

TEST_F(WeaponTest, AHitReachesTheEnemyThroughThePartItStruckAtTheDamageOfItsRange) {
  StartWith("PistolM1911");
  weapon->spread = weapon->aimSpread = 0;  // a steady hand: every bullet where the view points
  const float full = settings().enemy.hitPoints, head = settings().headShotMultiplier;
  const struct {
    const char* part;
    float z, partY, multiplier;
    float partX = 0;  // across the enemy, for a limb off its middle
  } cases[] = {{"Chest", 10, 1.2f, 1}, {"Head", 10, 1.65f, head}, {"ThighL", 10, 0.6f, 0.7f, -0.1f},
               {"Chest", 52.5f, 1.2f, 1}, {"Armour", 10, 1.2f, 1}};  // armour: a plain collider on the enemy
  float x = -6;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.part) + " at " + std::to_string(c.z));
    // Enemies of earlier rows are not removed; each row moves 3 m across, from x = -3 to 9, to
    // have a clear line.
    x += 3;
    GameObject* enemy = SpawnEnemy({x, 0, c.z}, true);
    GameObject* behind = SpawnEnemy({x, 0, c.z + 3}, true);
    if (std::string(c.part) == "Armour") {
      GameObject* plate = enemy->AddChild("Armour");
      // Sits 0.3 m nearer to the player than the enemy's middle and has no BodyPart, so its hit
      // must count with multiplier 1.
      plate->transform().localPosition = {0, 1.2f, -0.3f};
      plate->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.05f};
    }
    Frames(1);
    const Vector3 aimAt{x + c.partX, c.partY, c.z};
    Aim(aimAt - Eye());
    RaycastHit hit;
    // Casts the same line first, to prove which part lies in the way and to get the distance that
    // the expected damage is worked out from.
    ASSERT_TRUE(Physics::Raycast(Eye(), aimAt - Eye(), hit, weapon->range, KitLayers::kPlayerShots));
    ASSERT_EQ(hit.gameObject()->name, c.part);
    PullTrigger();
    // At 10 m the pistol does its full 52, so the thigh loses 52 × 0.7 = 36.4. The chest at about
    // 52.5 m is in the fading stretch and loses roughly 36.
    EXPECT_NEAR(enemy->GetComponent<EnemyDamage>()->hitPoints, full - weapon->DamageAt(hit.distance) * c.multiplier, 1e-3f);
    EXPECT_EQ(behind->GetComponent<EnemyDamage>()->hitPoints, full);
    EXPECT_EQ(enemy->GetComponent<EnemyDamage>()->lastHitExplosion, false);
    Seconds(0.3);
  }
}

TEST_F(WeaponTest, AShotgunShellFiresEveryPelletAndUsesOneRound) {
  StartWith("ShotGun");
  // At 3 m a face of 6 by 6 m catches the whole cone, so no pellet's push is missing from the sum.
  Rigidbody* wall = Target(Eye() + Vector3{0, 0, 3}, {6, 6, 0.5f});
  PullTrigger();
  EXPECT_EQ(weapon->bulletsLeft, weapon->bulletsPerClip - 1);
  // The pellets' pushes add up in one body; slanted pellets give a little less along z, which the
  // 5 percent covers.
  EXPECT_NEAR(wall->velocity.z, weapon->pellets * weapon->force, 0.05f * weapon->pellets * weapon->force);
}

// What the screen draws a shot from: the muzzle beside the view, and each bullet's line out to
// what it struck.
TEST_F(WeaponTest, EachShotKeepsItsMomentMuzzleAndEveryBulletsLineToWhatItStruck) {
  Weapon* shotgun = nullptr;
  // Writes to the local through a reference; this is sound because the scene is built before
  // StartWith returns.
  StartWith("PistolM1911", [&](Scene&) { shotgun = AddWeapon(rig, 3, "ShotGun", settings()); });
  const Vector3 enemyAt{0, 0, 6};
  const struct {
    const char* what;
    int slot;
    Vector3 view;
    float wallAt;  // metres ahead along the axis it faces; 0 for none
    Vector3 facing;
    bool enemy;
  } cases[] = {
      {"a wall ahead", 2, {0, 0, 1}, 8, {0, 0, 1}, false},
      {"a wall to the right, looking down a little", 2, Vector3{1, -0.1f, 0.2f}.normalized(), 12, {1, 0, 0}, false},
      {"the open sky", 2, Vector3{0.3f, 0.5f, 1}.normalized(), 0, {}, false},
      {"an enemy", 2, {}, 0, {}, true},  // looking at its chest
      {"every pellet into a wall", 3, {0, 0, 1}, 5, {0, 0, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig.holder->SelectWeaponNumber(c.slot);
    Weapon* held = c.slot == 2 ? weapon : shotgun;
    // One known cone for both guns, so the same angle bound below holds for pistol and shotgun.
    held->spread = held->aimSpread = 0.5f;
    Frames(1);
    const Vector3 view = c.enemy ? (enemyAt + Vector3{0, 1.2f, 0} - Eye()).normalized() : c.view;
    Aim(view);
    GameObject* target = nullptr;
    if (c.wallAt > 0) {
      // Takes 29.5 off the axis the wall faces: facing z gives 30 × 30 × 0.5. Its near face is
      // therefore 0.25 m before its centre.
      const Vector3 size = Vector3{30, 30, 30} - c.facing * 29.5f;  // half a metre thick
      target = &Target(Eye() + c.facing * c.wallAt, size)->gameObject();
    }
    if (c.enemy) {
      target = SpawnEnemy(enemyAt, true, Quaternion::Euler(0, 180, 0));
      // With its AI running the enemy could move or act before the shot, and the expected distance
      // would no longer hold.
      target->GetComponent<EnemyAI>()->SetEnabled(false);
    }
    Frames(1);
    rig.input->state.fireHeld = true;
    Frames(1);
    // Taken after the step, when Time::time still shows the frame that fired, so it can be
    // compared for exact equality.
    const double firedAt = Time::time;
    rig.input->state.fireHeld = false;
    // A copy, so the checks keep this shot whatever the weapon records later.
    const WeaponShot shot = held->latestShot;

    EXPECT_EQ(shot.time, firedAt);
    EXPECT_EQ(shot.origin, Eye());
    // The muzzle: ahead of the eye, off to the right and below the line of sight.
    const Transform& camera = Camera::main()->transform();
    const Vector3 offset = shot.muzzle - Eye();
    EXPECT_GT(Vector3::Dot(offset, camera.forward()), 0.3f);
    EXPECT_GT(Vector3::Dot(offset, camera.right()), 0.f);
    EXPECT_LT(Vector3::Dot(offset, camera.up()), 0.f);
    EXPECT_LT(offset.magnitude(), 1.f);

    // The max lets a weapon with a pellet count of 0 still owe one bullet.
    ASSERT_EQ(static_cast<int>(shot.bullets.size()), std::max(1, held->pellets));
    for (const ShotBullet& b : shot.bullets) {
      EXPECT_NEAR(b.direction.magnitude(), 1.f, 1e-4f);
      // The cone is 0.5 degrees; the rest is room for float rounding.
      EXPECT_LE(DegreesBetween(b.direction, view), 0.52f);
      EXPECT_EQ(b.struck, target != nullptr);
      EXPECT_EQ(b.struckEnemy, c.enemy);
      if (c.wallAt > 0) {
        // The wall's near face, along this bullet's slant.
        const float ahead = Vector3::Dot(b.direction, c.facing);
        // Along (1, -0.1, 0.2) the wall at 12 m is met after about 12.04 m. Times 0.976, the
        // direction's share along the wall's axis, that is 11.75, the centre less half the
        // thickness.
        EXPECT_NEAR(b.distance * ahead, c.wallAt - 0.25f, 0.02f);
      } else if (!c.enemy) {
        // A bullet that strikes nothing records the full range, which gives the drawn line an end.
        EXPECT_EQ(b.distance, held->range);
      } else {
        EXPECT_NEAR(b.distance, 6.f, 0.5f);
      }
    }
    if (target) Object::Destroy(target);
    Seconds(1.5);
  }
}

TEST_F(WeaponTest, DamageIsFullUpToTheFalloffThenFadesAndIsNothingBeyondRange) {
  StartWith("PistolM1911");  // 52 to 25 m, half of it at 70 m
  // The fade is linear from 25 m to 70 m: 47.5 m is halfway, so half of the loss is taken and 52
  // becomes 39. The range itself still counts (26 at 70 m), and anything past it does nothing.
  const struct {
    float distance, damage;
  } cases[] = {{0, 52}, {25, 52}, {47.5f, 39}, {70, 26}, {70.5f, 0}, {300, 0}};
  for (const auto& c : cases) EXPECT_NEAR(weapon->DamageAt(c.distance), c.damage, 1e-4f) << c.distance;

  // The fading stretch is now zero metres long; the damage must stay full at the range and not
  // come from a division by zero.
  weapon->falloffStart = weapon->range;  // a weapon that does not fade
  EXPECT_FLOAT_EQ(weapon->DamageAt(weapon->range), 52);
  EXPECT_FLOAT_EQ(weapon->DamageAt(weapon->range + 1), 0);
}

TEST_F(WeaponTest, AnEmptyClipReloadsFromTheReserveAfterTheReloadTimeAndBlocksFiring) {
  StartWith("PistolM1911");  // 8 a clip, 64 beside, 1.4 s
  weapon->bulletsLeft = 1;
  PullTrigger();
  ASSERT_EQ(weapon->bulletsLeft, 0);
  // No reload was pressed: firing the last round starts it.
  EXPECT_TRUE(weapon->reloading);
  EXPECT_EQ(weapon->bulletsToReload, 8);

  // The reload began with the shot, so after 1.2 s and a few frames it is still short of 1.4 s.
  Seconds(1.2);
  PullTrigger();  // no shot while reloading
  EXPECT_TRUE(weapon->reloading);
  EXPECT_EQ(weapon->bulletsLeft, 0);
  // The reserve is charged when the reload ends, not when it starts: 64 here, 56 after the clip is
  // filled.
  EXPECT_EQ(weapon->ammo, 64);

  Seconds(0.2);
  EXPECT_FALSE(weapon->reloading);
  EXPECT_EQ(weapon->bulletsLeft, 8);
  EXPECT_EQ(weapon->ammo, 56);
  EXPECT_EQ(weapon->bulletsToReload, 0);
}

TEST_F(WeaponTest, AReloadTakesWhatTheReserveHasAndOnlyWhenItCanAddAnything) {
  // The rows use a clip of 8: from 3 rounds it needs 5, which takes 64 down to 59; from 0 with 5
  // in reserve it takes just those 5.
  StartWith("PistolM1911");
  const struct {
    int clip, reserve;
    bool starts;
    int clipAfter, reserveAfter;
  } cases[] = {
      {3, 64, true, 8, 59},   // a partial clip is topped up
      {0, 5, true, 5, 0},     // the reserve runs dry
      {8, 64, false, 8, 64},  // full already
      {3, 0, false, 3, 0},     // nothing to reload from
  };
  for (const auto& c : cases) {
    weapon->bulletsLeft = c.clip;
    weapon->ammo = c.reserve;
    rig.input->state.reloadPress = true;
    Frames(1);
    EXPECT_EQ(weapon->reloading, c.starts) << c.clip << "/" << c.reserve;
    // Rows that must not start wait as long as the others, so a late refill would be seen too.
    Seconds(weapon->reloadSeconds + 0.1);
    EXPECT_EQ(weapon->bulletsLeft, c.clipAfter) << c.clip << "/" << c.reserve;
    EXPECT_EQ(weapon->ammo, c.reserveAfter) << c.clip << "/" << c.reserve;
  }
}

TEST_F(WeaponTest, StoppingPuttingAwayOrFreezingHoldsBackTheReload) {
  StartWith("PistolM1911", [&](Scene&) { AddWeapon(rig, 3, "ShotGun", settings()); });
  // Leaves the clip half full, so there is something to add. The ASSERT returns from this lambda
  // alone; on failure the test body carries on.
  auto startReload = [&] {
    weapon->bulletsLeft = 4;
    rig.input->state.reloadPress = true;
    Frames(1);
    ASSERT_TRUE(weapon->reloading);
  };

  startReload();
  Seconds(0.7);
  weapon->StopReload();
  EXPECT_FALSE(weapon->reloading);
  // With the 0.7 s before it this makes 1.7 s, past the 1.4 s a reload takes, so a stopped reload
  // that finished anyway would show.
  Seconds(1.0);
  EXPECT_EQ(weapon->bulletsLeft, 4);
  EXPECT_EQ(weapon->ammo, 64);

  startReload();
  rig.holder->SelectWeaponNumber(3);  // switched away mid-reload
  EXPECT_FALSE(weapon->reloading);
  // Taking the pistol up again must not resume the reload that putting it away ended; 2 s would be
  // enough for it.
  rig.holder->SelectWeaponNumber(2);
  Seconds(2.0);
  EXPECT_EQ(weapon->bulletsLeft, 4);

  startReload();
  // Scaled time stands still, so the reload stays pending for as long as the freeze lasts and
  // finishes once the scale is back at 1.
  Time::timeScale = 0;
  Seconds(3.0);
  EXPECT_TRUE(weapon->reloading);
  EXPECT_EQ(weapon->bulletsLeft, 4);
  Time::timeScale = 1;
  Seconds(weapon->reloadSeconds + 0.1);
  EXPECT_EQ(weapon->bulletsLeft, 8);
}

TEST_F(WeaponTest, ASemiAutomaticFiresOncePerPressAndNotFasterThanItsInterval) {
  StartWith("PistolM1911");  // 0.22 s between shots
  rig.input->state.fireHeld = true;
  // At 0.22 s a shot, an automatic would have fired about five times in this second.
  Seconds(1.0);
  rig.input->state.fireHeld = false;
  Frames(1);
  EXPECT_EQ(weapon->bulletsLeft, 7);  // held a second: one shot

  Seconds(0.3);
  // The second press comes about 0.1 s after a shot and is refused. It is not saved up either: the
  // third press uses one round, not two.
  const struct {
    double waitBefore;
    int shots;
  } presses[] = {{0.0, 1}, {0.1, 0}, {0.3, 1}, {0.3, 1}};
  for (const auto& p : presses) {
    Seconds(p.waitBefore);
    const int before = weapon->bulletsLeft;
    PullTrigger();
    EXPECT_EQ(before - weapon->bulletsLeft, p.shots) << p.waitBefore;
  }
}

struct AutomaticCase {
  const char* profile;
  double frame;
  int frames, shots;  // shots: one per interval from the first frame held to the last
  // GoogleTest finds this by argument lookup and prints the case in words; without it a failure
  // would show raw bytes.
  friend void PrintTo(const AutomaticCase& c, std::ostream* os) {
    *os << c.profile << " at " << 1 / c.frame << " fps for " << c.frames << " frames";
  }
};

// WeaponTest already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AutomaticFireTest : public WeaponTest, public ::testing::WithParamInterface<AutomaticCase> {};

TEST_P(AutomaticFireTest, HeldItFiresAtItsIntervalWhateverTheFrameRate) {
  const AutomaticCase& c = GetParam();
  StartWith(c.profile);
  ASSERT_TRUE(weapon->automatic);
  rig.input->state.fireHeld = true;
  Frames(c.frames, c.frame);
  rig.input->state.fireHeld = false;
  // Counts shots by what is gone from the clip, so a case must end before the clip runs empty and
  // refills.
  EXPECT_EQ(weapon->bulletsPerClip - weapon->bulletsLeft, c.shots);
  EXPECT_TRUE(weapon->shooting);
  Frames(10, c.frame);
  EXPECT_FALSE(weapon->shooting);
}

// Shots are the whole intervals that fit between first and last frame, plus the first shot: 59
// frames are 0.983 s, which holds nine of 0.1 s, so 10. At 30 fps, 65 frames are 2.167 s and hold
// 27 of 0.08 s, so 28; rounding each interval up to 3 frames would give 22.
INSTANTIATE_TEST_SUITE_P(WeaponRates, AutomaticFireTest,
                         ::testing::Values(AutomaticCase{"AK47", 1.0 / 60, 60, 10},   // 0.1 s over 0.983 s
                                           AutomaticCase{"M4_b", 1.0 / 60, 132, 28},   // 0.08 s over 2.183 s
                                           AutomaticCase{"M4_b", 1.0 / 30, 66, 28}));  // not 3 frames a shot

TEST_F(WeaponTest, EveryShotLandsInsideTheConeAndAimingNarrowsIt) {
  StartWith("Snipper");  // 4.5 degrees from the hip, 0.05 aimed
  const Vector3 at = Eye() + Vector3{0, 0, 4};
  Rigidbody* wall = Target(at, {8, 8, 0.5f});
  // Shorter than a frame, so the interval never refuses a shot in the loop below.
  weapon->fireInterval = 0.01f;
  auto cone = [&](bool aiming) {
    std::vector<float> angles;
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      // The last bullet pushed the wall; put back and stopped, its velocity afterwards is the
      // direction of the next bullet alone.
      wall->transform().SetPosition(at);
      wall->velocity = Vector3::zero();
      // Keeps rounds in the clip, since an emptied one would start a reload and make Fire return
      // false.
      weapon->bulletsLeft = 5;
      // Both are set after the frame was stepped and right before Fire, so no update can change
      // them in between.
      rig.input->state.aimHeld = aiming;
      rig.aim->zoomed = aiming;
      EXPECT_EQ(weapon->CurrentSpread(), aiming ? weapon->aimSpread : weapon->spread);
      EXPECT_TRUE(weapon->Fire());
      angles.push_back(DegreesBetween(wall->velocity, View()));
    }
    return angles;
  };
  float hipMax = 0, aimMax = 0, hipSum = 0;
  for (float a : cone(false)) {
    EXPECT_LE(a, weapon->spread + 1e-3f);
    hipMax = std::max(hipMax, a);
    hipSum += a;
  }
  for (float a : cone(true)) {
    EXPECT_LE(a, weapon->aimSpread + 1e-3f);
    aimMax = std::max(aimMax, a);
  }
  EXPECT_GT(hipMax, 0.9f * weapon->spread);  // the whole cone is used, not a line
  EXPECT_GT(aimMax, 0.9f * weapon->aimSpread);
  // Bullets spread evenly over a disc lie on average two thirds of the radius out, here 3 of 4.5
  // degrees. Choosing the angle evenly instead would crowd them inward and average about half.
  EXPECT_GT(hipSum / 300, 0.5f * weapon->spread);  // spread over the face, not bunched in the middle
}

TEST_F(WeaponTest, NoShotWhileReloadingSprintingOrWithTheWeaponPutAway) {
  StartWith("PistolM1911");
  Frames(30);
  const struct {
    const char* why;
    bool reloading, sprint, hidden;
  } cases[] = {{"reloading", true, false, false}, {"sprinting", false, true, false}, {"hidden", false, false, true}};
  for (const auto& c : cases) {
    // The flags are written directly and Fire is called in the same frame, so no update can put
    // them back first.
    weapon->reloading = c.reloading;
    rig.movement->sprintActive = c.sprint;
    rig.movement->hideWeapon = c.hidden;
    EXPECT_FALSE(weapon->Fire()) << c.why;
  }
  weapon->reloading = rig.movement->sprintActive = rig.movement->hideWeapon = false;
  // Follows at once in the same frame: this shows that the flags caused the refusals, and that a
  // refused shot does not use up the firing interval.
  EXPECT_TRUE(weapon->Fire());
}

TEST_F(WeaponTest, AShotIsHeardSeenAndAnimatedAndAnEmptyGunClicks) {
  // The callback runs after the weapon has been made, so the member is already set here.
  StartWith("PistolM1911", [&](Scene&) { weapon->gameObject().AddComponent<AudioSource>(); });
  rig.input->state.fireHeld = true;
  Frames(1);
  EXPECT_TRUE(Played("pistol_fire"));
  EXPECT_TRUE(weapon->muzzleFlash->activeSelf());
  EXPECT_EQ(weapon->weaponAnimator->lastTrigger(), "Fire");
  rig.input->state.fireHeld = false;
  Frames(6);
  EXPECT_FALSE(weapon->muzzleFlash->activeSelf());

  // The reserve is emptied as well, or the empty clip would reload and there would be no click.
  weapon->bulletsLeft = weapon->ammo = 0;
  // Asked before the pull too, so that the click found below can be credited to it.
  EXPECT_FALSE(Played("dry_fire"));
  PullTrigger();
  EXPECT_TRUE(Played("dry_fire"));
}

// A mission of automatic fire sends thousands of triggers; the record must hold what is recent
// and stop growing, while the count still sees every shot.
TEST_F(WeaponTest, ALongFireKeepsTheAnimatorsRecordSmallAndItsLatestTriggerRight) {
  StartWith("M416");
  KitAnimator* animator = weapon->weaponAnimator;
  const std::uint64_t before = animator->triggerCount();
  std::size_t largest = 0;
  int shots = 0;
  rig.input->state.fireHeld = true;
  for (int frame = 0; frame < 60 * 60; ++frame) {  // a minute held down, reloads and all
    // Refilled every frame so that the reserve never ends the fire.
    weapon->ammo = weapon->maxAmmo;
    const int clip = weapon->bulletsLeft;
    Frames(1);
    // A shot lowers the clip and counts; a reload raises it, and the max turns that negative
    // difference into 0.
    shots += std::max(0, clip - weapon->bulletsLeft);
    largest = std::max(largest, animator->triggers().size());
  }
  rig.input->state.fireHeld = false;
  ASSERT_GT(shots, 400);
  // The record may grow to twice the kept number between trims, and a trim must leave at least the
  // kept number.
  EXPECT_LE(largest, 2 * KitAnimator::kKeptTriggers);
  EXPECT_GE(animator->triggers().size(), KitAnimator::kKeptTriggers);
  // At least, not exactly: triggers other than shots may be counted as well.
  EXPECT_GE(animator->triggerCount() - before, static_cast<std::uint64_t>(shots));
  EXPECT_EQ(animator->triggers().back(), animator->lastTrigger());

  PullTrigger();
  EXPECT_EQ(animator->lastTrigger(), "Fire");
}

// -- The plain holder ------------------------------------------------------------------------

class WeaponHolderTest : public WeaponTest {
 protected:
  // Adds four weapons beside the pistol in slot 2; the sniper's extra `false` leaves it unowned,
  // which the selection and pickup tests build on.
  void SetUp() override {
    StartWith("PistolM1911", [&](Scene&) {
      backup = AddWeapon(rig, 1, "Deagle", settings());
      rifle = AddWeapon(rig, 5, "AK47", settings());
      sniper = AddWeapon(rig, 7, "Snipper", settings(), false);
      grenade = AddGrenadeWeapon(rig, 10, settings());
    });
  }
  Weapon *backup = nullptr, *rifle = nullptr, *sniper = nullptr, *grenade = nullptr;
};

TEST_F(WeaponHolderTest, SelectingShowsOnlyTheChosenOwnedWeaponAndHandsItOver) {
  rig.holder->SelectWeaponNumber(5);
  EXPECT_EQ(rig.holder->currentWeapon, 5);
  EXPECT_EQ(rig.holder->CurrentWeapon(), rifle);
  for (int slot : {1, 2, 7, 10}) EXPECT_FALSE(rig.holder->weaponOrder[slot]->activeSelf()) << slot;
  EXPECT_TRUE(rifle->gameObject().activeSelf());
  EXPECT_EQ(rifle->weaponAnimator->lastTrigger(), "Ready");
  // Aim, body and look each hold their own pointer to the weapon in hand, so a switch has to
  // update all three.
  EXPECT_EQ(rig.aim->weapon, rifle);
  EXPECT_EQ(rig.body->weapon, rifle);
  EXPECT_EQ(rig.look->weapon, rifle);

  for (int ignored : {7, 4, 40, -1}) {  // not owned, an empty slot, no such slots
    rig.holder->SelectWeaponNumber(ignored);
    EXPECT_EQ(rig.holder->currentWeapon, 5) << ignored;
    EXPECT_TRUE(rifle->gameObject().activeSelf()) << ignored;
  }

  rig.holder->SelectWeaponNumber(0);  // empty hands are always there
  EXPECT_EQ(rig.holder->currentWeapon, 0);
  EXPECT_FALSE(rifle->gameObject().activeSelf());
  EXPECT_EQ(rig.aim->weapon, nullptr);
}

TEST_F(WeaponHolderTest, TheTotalCountsOwnedWeaponsThatCountFromSlotOne) {
  rig.holder->UpdateTotalWeapons();
  EXPECT_EQ(rig.holder->totalWeapons, 3);  // 1, 2 and 5; not the unowned sniper, not the grenade
  sniper->haveWeapon = true;
  backup->addsToTotalWeaps = false;
  // The flags were changed directly, so the total is stale until this call. One weapon joins and
  // one leaves: slots 2, 5 and 7 make 3 again.
  rig.holder->UpdateTotalWeapons();
  EXPECT_EQ(rig.holder->totalWeapons, 3);
}

TEST_F(WeaponHolderTest, DroppingTheWeaponInHandThrowsItAheadWithItsReserveAndFallsBack) {
  // Static because the weapon stores just its address, which must stay valid for as long as the
  // weapon may drop it.
  static const Prefab dropped{"PistolOnTheGround", [](GameObject& root) {
                                root.AddComponent<Rigidbody>();
                                auto* trigger = root.AddComponent<BoxCollider>();
                                trigger->isTrigger = true;
                                root.AddComponent<WeaponPickup>();
                              }};
  // The fallback is slot 1 if owned, else empty hands at 0, even though the rifle in slot 5 is
  // owned in both rows. The rifle is why the total is 2 or 1.
  const struct {
    bool backupOwned;
    int fallback;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto& c : cases) {
    // Dropping clears ownership and the reserve, so each row sets them anew.
    weapon->haveWeapon = true;
    weapon->weaponDropObj = &dropped;
    weapon->ammo = 40;
    backup->haveWeapon = c.backupOwned;
    rig.holder->SelectWeaponNumber(2);
    rig.holder->DropWeaponNumber(2);
    EXPECT_FALSE(weapon->haveWeapon);
    EXPECT_EQ(rig.holder->currentWeapon, c.fallback);
    EXPECT_EQ(rig.holder->totalWeapons, c.backupOwned ? 2 : 1);

    GameObject* onGround = Engine::Current().Find("PistolOnTheGround(Clone)");
    ASSERT_NE(onGround, nullptr);
    const Vector3 offset = onGround->transform().position() - Eye();
    EXPECT_GT(Vector3::Dot(offset, View()), 0.5f);  // out of the player's reach, ahead
    EXPECT_GT(Vector3::Dot(onGround->GetComponent<Rigidbody>()->velocity, View()), 1.f);
    const WeaponPickup* pickup = onGround->GetComponent<WeaponPickup>();
    EXPECT_EQ(pickup->weaponNumber, 2);
    EXPECT_EQ(pickup->ammo, 40);
    // The reserve moves to the pickup and is not copied; otherwise dropping and taking back would
    // double it.
    EXPECT_EQ(weapon->ammo, 0);
    // Removed so that the search by name in the next row finds that row's own drop.
    Object::Destroy(onGround);
    Frames(1);
  }

  rig.holder->SelectWeaponNumber(5);
  rig.holder->DropWeaponNumber(7);  // not owned: nothing happens
  rig.holder->DropWeaponNumber(1);  // not the one in hand: it goes, the rifle stays
  EXPECT_FALSE(backup->haveWeapon);
  EXPECT_EQ(rig.holder->currentWeapon, 5);
}

TEST_F(WeaponHolderTest, GiveAllWeaponsAndAmmoOwnsAndFillsEveryWeaponHiddenOnesToo) {
  // Emptied and disowned first, so whatever is found afterwards was given by the call.
  for (Weapon* w : {weapon, backup, rifle, sniper, grenade}) {
    w->haveWeapon = false;
    w->ammo = 0;
    w->bulletsLeft = 0;
  }
  rig.holder->GiveAllWeaponsAndAmmo();
  for (Weapon* w : {weapon, backup, rifle, sniper, grenade}) {
    EXPECT_TRUE(w->haveWeapon) << w->name();
    EXPECT_EQ(w->ammo, w->maxAmmo) << w->name();
    EXPECT_EQ(w->bulletsLeft, w->bulletsPerClip) << w->name();
  }
  EXPECT_EQ(grenade->ammo, settings().grenade.maxAmmo);
  // Five are owned now, but the grenade does not count toward the total.
  EXPECT_EQ(rig.holder->totalWeapons, 4);
}

// -- Pickups ---------------------------------------------------------------------------------

class WeaponPickupTest : public WeaponHolderTest {
 protected:
  // A pickup lying 3 m ahead of the player; walking onto it is a move of the body.
  WeaponPickup* Lay(int slot, int ammo) {
    GameObject* g = GameObject::Create("Pickup");
    g->transform().SetPosition({0, 0.3f, 3});
    auto* trigger = g->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1, 0.6f, 1};
    auto* pickup = g->AddComponent<WeaponPickup>();
    pickup->weaponNumber = slot;
    pickup->ammo = ammo;
    // Waits past the pickup's settling time, so the tests meet one that is ready to be taken.
    Seconds(WeaponPickup::kSettleSeconds + 0.1);
    return pickup;
  }
  void WalkTo(Vector3 at) {
    rig.root->transform().SetPosition(at);
    // The body is placed, not walked, so its new position is passed to physics before the frames
    // in which the overlap is noticed.
    Physics::SyncTransforms();
    Frames(2);
  }
};

TEST_F(WeaponPickupTest, WalkingOntoAPickupRunsTheGameRuleFirstThenHandsTheWeaponOver) {
  // A Ref turns false once its object is destroyed, so it can be tested after the pickup is gone;
  // a plain pointer would dangle.
  Ref<WeaponPickup> pickup = Lay(7, 10);
  int hookCalls = 0;
  // Starts as true, so a false later proves that the hook ran and saw the weapon not yet owned.
  bool ownedDuringHook = true;
  KitHooks::weaponPickup = [&](WeaponPickup& p) {
    ++hookCalls;
    ownedDuringHook = rig.holder->WeaponAt(p.weaponNumber)->haveWeapon;
  };
  // Makes room for the ten rounds, which the cap would otherwise swallow.
  const int reserve = sniper->ammo - 10;
  sniper->ammo = reserve;
  WalkTo({0, 0, 3});
  EXPECT_EQ(hookCalls, 1);
  EXPECT_FALSE(ownedDuringHook);
  EXPECT_TRUE(sniper->haveWeapon);
  EXPECT_EQ(sniper->ammo, reserve + 10);
  EXPECT_EQ(rig.holder->currentWeapon, 7);
  EXPECT_EQ(rig.holder->totalWeapons, 4);
  EXPECT_FALSE(pickup);  // gone from the level

  Ref<WeaponPickup> more = Lay(7, 1000);
  // The player still stands where the new pickup lies, so he is moved off first and then enters
  // it.
  WalkTo({0, 0, 0});
  WalkTo({0, 0, 3});
  EXPECT_EQ(hookCalls, 2);
  EXPECT_EQ(sniper->ammo, sniper->maxAmmo);  // never past what can be carried
}

TEST_F(WeaponPickupTest, OnlyThePlayerTakesItAndOnlyOnce) {
  WeaponPickup* pickup = Lay(7, 10);
  // A moving body inside the trigger, but not the player: it must leave the pickup untaken.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetPosition({0, 0.3f, 3});
  crate->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  crate->AddComponent<Rigidbody>()->useGravity = false;
  Frames(2);
  EXPECT_FALSE(pickup->taken);
  EXPECT_FALSE(sniper->haveWeapon);

  int hookCalls = 0;
  KitHooks::weaponPickup = [&](WeaponPickup&) { ++hookCalls; };
  pickup->Take(*rig.root);
  // Comes before any frame, while the pickup can still be reached, so it is its own record of
  // being taken that must stop the second handover.
  pickup->Take(*rig.root);
  EXPECT_TRUE(pickup->taken);
  EXPECT_EQ(hookCalls, 1);
}

TEST_F(WeaponPickupTest, AFullHandDropsTheWeaponInHandToMakeRoomUnlessItMayNotBeDropped) {
  const struct {
    bool droppable;
    bool rifleKept;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    rifle->haveWeapon = true;
    sniper->haveWeapon = false;
    rifle->droppable = c.droppable;
    rig.holder->SelectWeaponNumber(5);
    rig.holder->UpdateTotalWeapons();
    // Makes the hands exactly full, so taking one more weapon needs a free place.
    rig.holder->maxWeapons = rig.holder->totalWeapons;
    Lay(7, 0)->Take(*rig.root);
    // If the rifle may not be dropped it stays, and the sniper is handed over all the same, one
    // above the maximum.
    EXPECT_EQ(rifle->haveWeapon, c.rifleKept) << c.droppable;
    EXPECT_TRUE(sniper->haveWeapon);
    EXPECT_EQ(rig.holder->currentWeapon, 7);
    Frames(1);
  }
}

// -- The in-game menu ------------------------------------------------------------------------

class KitMenuTest : public WeaponTest {
 protected:
  void StartMenu(int storedType) {
    // Stored before the scene is built, so the menu finds it when it starts.
    PlayerPrefs::SetInt(KitMenu::kGameTypeKey, storedType);
    StartWith("PistolM1911", [&](Scene& s) {
      rifle = AddWeapon(rig, 5, "AK47", settings(), false);
      GameObject* menuObj = s.CreateRoot("KitMenu");
      menu = menuObj->AddComponent<KitMenu>();
      // The position in this list is the game type that shows the group, so types 0 to 2 exist.
      for (int i = 0; i < 3; ++i) menu->enemyGroups.push_back(s.CreateRoot("Enemies" + std::to_string(i)));
    });
  }
  std::vector<bool> Shown() const {
    std::vector<bool> on;
    for (GameObject* g : menu->enemyGroups) on.push_back(g->activeSelf());
    return on;
  }
  KitMenu* menu = nullptr;
  Weapon* rifle = nullptr;
};

TEST_F(KitMenuTest, TheStoredGameTypeShowsOnlyItsEnemyGroupAndSetGameTypeStoresAndSwitches) {
  StartMenu(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));

  // Operations are looked up by their text name, so renaming one breaks callers without a compile
  // error.
  ASSERT_NE(menu->FindOperation("SetGameType"), nullptr);
  EXPECT_EQ(menu->FindOperation("SetGameType")->Call(1), "");
  EXPECT_EQ(PlayerPrefs::GetInt(KitMenu::kGameTypeKey), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

  menu->SetGameType(7);  // no such group: kept, and the groups stay as they are
  EXPECT_EQ(PlayerPrefs::GetInt(KitMenu::kGameTypeKey), 7);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(KitMenuTest, GiveAllWeaponsAndAmmoReachesThePlayersWeapons) {
  StartMenu(0);
  // Lowered first, so that a full reserve afterwards shows the menu's call reached the weapon in
  // hand as well as the unowned rifle.
  weapon->ammo = 3;
  ASSERT_NE(menu->FindOperation("GiveAllWeaponsAndAmmo"), nullptr);
  EXPECT_EQ(menu->FindOperation("GiveAllWeaponsAndAmmo")->Call({}), "");
  EXPECT_TRUE(rifle->haveWeapon);
  EXPECT_EQ(rifle->ammo, rifle->maxAmmo);
  EXPECT_EQ(weapon->ammo, weapon->maxAmmo);
}

}  // namespace
