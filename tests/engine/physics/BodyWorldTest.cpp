#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// A floor whose top is at y = 0, and bodies dropped on it.
class BodyWorldTest : public ::testing::Test {
 protected:
  BodyWorldTest() {
    ProcessStart::ResetAll();
    engine.AddScene("Test", [this](Scene& s) {
      root = s.CreateRoot("World");
      floor = root->AddChild("Floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    });
    engine.Boot();
    engine.Step(kFrame);
  }

  Rigidbody* Crate(const std::string& name, Vector3 at, Vector3 size = {0.5f, 0.5f, 0.5f}) {
    GameObject* g = root->AddChild(name);
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g->AddComponent<Rigidbody>();
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  static float Bottom(const Rigidbody* b) { return b->GetComponent<Collider>()->WorldBounds().min.y; }

  static constexpr double kFrame = 1.0 / 60;
  Engine engine;
  GameObject* root = nullptr;
  GameObject* floor = nullptr;
};

TEST_F(BodyWorldTest, EachShapeDroppedOnTheGroundComesToRestOnIt) {
  struct Case {
    const char* name;
    Quaternion turn;
  };
  const Case cases[] = {
      {"box", Quaternion::Euler(30, 10, 20)},  // lands on an edge and tips flat
      {"sphere", Quaternion::identity()},
      {"capsule", Quaternion::Euler(0, 0, 80)},  // nearly on its side: falls over and lies
  };
  float x = -6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = root->AddChild(c.name);
    g->transform().SetPosition({x += 4, 3, 0});
    g->transform().SetRotation(c.turn);
    if (std::string(c.name) == "box") g->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.4f};
    if (std::string(c.name) == "sphere") g->AddComponent<SphereCollider>()->radius = 0.25f;
    if (std::string(c.name) == "capsule") g->AddComponent<CapsuleCollider>()->height = 1.5f;
    auto* body = g->AddComponent<Rigidbody>();
    body->rollingFriction = 0.2f;
    Frames(300);
    EXPECT_NEAR(Bottom(body), 0.f, 0.02f) << "on the floor, not in it";
    EXPECT_TRUE(body->grounded);
    EXPECT_TRUE(body->sleeping);
    EXPECT_LT(body->velocity.magnitude(), 0.01f);
  }
}

TEST_F(BodyWorldTest, AKinematicFlipTakesABodyOutOfTheDynamicsAndBackIn) {
  Rigidbody* crate = Crate("Crate", {0, 5, 0});
  Frames(30);
  const float falling = crate->transform().position().y;
  EXPECT_LT(falling, 4.f);
  EXPECT_EQ(Physics::dynamicBodyCount(), 1u);

  crate->isKinematic = true;
  Frames(30);
  EXPECT_EQ(Physics::dynamicBodyCount(), 0u);
  EXPECT_EQ(crate->transform().position().y, falling) << "held where its owner leaves it";
  crate->transform().SetPosition({2, 3, 0});  // its owner moves it
  Frames(2);
  EXPECT_EQ(crate->transform().position(), (Vector3{2, 3, 0}));

  crate->isKinematic = false;
  crate->velocity = Vector3::zero();
  Frames(120);
  EXPECT_EQ(Physics::dynamicBodyCount(), 1u);
  EXPECT_NEAR(crate->transform().position().x, 2.f, 0.01f) << "falls from where it was put";
  EXPECT_NEAR(Bottom(crate), 0.f, 0.02f);
}

TEST_F(BodyWorldTest, SharedGroupsAndJointsKeepBodiesFromTouching) {
  struct Case {
    const char* name;
    int lowerGroup, upperGroup;
    bool jointed;
    bool upperPassesThrough;
  };
  const Case cases[] = {
      {"no group", 0, 0, false, false},
      {"different groups", 1, 2, false, false},
      {"one group", 3, 3, false, true},
      {"jointed", 0, 0, true, true},
  };
  float x = -9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 4;
    Rigidbody* lower = Crate(std::string(c.name) + " lower", {x, 0.25f, 0});
    Rigidbody* upper = Crate(std::string(c.name) + " upper", {x, 1.5f, 0});
    lower->collisionGroup = c.lowerGroup;
    upper->collisionGroup = c.upperGroup;
    if (c.jointed) {
      // Jointed half inside the lower crate: were they to touch, the contact would throw them
      // apart.
      upper->transform().SetPosition({x, 0.45f, 0});
      auto* hinge = upper->gameObject().AddComponent<HingeJoint>();
      hinge->connectedBody = lower;
    }
    Frames(120);
    const float upperBottom = Bottom(upper);
    if (c.upperPassesThrough) EXPECT_LT(upperBottom, 0.3f) << "is inside the lower crate";
    else EXPECT_NEAR(upperBottom, 0.5f, 0.03f) << "rests on the lower crate";
  }
}

// A joint lives while both its bodies are dynamic; its two ends stay together in a fall.
TEST_F(BodyWorldTest, AJointHoldsItsBodiesTogetherWhileBothAreDynamic) {
  Rigidbody* upper = Crate("Upper", {0, 3, 0}, {0.2f, 0.6f, 0.2f});
  Rigidbody* lower = Crate("Lower", {0, 2.3f, 0}, {0.2f, 0.6f, 0.2f});
  lower->isKinematic = true;
  auto* joint = upper->gameObject().AddComponent<ConeTwistJoint>();
  joint->connectedBody = lower;
  joint->anchor = {0, -0.35f, 0};
  joint->axis = Vector3::up();
  upper->velocity = {2, 0, 0};  // tips over at the joint as they fall
  Frames(2);
  EXPECT_EQ(Physics::jointCount(), 0u) << "one end is kinematic";
  lower->isKinematic = false;
  float worst = 0;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    worst = std::max(worst, Vector3::Distance(joint->WorldAnchor(), joint->ConnectedWorldAnchor()));
  }
  EXPECT_EQ(Physics::jointCount(), 1u);
  EXPECT_LT(worst, 0.03f);
  EXPECT_GT(Bottom(upper), -0.02f);
  upper->isKinematic = true;
  Frames(1);
  EXPECT_EQ(Physics::jointCount(), 0u);
}

// The static objects are the level's still shapes: a floor moved is where bodies land.
TEST_F(BodyWorldTest, BodiesLandOnTheStillGeometryWhereItIsNow) {
  Rigidbody* crate = Crate("Crate", {0, 2, 0});
  Frames(120);
  EXPECT_NEAR(Bottom(crate), 0.f, 0.02f);
  floor->transform().SetPosition({0, -2.5f, 0});
  crate->velocity = {0, 0.5f, 0};  // wakes it
  Frames(120);
  EXPECT_NEAR(Bottom(crate), -2.f, 0.02f);
}

// Where a falling, tumbling crate is after a second of the given frames, in a fresh launch.
Vector3 DropFor(double frameSeconds, int frames, float timeScale) {
  ProcessStart::ResetAll();
  Engine engine;
  Rigidbody* crate = nullptr;
  engine.AddScene("Test", [&crate](Scene& s) {
    GameObject* g = s.CreateRoot("Crate");
    g->transform().SetPosition({0, 10, 0});
    g->AddComponent<BoxCollider>();
    crate = g->AddComponent<Rigidbody>();
    crate->velocity = {1, 2, 0};
    crate->angularVelocity = {90, 30, 0};
  });
  engine.Boot();
  Time::timeScale = timeScale;
  for (int i = 0; i < frames; ++i) engine.Step(frameSeconds);
  return crate->transform().position();
}

// One frame three times as long is stepped as three frames are, to the bit, and a second run
// plays like the first; at half speed a body falls as far as in half the time.
TEST(BodyWorldSteps, TheSameFrameTimesGiveTheSameWorldAndSlowMotionSlowsIt) {
  const Vector3 short3 = DropFor(1.0 / 60, 180, 1);
  const Vector3 long1 = DropFor(1.0 / 20, 60, 1);
  EXPECT_EQ(short3, long1);
  EXPECT_EQ(DropFor(1.0 / 60, 180, 1), short3) << "a second launch in the process";
  const float fullDrop = 10 - short3.y;
  const float halfDrop = 10 - DropFor(1.0 / 60, 180, 0.5f).y;
  // Thrown up at 2 m/s: at full speed it rises and falls for 3 s, at half for 1.5 s, within the
  // steps' own error (gravity times a step times the time, over two).
  EXPECT_NEAR(fullDrop, 0.5f * 9.81f * 9 - 2 * 3, 0.3f);
  EXPECT_NEAR(halfDrop, 0.5f * 9.81f * 2.25f - 2 * 1.5f, 0.1f);
}

}  // namespace
