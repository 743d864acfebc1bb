#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../kit/KitFixture.h"
#include "app/render/Models.h"
#include "app/render/ViewModel.h"
#include "engine/core/Camera.h"
#include "kit/AimControl.h"
#include "kit/KitAnimator.h"
#include "kit/KitInput.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"

namespace {

float DegreesBetween(Vector3 a, Vector3 b) {
  return std::atan2(Vector3::Cross(a, b).magnitude(), Vector3::Dot(a, b)) * Mathf::Rad2Deg;
}

// Where the first-person weapon is and which way it points, in camera space.
struct Pose {
  Vector3 at;
  Vector3 forward;  // the muzzle's way
  Vector3 right;
};

// The kit's player on flat ground with a rifle in slot 1 (in hand and settled), a pistol in
// slot 2 and grenades in slot 3; the view model runs on the same frames as the game.
class ViewModelTest : public ::testing::Test, public KitWorld {
 public:
  void SetUp() override {
    Start([this](Scene& s) {
      rig = MakePlayer(s, {0, 0, 0});
      rifle = AddWeapon(rig, 1, "AK47", settings());
      pistol = AddWeapon(rig, 2, "PistolM1911", settings());
      grenade = AddGrenadeWeapon(rig, 3, settings());
    });
    rig.holder->SelectWeaponNumber(1);
    Run(1.5);
  }

  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
      engine.Step(kFrame);
      view.Update(kFrame);
    }
  }
  // A press held for one frame.
  void Press(bool KitInputState::*button) {
    rig.input->state.*button = true;
    Run(kFrame);
    rig.input->state.*button = false;
  }
  Pose Now() const {
    return {view.position(), view.rotation() * Vector3::forward(), view.rotation() * Vector3::right()};
  }
  // Back where it rests, give or take the idle sway.
  static void ExpectAtRest(const Pose& rest, const Pose& now, const char* what) {
    EXPECT_LT(Vector3::Distance(now.at, rest.at), 0.015f) << what;
    EXPECT_LT(DegreesBetween(now.forward, rest.forward), 2.5f) << what;
    EXPECT_LT(DegreesBetween(now.right, rest.right), 2.5f) << what;
  }

  ViewModel view;
  PlayerRig rig;
  Weapon* rifle = nullptr;
  Weapon* pistol = nullptr;
  Weapon* grenade = nullptr;
};

TEST_F(ViewModelTest, NothingInHandShowsNothing) {
  ASSERT_FALSE(view.primitives().empty());
  rig.holder->SelectWeaponNumber(0);  // empty hands
  Run(kFrame);
  EXPECT_TRUE(view.primitives().empty()) << "empty hands";

  rig.holder->SelectWeaponNumber(3);
  grenade->ammo = 0;
  Run(kFrame);
  EXPECT_TRUE(view.primitives().empty()) << "the last grenade is gone";

  rig.holder->SelectWeaponNumber(1);
  Run(kFrame);
  ASSERT_FALSE(view.primitives().empty());
  rig.camera->SetEnabled(false);
  Run(kFrame);
  EXPECT_TRUE(view.primitives().empty()) << "no camera to hold it before";
}

// At rest the rifle is held right of and below the eye, ahead of it, pointing where the eye
// looks, and drawn as its model in that pose.
TEST_F(ViewModelTest, AtRestTheWeaponIsHeldRightLowAndAheadAsItsModel) {
  const Pose rest = Now();
  EXPECT_GT(rest.at.x, 0.05f);
  EXPECT_LT(rest.at.y, -0.05f);
  EXPECT_GT(rest.at.z, 0.2f);
  EXPECT_LT(DegreesBetween(rest.forward, Vector3::forward()), 2.f);

  const std::vector<Primitive>& model = *FindModel("AK47");
  const std::vector<Primitive>& drawn = view.primitives();
  ASSERT_EQ(drawn.size(), model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    const Vector3 expected = view.position() + view.rotation() * model[i].position;
    EXPECT_LT(Vector3::Distance(drawn[i].position, expected), 1e-5f) << i;
    EXPECT_EQ(drawn[i].size, model[i].size) << i;
    EXPECT_FALSE(drawn[i].castsShadow) << i;
  }
  EXPECT_GT(view.muzzle().z, rest.at.z + 0.4f) << "the muzzle is the rifle's far end";
}

// Standing still, the weapon drifts a little, smoothly, and never stops.
TEST_F(ViewModelTest, IdleSwayIsSmallSmoothAndNeverStill) {
  const Vector3 first = view.position();
  Vector3 previous = first;
  float farthest = 0, biggestStep = 0;
  for (int i = 0; i < 240; ++i) {
    Run(kFrame);
    farthest = std::max(farthest, Vector3::Distance(view.position(), first));
    biggestStep = std::max(biggestStep, Vector3::Distance(view.position(), previous));
    previous = view.position();
  }
  EXPECT_GT(farthest, 0.002f) << "it sways";
  EXPECT_LT(farthest, 0.015f) << "a little";
  EXPECT_LT(biggestStep, 0.001f) << "smoothly";
}

// A shot lights the muzzle of the weapon in hand for a few frames, on the muzzle wherever the
// kick has put it; the hand's own shapes stay as they were.
TEST_F(ViewModelTest, AShotFlashesAtTheMuzzleForAFewFrames) {
  const std::size_t parts = view.primitives().size();
  Press(&KitInputState::fireHeld);
  const auto glows = [&] {
    std::vector<Primitive> out;
    for (const Primitive& p : view.primitives())
      if (p.blend == Blend::Additive) out.push_back(p);
    return out;
  };
  const std::vector<Primitive> lit = glows();
  ASSERT_FALSE(lit.empty()) << "the shot flashed";
  EXPECT_EQ(view.primitives().size(), parts + lit.size());
  EXPECT_LT(Vector3::Distance(lit.front().position, view.muzzle()), 0.05f);
  Run(0.1);
  EXPECT_TRUE(glows().empty()) << "gone within a tenth of a second";
}

// Every move leaves the resting pose the way a player expects, and the weapon comes back to
// rest once the kit stops asking for it.
TEST_F(ViewModelTest, EachMoveLeavesRestItsOwnWayAndComesBack) {
  struct Row {
    const char* move;
    std::function<void(ViewModelTest&)> start;
    double held;  // seconds after the start the pose is looked at
    std::function<void(const Pose& rest, const Pose& now)> check;
    std::function<void(ViewModelTest&)> stop;
    double settle;
  };
  const Row rows[] = {
      {"a shot kicks it back and the muzzle up", [](ViewModelTest& t) { t.Press(&KitInputState::fireHeld); }, 2 * kFrame,
       [](const Pose& rest, const Pose& now) {
         EXPECT_LT(now.at.z, rest.at.z - 0.01f);
         EXPECT_GT(now.forward.y, rest.forward.y + 0.03f);
       },
       nullptr, 1.0},
      {"a reload dips and tilts it",
       [](ViewModelTest& t) {
         t.rifle->bulletsLeft = 10;
         t.Press(&KitInputState::reloadPress);
         ASSERT_TRUE(t.rifle->reloading);
       },
       0.6,
       [](const Pose& rest, const Pose& now) {
         EXPECT_LT(now.at.y, rest.at.y - 0.04f);
         EXPECT_GT(now.right.y, rest.right.y + 0.3f);
       },
       nullptr, 3.0},
      {"a sprint tilts it down and aside",
       [](ViewModelTest& t) {
         t.rig.input->state.sprintHeld = true;
         t.rig.input->state.moveY = 1;
       },
       0.6,
       [](const Pose& rest, const Pose& now) {
         EXPECT_LT(now.forward.y, rest.forward.y - 0.15f);
         EXPECT_LT(now.forward.x, rest.forward.x - 0.3f);
       },
       [](ViewModelTest& t) {
         t.rig.input->state.sprintHeld = false;
         t.rig.input->state.moveY = 0;
       },
       1.5},
      {"aiming centres it and draws it in", [](ViewModelTest& t) { t.rig.input->state.aimHeld = true; }, 0.5,
       [](const Pose& rest, const Pose& now) {
         EXPECT_LT(std::abs(now.at.x), 0.01f);
         EXPECT_GT(now.at.y, rest.at.y);
         EXPECT_LT(now.at.z, rest.at.z - 0.05f);
       },
       [](ViewModelTest& t) { t.rig.input->state.aimHeld = false; }, 1.0},
      // What the game's inventory sends the weapon it is putting away.
      {"a switch's first half sends it down",
       [](ViewModelTest& t) { t.rifle->weaponAnimator->SetTrigger("Switch"); }, 0.25,
       [](const Pose& rest, const Pose& now) {
         EXPECT_LT(now.at.y, rest.at.y - 0.15f);
         EXPECT_LT(now.forward.y, rest.forward.y - 0.3f);
       },
       nullptr, 1.5},
      {"the aiming's switch offset holds it down", [](ViewModelTest& t) { t.rig.aim->switchMove = -0.4f; }, 0.3,
       [](const Pose& rest, const Pose& now) { EXPECT_LT(now.at.y, rest.at.y - 0.15f); },
       [](ViewModelTest& t) { t.rig.aim->switchMove = 0; }, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.move);
    const Pose rest = Now();
    row.start(*this);
    Run(row.held);
    row.check(rest, Now());
    if (row.stop) row.stop(*this);
    Run(row.settle);
    ExpectAtRest(rest, Now(), "back at rest");
  }
}

// A switch puts the new weapon in hand from below: drawn as the pistol at once, low and tipped
// down, then up at its own resting place.
TEST_F(ViewModelTest, ASwitchBringsTheNewWeaponUpFromBelow) {
  const float rifleRestHeight = view.position().y;
  rig.holder->SelectWeaponNumber(2);
  Run(kFrame);
  EXPECT_EQ(view.primitives().size(), FindModel("PistolM1911")->size());
  EXPECT_LT(view.position().y, rifleRestHeight - 0.2f);
  EXPECT_LT(Now().forward.y, -0.4f);
  Run(0.1);
  const float rising = view.position().y;
  Run(1.0);
  const Pose settled = Now();
  EXPECT_GT(settled.at.y, rising + 0.05f);
  EXPECT_LT(DegreesBetween(settled.forward, Vector3::forward()), 2.f);
  Run(kFrame);
  EXPECT_LT(Vector3::Distance(view.position(), settled.at), 0.001f) << "settled";
}

// A grenade in hand: the pin pulled, it is drawn back and up; thrown, it leaves the hand and the
// next one comes up from below.
TEST_F(ViewModelTest, AGrenadeIsDrawnBackOnThePullAndTheNextComesUpAfterTheThrow) {
  rig.holder->SelectWeaponNumber(3);
  Run(1.5);
  EXPECT_EQ(view.primitives().size(), FindModel("Grenade")->size());
  const Pose rest = Now();
  const int grenades = grenade->ammo;

  rig.input->state.fireHeld = true;
  Run(0.4);
  ASSERT_TRUE(grenade->pullActive);
  EXPECT_GT(view.position().y, rest.at.y + 0.03f);
  EXPECT_LT(view.position().z, rest.at.z - 0.03f);

  rig.input->state.fireHeld = false;
  Run(2 * kFrame);
  EXPECT_EQ(grenade->ammo, grenades - 1);
  EXPECT_LT(view.position().y, rest.at.y - 0.1f) << "the next grenade is still below";
  Run(1.0);
  ExpectAtRest(rest, Now(), "the next grenade in hand");
}

}  // namespace

namespace {

// The flash of the weapon in hand, for each gun: on the shot's frame and the next only, a core on
// the muzzle's bore and spikes lying across the bore like a star, turned anew by the next shot.
TEST_F(ViewModelTest, EachGunsFlashIsAStarOnItsBoreForTwoFrames) {
  for (auto [what, slot] : {std::pair{"the rifle", 1}, {"the pistol", 2}}) {
    SCOPED_TRACE(what);
    rig.holder->SelectWeaponNumber(slot);
    Run(1.5);
    const auto glows = [&] {
      std::vector<Primitive> out;
      for (const Primitive& p : view.primitives())
        if (p.blend == Blend::Additive) out.push_back(p);
      return out;
    };
    Quaternion firstStar = Quaternion::identity();
    for (int shot = 0; shot < 2; ++shot) {
      Press(&KitInputState::fireHeld);
      std::vector<Primitive> lit = glows();
      ASSERT_FALSE(lit.empty()) << "the shot flashed";
      const Vector3 bore = view.rotation() * Vector3::forward();
      // The core sits on the bore just past the muzzle.
      const Vector3 off = lit.front().position - view.muzzle();
      EXPECT_LT((off - bore * Vector3::Dot(off, bore)).magnitude(), 0.005f);
      int spikes = 0;
      for (const Primitive& p : lit)
        if (p.kind == MeshShape::Kind::Box && p.size.z > 5 * p.size.x &&
            std::abs(Vector3::Dot(p.rotation * Vector3::forward(), bore)) < 0.05f) {
          ++spikes;
          if (shot == 0 && spikes == 1) firstStar = p.rotation;
          if (shot == 1 && spikes == 1) {
            EXPECT_GT(Quaternion::Angle(p.rotation, firstStar), 5.f) << "turned";
          }
        }
      EXPECT_GE(spikes, 3);
      Run(kFrame);
      EXPECT_FALSE(glows().empty()) << "still on the next frame";
      Run(kFrame);
      EXPECT_TRUE(glows().empty()) << "gone on the third";
      Run(0.4);
    }
  }
}

}  // namespace
