/*
 * Plays the kit's player in a live scene and checks its slow-motion easing, hit points and death,
 * movement, look and aiming. Most tests call `Play`, which builds the rig and runs a first frame,
 * then write input through `in()`, step frames and read the outcome from the rig's parts and
 * transforms. Many expected values are computed from the loaded tuning, so a test states a
 * relation rather than a number. `Time::timeScale`, the hooks, the preferences and the log are
 * shared statics; the fixture sets them up afresh for each test, so a test can leave them changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KitFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "kit/AimControl.h"
#include "kit/KitInput.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/TouchLookPad.h"
#include "kit/Weapon.h"

namespace {

// Radians in a degree, since std::sin and std::cos take radians: 90 becomes about 1.5708.
constexpr float kDeg = 0.01745329f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Compares whole lines, so a line with more text before or after `line` is not counted.
int CountLines(const std::string& line) {
  int n = 0;
  for (const std::string& l : Logging::Lines(0))
    if (l == line) ++n;
  return n;
}

// The player standing on the flat test ground at the origin; `extra` adds to the level.
class PlayerTest : public KitTest {
 protected:
  // Has to run before `in()`, `Feet()` or other uses of `rig`, whose pointers are filled in while
  // the scene is being built. `extra` runs once the player exists, and a first frame has passed by
  // the time this returns.
  void Play(const std::function<void(Scene&)>& extra = nullptr, Vector3 at = {0, 0, 0}) {
    Start([this, extra, at](Scene& s) {
      rig = MakePlayer(s, at);
      if (extra) extra(s);
    });
  }
  // `centre` is the middle of the box, so one of height h stands on the ground when its centre is
  // at y = h / 2.
  static GameObject* Box(Scene& s, Vector3 centre, Vector3 size) {
    GameObject* g = s.CreateRoot("Box");
    g->transform().localPosition = centre;
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  // A reference to the live state, not a copy: a held control stays held over the following frames
  // until the test changes it.
  KitInputState& in() { return rig.input->state; }
  Vector3 Feet() const { return rig.root->transform().position(); }

  PlayerRig rig;
};

// ---- slow motion --------------------------------------------------------------------------

TEST(PlayerBodyEaseTest, ASlowedGameComesBackToSpeedWithoutOvershooting) {
  struct Case {
    float start;
    double withinSeconds;  // at 3 per second, the whole way but the tolerance, plus a frame
  };
  // The time allowed is the distance to 1 divided by 3: from 0.2 there is 0.8 to go, so 0.8 / 3,
  // about 0.27 s or 16 frames.
  const Case cases[] = {{0.5f, 1.0 / 6}, {0.2f, 0.8 / 3}, {0.01f, 0.99 / 3}, {2.f, 1.0 / 3}, {1.3f, 0.3 / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    float s = c.start;
    double t = 0;
    // The limit of 5 s ends the loop if the easing stalls, and the time check below then fails.
    while (std::abs(s - 1.f) > PlayerBody::kEaseTolerance && t < 5) {
      s = PlayerBody::EaseTimeScale(s, 1.f / 60);
      t += 1.0 / 60;
      EXPECT_TRUE(c.start < 1 ? s <= 1.f : s >= 1.f) << s << " at " << t;
    }
    EXPECT_LE(t, c.withinSeconds + 1.0 / 60 + 1e-6);
    // Once inside the tolerance it is left alone.
    EXPECT_EQ(PlayerBody::EaseTimeScale(s, 1.f / 60), s);
  }
  // One long frame (a hitch) ends at normal speed, not beyond it.
  EXPECT_FLOAT_EQ(PlayerBody::EaseTimeScale(0.5f, 2.f), 1.f);
  // 2 s at 3 per second is a change of 6, which would carry 3 down to -3 if the step did not stop
  // at 1.
  EXPECT_FLOAT_EQ(PlayerBody::EaseTimeScale(3.f, 2.f), 1.f);
}

TEST(PlayerBodyEaseTest, AFrozenGameAndOneNearNormalSpeedAreLeftAlone) {
  // Zero and below count as frozen, while 0.97 and 1.04 lie within the tolerance. Ten seconds of
  // frames and an exact comparison would show even a slow drift.
  for (float start : {0.f, -0.5f, 0.97f, 1.04f, 1.f}) {
    SCOPED_TRACE(start);
    float s = start;
    for (int i = 0; i < 600; ++i) s = PlayerBody::EaseTimeScale(s, 1.f / 60);
    EXPECT_EQ(s, start);
  }
}

TEST_F(PlayerTest, TheBodyInTheSceneEasesTheGameSpeedInRealTime) {
  Play();
  struct Case {
    float start;
    int frames;
    float low, high;
  };
  // 0.5 takes 9 or 10 frames of 3 × 1/60 each; a frozen game stays frozen for 10 s.
  const Case cases[] = {{0.5f, 11, 0.95f, 1.f}, {0.f, 600, 0.f, 0.f}, {0.97f, 120, 0.97f, 0.97f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // `Frames` advances real time whatever the scale is, so the frozen case still runs its 600
    // frames.
    Time::timeScale = c.start;
    Frames(c.frames);
    EXPECT_GE(Time::timeScale, c.low - 1e-6f);
    EXPECT_LE(Time::timeScale, c.high + 1e-6f);
  }
}

// ---- hit points and death -----------------------------------------------------------------

TEST_F(PlayerTest, DeathIsReportedOnceAndNothingHurtsAfterIt) {
  std::vector<float> seen;
  int deaths = 0;
  bool hitAgain = true;
  // Both hooks refer to this test's locals. They are set before `Play`, which keeps them; the
  // world's constructor and destructor are what reset them.
  KitHooks::playerHit = [&](PlayerBody& body, float hp) {
    seen.push_back(hp);
    // A rule that deals more damage from inside the hook must not make the player die twice.
    if (hp < 1 && std::exchange(hitAgain, false)) body.ApplyDamage(5);
  };
  KitHooks::playerDeath = [&](PlayerBody& body) {
    ++deaths;
    body.ApplyDamage(5);
  };
  Play();
  PlayerBody& body = *rig.body;
  const float start = body.hitPoints;
  // Zero and negative damage must neither call the hook nor change the hit points; otherwise -20
  // would work as healing.
  body.ApplyDamage(0);
  body.ApplyDamage(-20);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(body.hitPoints, start);

  body.ApplyDamage(start - 10);
  body.ApplyDamage(9.5f);  // 0.5 left: below 1 counts as dead
  // Two direct hits and one dealt from inside the first hook: 10, then 0.5, then 0.5 - 5 = -4.5.
  // The 5 dealt from the death hook adds no entry, because the player is already dead by then.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen[0], 10.f);
  EXPECT_FLOAT_EQ(seen[1], 0.5f);
  EXPECT_FLOAT_EQ(seen[2], -4.5f);
  EXPECT_TRUE(body.dead);
  // The outer `ApplyDamage` resumes after the nested one with the hit points below 1 in both, yet
  // only one of the two may report the death.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(CountLines("Player Die"), 1);

  // Death is final: healing 50 from -4.5 would bring the player back above 1, so it has to be
  // ignored just as the damage is.
  body.ApplyDamage(30);
  body.HealPlayer(50);
  Frames(5);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(CountLines("Player Die"), 1);
  EXPECT_FLOAT_EQ(body.hitPoints, -4.5f);
}

TEST_F(PlayerTest, HealingStopsAtTheMaximum) {
  Play();
  // 40 lost and 15 regained leave 25 missing; the 1000 that follows fills only those 25.
  rig.body->ApplyDamage(40);
  rig.body->HealPlayer(15);
  EXPECT_FLOAT_EQ(rig.body->hitPoints, rig.body->maximumHitPoints - 25);
  rig.body->HealPlayer(1000);
  EXPECT_FLOAT_EQ(rig.body->hitPoints, rig.body->maximumHitPoints);
}

TEST_F(PlayerTest, StartHitPointsFollowTheLevelAndTheGameTypeIsRead) {
  const std::vector<int>& table = settings().player.startHitPointsByLevel;
  ASSERT_GE(table.size(), 3u);
  // An index beyond the table, which should fall back to its last entry.
  const int past = static_cast<int>(table.size()) + 5;
  // Written before `Start`, because the bodies pick the game type up from the preferences as the
  // scene comes to life.
  PlayerPrefs::SetInt("Game Type", 3);
  std::vector<PlayerBody*> bodies;
  Start([&](Scene& s) {
    for (int level : {0, 2, past}) {
      // Placing each body at three times its level keeps them metres apart, so they do not push on
      // each other.
      PlayerBody* body = MakePlayer(s, {static_cast<float>(level) * 3, 0, 0}).body;
      // Set inside the builder, before the scene goes live: the starting hit points are worked out
      // from it then.
      body->levelIndex = level;
      bodies.push_back(body);
    }
  });
  const float expected[] = {static_cast<float>(table[0]), static_cast<float>(table[2]),
                            static_cast<float>(table.back())};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bodies[i]->hitPoints, expected[i]) << i;
    EXPECT_EQ(bodies[i]->maximumHitPoints, expected[i]) << i;
    EXPECT_EQ(bodies[i]->gameType, 3);
  }
  EXPECT_NE(expected[0], expected[2]) << "the shipped tuning makes later levels harder";
}

// ---- movement -----------------------------------------------------------------------------

enum class Gait { kWalk, kSprint, kCrouch, kAim };

struct GaitCase {
  const char* name;
  Vector3 facing;
  float moveX, moveY;
  bool sprint, crouch, aim;
  Gait gait;  // the speed it should reach
  // World direction of travel, which is the input turned by `facing`: forward input while facing
  // +x gives +x.
  Vector3 heading;
  bool canRun, prone;
};
// GoogleTest finds this through argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const GaitCase& c, std::ostream* os) { *os << c.name; }

class PlayerGaitTest : public PlayerTest, public ::testing::WithParamInterface<GaitCase> {};

TEST_P(PlayerGaitTest, MovesAtItsSpeedInTheBodysFrame) {
  const GaitCase& c = GetParam();
  const PlayerSettings& p = settings().player;
  // Crouching has a speed of its own, while aiming scales the walking speed. Cases that hold two
  // controls at once name the gait that should win.
  const float speed = c.gait == Gait::kSprint   ? p.sprintSpeed
                      : c.gait == Gait::kCrouch ? p.crouchSpeed
                      : c.gait == Gait::kAim    ? p.walkSpeed * p.aimSpeedFactor
                                                : p.walkSpeed;
  Play();
  rig.look->LookAlong(c.facing);
  in().aimHeld = c.aim;  // the sights are up before the run starts
  Frames(1);
  in().moveX = c.moveX;
  in().moveY = c.moveY;
  in().sprintHeld = c.sprint;
  in().crouchHeld = c.crouch;
  const Vector3 from = Feet();
  Seconds(1);
  const Vector3 travel = Feet() - from;
  // A few frames to get going, then the full speed.
  EXPECT_NEAR(travel.magnitude(), speed, 0.1f * speed);
  // Measured at the end of the second, when the start is over, so the tolerance is far tighter
  // than for the distance travelled.
  EXPECT_NEAR(Flat(rig.movement->velocity).magnitude(), speed, 0.01f);
  // A dot product of 0.999 allows about 2.6 degrees between the travel and the expected heading.
  EXPECT_GT(Vector3::Dot(travel.normalized(), c.heading), 0.999f);
  EXPECT_NEAR(Feet().y, 0.f, 1e-3f);
  EXPECT_TRUE(rig.movement->grounded);
  EXPECT_EQ(rig.movement->canRun, c.canRun);
  EXPECT_EQ(rig.movement->sprintActive, c.canRun);
  EXPECT_EQ(rig.movement->proneMove, c.prone);
  EXPECT_EQ(rig.movement->movingForward, c.moveY > 0);
  EXPECT_EQ(rig.movement->movingBackward, c.moveY < 0);
  // Crouching lowers the body and the eye.
  EXPECT_EQ(rig.root->GetComponent<CapsuleCollider>()->height, c.crouch ? p.crouchHeight : p.height);
  // The eye moves to its new height over several frames, so this holds only because a second has
  // passed.
  EXPECT_NEAR(rig.cameraObj->transform().localPosition.y, c.crouch ? p.crouchEyeHeight : p.eyeHeight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerGaits, PlayerGaitTest,
    ::testing::Values(
        GaitCase{"walk", {0, 0, 1}, 0, 1, false, false, false, Gait::kWalk, {0, 0, 1}, false, false},
        GaitCase{"walkTurnedRight", {1, 0, 0}, 0, 1, false, false, false, Gait::kWalk, {1, 0, 0}, false, false},
        GaitCase{"back", {0, 0, 1}, 0, -1, false, false, false, Gait::kWalk, {0, 0, -1}, false, false},
        GaitCase{"strafe", {0, 0, 1}, 1, 0, false, false, false, Gait::kWalk, {1, 0, 0}, false, false},
        GaitCase{"diagonalIsNoFaster", {0, 0, 1}, 1, 1, false, false, false, Gait::kWalk, {0.7071f, 0, 0.7071f}, false, false},
        GaitCase{"sprint", {0, 0, 1}, 0, 1, true, false, false, Gait::kSprint, {0, 0, 1}, true, false},
        GaitCase{"sprintBackwardsWalks", {0, 0, 1}, 0, -1, true, false, false, Gait::kWalk, {0, 0, -1}, false, false},
        GaitCase{"crouch", {0, 0, 1}, 0, 1, false, true, false, Gait::kCrouch, {0, 0, 1}, false, true},
        GaitCase{"crouchBeatsSprint", {0, 0, 1}, 0, 1, true, true, false, Gait::kCrouch, {0, 0, 1}, false, true},
        GaitCase{"aim", {0, 0, 1}, 0, 1, false, false, true, Gait::kAim, {0, 0, 1}, false, false},
        GaitCase{"aimBeatsSprint", {0, 0, 1}, 0, 1, true, false, true, Gait::kAim, {0, 0, 1}, false, false}),
    [](const ::testing::TestParamInfo<GaitCase>& i) { return std::string(i.param.name); });

struct WallCase {
  const char* name;
  float thickness;
  double dt;  // long frames move the body far at once
  bool sprint;
  float strafe;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class PlayerWallTest : public PlayerTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PlayerWallTest, StopsThePlayerWhichSlidesAlongIt) {
  const WallCase& c = GetParam();
  const float radius = settings().player.radius;
  // The side of the wall nearest the player: a wall 0.5 thick centred on z 3 has it at 2.75. The
  // feet should stop one body radius short of that.
  const float face = 3 - c.thickness / 2;
  // 40 m wide, so a player sliding along it for 3 s does not come round its end.
  Play([c](Scene& s) { Box(s, {0, 1.5f, 3}, {40, 3, c.thickness}); });
  in().moveY = 1;
  in().moveX = c.strafe;
  in().sprintHeld = c.sprint;
  // At 0.25 s a frame this is only 12 steps, and a sprinting step is far longer than the thin
  // wall's 5 cm. Testing just the end position of a step would let the body pass through.
  Seconds(3, c.dt);
  EXPECT_LE(Feet().z, face - radius + 0.02f);
  EXPECT_GT(Feet().z, face - radius - 0.1f);  // it got there
  EXPECT_NEAR(Feet().y, 0.f, 1e-3f);
  if (c.strafe > 0) {
    EXPECT_GT(Feet().x, 3.f);  // kept its speed along the wall
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerWalls, PlayerWallTest,
                         ::testing::Values(WallCase{"walkIntoIt", 0.5f, 1.0 / 60, false, 0},
                                           WallCase{"thinAtFourFramesASecond", 0.05f, 0.25, true, 0},
                                           WallCase{"slideAlong", 0.5f, 1.0 / 60, false, 1}),
                         [](const ::testing::TestParamInfo<WallCase>& i) { return std::string(i.param.name); });

// A step of three quarters of the step height is walked onto; a little more than the step
// height (the body's round underside touches its edge from above) or half as much again is a wall.
class PlayerStepTest : public PlayerTest, public ::testing::WithParamInterface<float> {};

TEST_P(PlayerStepTest, ALowStepIsClimbedAndAHigherOneIsNot) {
  const PlayerSettings& p = settings().player;
  // The parameter is a multiple of the step height, so the cases follow the tuning; those below 1
  // should be climbed.
  const float height = p.stepHeight * GetParam();
  const bool climbs = GetParam() < 1;
  Play([height](Scene& s) { Box(s, {0, height / 2, 3}, {6, height, 2}); });  // front face at z 2
  in().moveY = 1;
  Seconds(0.9);  // 3.4 m or so: onto the box, not off its far side
  if (climbs) {
    EXPECT_GT(Feet().z, 2.f);
    EXPECT_NEAR(Feet().y, height, 1e-3f);
    EXPECT_TRUE(rig.movement->grounded);
  } else {
    // Half a radius rather than a whole one, because the round underside reaches over a low edge
    // before it touches.
    EXPECT_LT(Feet().z, 2.f - p.radius * 0.5f);
    EXPECT_NEAR(Feet().y, 0.f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerSteps, PlayerStepTest, ::testing::Values(0.75f, 1.15f, 1.5f));

TEST_F(PlayerTest, UnderALowCeilingTheCrouchLastsUntilThereIsRoom) {
  const PlayerSettings& p = settings().player;
  // Halfway between the two body heights, so the player fits crouched and does not fit standing.
  const float gap = (p.crouchHeight + p.height) / 2;
  // The box is 1 m thick and centred half a metre above `gap`, which puts its underside exactly at
  // `gap`.
  Play([gap](Scene& s) { Box(s, {0, gap + 0.5f, 4}, {6, 1, 4}); });  // a ceiling over z 2 to 6
  in().crouchHeld = true;
  Frames(1);
  const float eye = rig.cameraObj->transform().localPosition.y;
  EXPECT_LT(eye, p.eyeHeight);  // the eye drops smoothly, not at once
  EXPECT_GT(eye, p.crouchEyeHeight);
  in().moveY = 1;
  // The frame limit turns a blocked player into a failed assertion below instead of an endless
  // loop.
  for (int i = 0; i < 600 && Feet().z < 4; ++i) Frames(1);
  ASSERT_GE(Feet().z, 4.f);
  in().crouchHeld = false;
  // `moveY` is still 1, so the player keeps walking, but ten frames are too few to leave the
  // ceiling, whose far edge is at z 6.
  Frames(10);
  EXPECT_TRUE(rig.movement->crouched);
  EXPECT_EQ(rig.root->GetComponent<CapsuleCollider>()->height, p.crouchHeight);
  // The centre must pass the edge by a whole radius before the body is clear, with 0.1 m to spare.
  // The extra frame below gives the movement a chance to stand up.
  for (int i = 0; i < 600 && Feet().z < 6 + p.radius + 0.1f; ++i) Frames(1);
  Frames(1);
  EXPECT_FALSE(rig.movement->crouched);
  EXPECT_EQ(rig.root->GetComponent<CapsuleCollider>()->height, p.height);
}

TEST_F(PlayerTest, AJumpLeavesTheGroundOnceAndComesBack) {
  Play();
  const PlayerSettings& p = settings().player;
  in().jumpPress = true;
  float top = 0;
  bool left = false;
  // 20 frames are a third of a second, so the second press below comes while the player is still
  // in the air.
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    left |= !rig.movement->grounded;
    top = std::max(top, Feet().y);
  }
  in().jumpPress = true;  // in the air: no second jump
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    top = std::max(top, Feet().y);
  }
  EXPECT_TRUE(left);
  // The top of a throw is v² / 2g: a speed of 5 against a gravity of 20, for example, gives 25 /
  // 40 = 0.625 m. The 5 cm allow for motion in whole frames. A second jump from the air would go
  // higher.
  EXPECT_NEAR(top, p.jumpSpeed * p.jumpSpeed / (2 * p.gravity), 0.05f);
  EXPECT_TRUE(rig.movement->grounded);  // 1 s after the jump; one jump lasts 0.5 s
  EXPECT_NEAR(Feet().y, 0.f, 1e-3f);
}

TEST_F(PlayerTest, WalkingOffALedgeLandsOnTheBoxBelow) {
  Play(
      [](Scene& s) {
        Box(s, {0, 2, 0}, {4, 4, 4});      // the ledge, top at 4 m, edge at z 2
        Box(s, {0, 0.5f, 4.5f}, {4, 1, 5});  // below it, top at 1 m
      },
      {0, 4, 0});
  // Lets the player settle on the ledge, so that `grounded` is true when the loop below starts
  // waiting for it to turn false.
  Frames(2);
  ASSERT_NEAR(Feet().y, 4.f, 1e-3f);
  in().moveY = 1;
  int frames = 0;
  while (rig.movement->grounded && frames++ < 120) Frames(1);
  ASSERT_FALSE(rig.movement->grounded);
  // Letting go as soon as the feet leave the ledge keeps the landing on the lower box, which spans
  // z 2 to 7; the last two checks confirm it.
  in().moveY = 0;
  Seconds(1.5);
  EXPECT_TRUE(rig.movement->grounded);
  EXPECT_NEAR(Feet().y, 1.f, 1e-3f);
  EXPECT_GT(Feet().z, 2.f);
  EXPECT_LT(Feet().z, 7.f);
}

TEST_F(PlayerTest, AFrozenGameHoldsThePlayerStillEvenInTheAir) {
  Play(nullptr, {0, 3, 0});
  Time::timeScale = 0;
  // The player starts 3 m up and has already begun to fall in the frame `Play` ran, so the
  // position to hold is read after the freeze, not taken from the start.
  Frames(1);
  const Vector3 at = Feet();
  in().moveY = 1;
  in().sprintHeld = true;
  in().jumpPress = true;
  Frames(120);
  // An exact comparison: gravity, the run and the jump must all add nothing while the scale is 0.
  EXPECT_EQ(Feet(), at);
  Time::timeScale = 1;
  Seconds(1);
  EXPECT_NEAR(Feet().y, 0.f, 1e-3f);  // and falls once the game runs again
}

// ---- look ---------------------------------------------------------------------------------

TEST_F(PlayerTest, LookingSidewaysTurnsTheBodyButNotInAFrozenGame) {
  Play();
  const float k = rig.look->DegreesPerUnit();
  in().lookX = 100;
  Frames(1);
  EXPECT_TRUE(rig.look->rotating);
  const float yaw = 100 * k;
  const Vector3 f = rig.root->transform().forward();
  // Yaw is measured from +z towards +x, so the forward direction is (sin yaw, 0, cos yaw); a yaw
  // of 90 faces +x.
  EXPECT_NEAR(f.x, std::sin(yaw * kDeg), 1e-4f);
  EXPECT_NEAR(f.z, std::cos(yaw * kDeg), 1e-4f);
  // The camera has no pitch yet, so it has to look exactly where the body faces.
  EXPECT_NEAR(Vector3::Dot(rig.cameraObj->transform().forward(), f), 1.f, 1e-5f);
  Frames(1);
  EXPECT_FALSE(rig.look->rotating);  // the look travel was this frame's only

  Time::timeScale = 0;
  in().lookX = 100;
  in().lookY = 100;
  Frames(1);
  // Look travel arriving in a frozen game is dropped: neither the body's yaw nor the camera's
  // pitch may take it up.
  EXPECT_FALSE(rig.look->rotating);
  EXPECT_NEAR(Vector3::Dot(rig.root->transform().forward(), f), 1.f, 1e-6f);
  EXPECT_EQ(rig.look->pitch, 0.f);
}

TEST_F(PlayerTest, PitchStopsAtTheLimitBothWays) {
  Play();
  const float limit = settings().player.pitchLimit;
  const float k = rig.look->DegreesPerUnit();
  struct Case {
    float lookY;
    float pitch;
  };
  // The cases build on each other, as the pitch carries over. The repeated -1e5 shows that travel
  // beyond the limit is not stored up: 20 degrees back then lead straight to 20 - limit.
  const Case cases[] = {{10 / k, 10}, {1e5f, limit}, {-1e5f, -limit}, {-1e5f, -limit}, {20 / k, 20 - limit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lookY);
    in().lookY = c.lookY;
    Frames(1);
    EXPECT_NEAR(rig.look->pitch, c.pitch, 1e-3f);
    // The height of a unit forward vector is the sine of its pitch, so looking up is positive.
    EXPECT_NEAR(rig.cameraObj->transform().forward().y, std::sin(c.pitch * kDeg), 1e-4f);
    EXPECT_NEAR(rig.root->transform().forward().y, 0.f, 1e-6f);  // the body stays upright
  }
}

TEST_F(PlayerTest, LookSpeedFollowsThePadsSmoothing) {
  TouchLookPad* pad = nullptr;
  Play([&](Scene& s) { pad = s.CreateRoot("Sensitivity")->AddComponent<TouchLookPad>(); });
  const PlayerSettings& p = settings().player;
  const float mid = (p.lookDegreesPerUnitLow + p.lookDegreesPerUnitHigh) / 2;
  // Without a pad the speed is the middle of the range, the same as a smoothing of 0.5.
  EXPECT_FLOAT_EQ(rig.look->DegreesPerUnit(), mid);  // no pad yet
  rig.look->lookPad = pad;
  struct Case {
    float smoothing;
    float degreesPerUnit;
  };
  // Smoothing runs evenly from the low to the high speed, so 0.25 is a quarter of the way. Values
  // outside 0 to 1 count as the nearest end: 3 as 1 and -2 as 0.
  const Case cases[] = {{0, p.lookDegreesPerUnitLow},
                        {1, p.lookDegreesPerUnitHigh},
                        {0.5f, mid},
                        {0.25f, p.lookDegreesPerUnitLow + (p.lookDegreesPerUnitHigh - p.lookDegreesPerUnitLow) / 4},
                        {3, p.lookDegreesPerUnitHigh},
                        {-2, p.lookDegreesPerUnitLow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothing);
    pad->smoothing = c.smoothing;
    EXPECT_FLOAT_EQ(rig.look->DegreesPerUnit(), c.degreesPerUnit);
    // Returns the yaw to 0; without it the turns of the earlier cases would add up in the check
    // below.
    rig.look->LookAlong({0, 0, 1});
    in().lookX = 50;
    Frames(1);
    EXPECT_NEAR(rig.look->yaw, 50 * c.degreesPerUnit, 1e-3f);
  }
}

TEST_F(PlayerTest, LookCarriesOnFromATurnGivenFromOutside) {
  Play();
  // The level set-up puts the body on its start marker after the scene is running.
  rig.root->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Frames(1);
  // A frame without look input must keep the turn rather than put back the yaw the look had
  // before.
  EXPECT_NEAR(rig.root->transform().forward().x, 1.f, 1e-5f);
  in().lookX = 10 / rig.look->DegreesPerUnit();
  Frames(1);
  // 90 from outside plus 10 from the input. A look that went on from its old yaw of 0 would end at
  // 10.
  EXPECT_NEAR(rig.look->yaw, 100.f, 1e-3f);
}

TEST_F(PlayerTest, LookAlongFacesTheDirectionWithinThePitchLimit) {
  Play();
  const float limit = settings().player.pitchLimit;
  // The directions need not be unit length. The steepest rise or fall 45 degrees, which has to lie
  // within the limit for the camera to match them.
  const Vector3 cases[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, -1}, {1, 1, 0}, {0, -1, 1}};
  for (Vector3 d : cases) {
    rig.look->LookAlong(d);
    EXPECT_NEAR(Vector3::Dot(rig.cameraObj->transform().forward(), d.normalized()), 1.f, 1e-5f);
  }
  // One up for 0.01 forward is a slope of about 89.4 degrees.
  rig.look->LookAlong({0, 1, 0.01f});  // nearly straight up: held at the limit
  EXPECT_NEAR(rig.look->pitch, limit, 1e-3f);
  rig.look->LookAlong({0, 0, 0});  // no direction: nothing changes
  EXPECT_NEAR(rig.look->pitch, limit, 1e-3f);
}

// ---- aiming -------------------------------------------------------------------------------

struct AimCase {
  const char* name;
  const char* profile;  // nullptr: empty hands
  float timeScale;
  bool sprinting;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class PlayerAimTest : public PlayerTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PlayerAimTest, NarrowsTheViewToTheWeaponsZoomInRealTime) {
  const AimCase& c = GetParam();
  Play();
  Weapon* weapon = c.profile ? AddWeapon(rig, 2, c.profile, settings()) : nullptr;
  rig.aim->weapon = weapon;
  const float normal = settings().player.fieldOfView;
  if (c.sprinting) {
    in().moveY = 1;
    in().sprintHeld = true;
    // The run has to be under way before the aim is pressed: here the sprint keeps the sights
    // down, whereas in the gait test the aim comes first and wins.
    Frames(2);
  }
  rig.body->SetEnabled(false);  // or it would ease a slow motion away
  Time::timeScale = c.timeScale;
  in().aimHeld = true;
  // `Seconds` counts unscaled time, so the zoom gets a full real second even at a scale of 0 or
  // 0.25.
  Seconds(1);
  // Empty hands still raise the sights, so `zoomed` and `aiming` become true below, but with no
  // weapon to give a zoom the view stays as it was.
  const bool zooms = weapon && !c.sprinting;
  EXPECT_NEAR(Camera::main()->fieldOfView, zooms ? weapon->zoomFieldOfView : normal, 0.05f);
  EXPECT_EQ(rig.aim->zoomed, !c.sprinting);
  EXPECT_EQ(rig.movement->aiming, !c.sprinting);
  in().aimHeld = false;
  Seconds(1);
  EXPECT_NEAR(Camera::main()->fieldOfView, normal, 0.05f);
  EXPECT_FALSE(rig.movement->aiming);
}

INSTANTIATE_TEST_SUITE_P(PlayerAims, PlayerAimTest,
                         ::testing::Values(AimCase{"pistol", "PistolM1911", 1, false},
                                           AimCase{"sniper", "Snipper", 1, false},
                                           AimCase{"behindAFrozenGame", "Snipper", 0, false},
                                           AimCase{"inSlowMotion", "Snipper", 0.25f, false},
                                           AimCase{"noWeapon", nullptr, 1, false},
                                           AimCase{"running", "PistolM1911", 1, true}),
                         [](const ::testing::TestParamInfo<AimCase>& i) { return std::string(i.param.name); });

TEST_F(PlayerTest, LeavingTheZoomDropsTheSightsAtOnce) {
  Play();
  rig.aim->weapon = AddWeapon(rig, 2, "Snipper", settings());
  in().aimHeld = true;
  Seconds(1);
  rig.aim->LeaveZoom();
  // No frame runs between the call and this check, so the flag has to change inside `LeaveZoom`
  // itself, although the aim is still held.
  EXPECT_FALSE(rig.aim->zoomed);
}

}  // namespace
