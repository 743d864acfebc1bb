/*
 * Checks the draw list that SceneDraw builds from a scene, with no graphics device involved.
 * Shapes go in as components, and world effects and the weapon in hand as loose primitives; out
 * come batches for the shadow, opaque, alpha, additive and view-model passes, each a range into
 * one shared instance array. The fixture supplies a small scene with a camera, while the tests at
 * the end build engines of their own to compare two runs and to bound the draw calls of a real
 * level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenes/MissionScene.h"
#include "app/render/MeshData.h"
#include "app/render/SceneDraw.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshShape.h"
#include "engine/log/Logging.h"
#include "scenes/LevelContent.h"
#include "scenes/PieceGeometry.h"
#include "scenes/ScenePieces.h"

namespace {

using Kind = MeshShape::Kind;

// A model of three parts for the tests; the game's own library is another helper's to fill.
const std::vector<Primitive>* TestModels(std::string_view name) {
  // Static, because callers get a pointer into it that has to stay valid after the function
  // returns.
  static const std::vector<Primitive> rifle = [] {
    Primitive body{
        Kind::Box, {0, 0, 0}, Quaternion::identity(), {0.2f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}};
    // A cylinder's length runs along its own y, so the quarter turn about x lays the 0.4 m barrel
    // along z.
    Primitive barrel{Kind::Cylinder,
                     {0, 0.1f, 0.4f},
                     Quaternion::Euler(90, 0, 0),
                     {0.05f, 0.4f, 0.05f},
                     {0.1f, 0.1f, 0.1f, 1}};
    Primitive sight{
        Kind::Sphere, {0, 0.2f, 0}, Quaternion::identity(), {0.05f, 0.05f, 0.05f}, {1, 0, 0, 1}};
    return std::vector<Primitive>{body, barrel, sight};
  }();
  // Null tells the caller that the name is unknown; the shape is then drawn as its own kind, as
  // the "NoSuchModel" case below expects.
  return name == "TestRifle" ? &rifle : nullptr;
}

// The eye at 1.6 m looking along +z, and the scenery the test places round it.
class SceneDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Logging::ResetForProcessStart();
    // The callback only registers how to build the scene. Root is filled in when the engine runs
    // it, so Boot and the first Step must come before anything is added under root.
    engine.AddScene("Test", [this](Scene& s) { root = s.CreateRoot("World"); });
    engine.Boot();
    engine.Step(1.0 / 60);
    GameObject* eye = root->AddChild("Eye");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 1.6f, 0};
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200;
  }
  // Returns the component so that a test can go on to change its centre, model or shadow, or reach
  // its object to switch it off.
  MeshShape* Shape(const std::string& name, Kind kind, Vector3 at, Vector3 size = Vector3::one(),
                   Color color = Color::white()) {
    GameObject* g = root->AddChild(name);
    g->transform().localPosition = at;
    auto* shape = g->AddComponent<MeshShape>();
    shape->kind = kind;
    shape->size = size;
    shape->color = color;
    return shape;
  }
  // Effects are given in world space, hand in camera space. Each call starts from an empty list,
  // so a test may build several times as its scene changes.
  DrawList Build(const std::vector<Primitive>& effects = {},
                 const std::vector<Primitive>& hand = {}) {
    DrawList list;
    SceneDraw(TestModels).Build(engine, 1280, 720, effects, hand, list);
    return list;
  }
  // The centres of a pass's instances, batch by batch.
  static std::vector<Vector3> Places(const DrawList& list, const std::vector<DrawBatch>& batches) {
    std::vector<Vector3> out;
    // A batch holds no instances itself, only where its run starts in the list's array and how
    // long it is. Column 3 of the model matrix is the translation.
    for (const DrawBatch& b : batches)
      for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
        out.push_back(list.instances[i].model.Column(3));
    return out;
  }

  Engine engine;
  // Set by the scene callback, and camera by SetUp; both point to objects that live in the
  // engine's scene.
  GameObject* root = nullptr;
  Camera* camera = nullptr;
};

TEST_F(SceneDrawTest, WhatTheCameraCannotSeeIsCulledAndLikeShapesShareABatch) {
  Shape("Ahead", Kind::Box, {0, 1, 10});
  Shape("AheadLeft", Kind::Box, {-3, 1, 12});
  Shape("Ball", Kind::Sphere, {2, 1, 8});
  Shape("Slope", Kind::Ramp, {0, 0, 20}, {4, 1, 6});
  Shape("Behind", Kind::Box, {0, 1, -10});
  Shape("FarOff", Kind::Box, {0, 1, 900});
  // This shape and the next stand in plain view, so only being inactive or disabled can keep them
  // out of the counts.
  Shape("Asleep", Kind::Box, {0, 1, 5})->gameObject().SetActive(false);
  Shape("Switched off", Kind::Box, {0, 1, 5})->SetEnabled(false);
  // The floor's centre is just 2.1 m from the eye, nearer than any other box in view, yet it is
  // expected last in its batch. Sorting by the distance to centres alone would put it first and
  // draw it under everything.
  Shape("Floor", Kind::Box, {0, -0.5f, 0}, {100, 1, 100})->castsShadow = false;

  const DrawList list = Build();
  ASSERT_TRUE(list.hasCamera);
  // Nine shapes are placed and two of them are switched off, leaving seven. "Behind" and "FarOff",
  // which is past the 200 m far plane, are culled, so five are drawn.
  EXPECT_EQ(list.stats.shapesConsidered, 7)
      << "inactive objects and disabled shapes are not looked at";
  EXPECT_EQ(list.stats.shapesCulled, 2);
  EXPECT_EQ(list.stats.shapesDrawn, 5);
  ASSERT_EQ(list.opaque.size(), 3u) << "boxes, ramps, spheres";
  EXPECT_EQ(list.opaque[0].kind, Kind::Box);
  // Nearest first, the floor under everything last.
  EXPECT_EQ(Places(list, {list.opaque[0]}),
            (std::vector<Vector3>{{0, 1, 10}, {-3, 1, 12}, {0, -0.5f, 0}}));
  EXPECT_EQ(list.opaque[1].kind, Kind::Ramp);
  EXPECT_EQ(list.opaque[2].kind, Kind::Sphere);
  EXPECT_TRUE(list.alpha.empty() && list.additive.empty() && list.viewModel.empty());
  // The shape behind the eye is not drawn but still throws its shadow forward; the far one
  // throws none worth drawing, nor does the floor, which only receives.
  const std::vector<Vector3> casters = Places(list, list.shadow);
  // Ahead, AheadLeft, Ball, Slope and Behind: being culled from the camera's view does not decide
  // who casts a shadow.
  EXPECT_EQ(casters.size(), 5u);
  EXPECT_NE(std::find(casters.begin(), casters.end(), Vector3{0, 1, -10}), casters.end());
  EXPECT_EQ(std::find(casters.begin(), casters.end(), Vector3{0, 1, 900}), casters.end());
  EXPECT_EQ(list.stats.drawCalls, static_cast<int>(list.shadow.size()) + 3 + 1)
      << "shadow, opaque and the sky";
}

TEST_F(SceneDrawTest, ANoCameraSceneDrawsNothingAtAll) {
  Shape("Ahead", Kind::Box, {0, 1, 10});
  // The shape stays in place, so the empty list comes from the missing camera and not from an
  // empty scene.
  camera->SetEnabled(false);
  const DrawList list = Build();
  EXPECT_FALSE(list.hasCamera);
  EXPECT_EQ(list.stats.drawCalls, 0);
  EXPECT_TRUE(list.instances.empty());
}

TEST_F(SceneDrawTest, SeeThroughShapesAreDrawnFarthestFirstAndThrowNoShadow) {
  Shape("NearGlass", Kind::Box, {0, 1, 4}, Vector3::one(), {1, 1, 1, 0.5f});
  Shape("FarGlass", Kind::Box, {0, 1, 30}, Vector3::one(), {1, 1, 1, 0.5f});
  Shape("MidBubble", Kind::Sphere, {1, 1, 15}, Vector3::one(), {1, 1, 1, 0.5f});
  // Two equal flashes, one ahead of the eye and one behind it, so the additive pass must keep
  // exactly one.
  const std::vector<Primitive> effects = {
      {Kind::Sphere,
       {0, 1, 6},
       Quaternion::identity(),
       {0.3f, 0.3f, 0.3f},
       {1, 0.8f, 0.3f, 1},
       Blend::Additive,
       false},
      {Kind::Sphere,
       {0, 1, -6},
       Quaternion::identity(),
       {0.3f, 0.3f, 0.3f},
       {1, 0.8f, 0.3f, 1},
       Blend::Additive,
       false},
  };

  const DrawList list = Build(effects);
  EXPECT_EQ(Places(list, list.alpha), (std::vector<Vector3>{{0, 1, 30}, {1, 1, 15}, {0, 1, 4}}));
  // Farthest first gives box, sphere, box. The two boxes cannot share a batch, because joining
  // them would draw one of them out of order and blend it wrongly.
  ASSERT_EQ(list.alpha.size(), 3u) << "a new batch wherever the kind changes along the order";
  EXPECT_EQ(Places(list, list.additive), (std::vector<Vector3>{{0, 1, 6}}))
      << "the flash behind is culled";
  // Three glass shapes and two effects: loose effects count as shapes here, unlike the weapon in
  // hand.
  EXPECT_EQ(list.stats.shapesConsidered, 5);
  EXPECT_EQ(list.stats.shapesCulled, 1);
  EXPECT_TRUE(list.shadow.empty());
  EXPECT_TRUE(list.opaque.empty());
}

TEST_F(SceneDrawTest, ANamedModelOpensIntoItsPartsScaledToTheShape) {
  // The shape's size scales the model's parts and its colour multiplies theirs: the body's depth
  // of 1 becomes 2, and its red of 0.3 becomes 0.3 × 0.5 = 0.15.
  MeshShape* gun = Shape("Gun", Kind::Box, {0, 1, 5}, {1, 1, 2}, {0.5f, 1, 1, 1});
  gun->model = "TestRifle";
  Shape("Unknown", Kind::Cylinder, {2, 1, 5})->model = "NoSuchModel";

  const DrawList list = Build();
  EXPECT_EQ(list.stats.shapesDrawn, 2) << "a model is one shape";
  ASSERT_EQ(list.opaque.size(), 3u);
  EXPECT_EQ(list.opaque[0].kind, Kind::Box);
  EXPECT_EQ(list.opaque[1].kind, Kind::Cylinder);
  EXPECT_EQ(list.opaque[1].count, 2u) << "the barrel and the unknown model's own cylinder";
  EXPECT_EQ(list.opaque[2].kind, Kind::Sphere);
  const DrawInstance& body = list.instances[list.opaque[0].first];
  // The body's 1 m depth in the model's box stretched by the shape's 2 m, tinted by the shape.
  EXPECT_NEAR(body.model.Column(2).magnitude(), 2, 1e-5);
  EXPECT_NEAR(body.color.r, 0.15f, 1e-5);
  const DrawInstance& sight = list.instances[list.opaque[2].first];
  // The sight sits 0.2 above the model's origin, and the gun stands at y = 1 with a height scale
  // of 1, giving 1.2.
  EXPECT_NEAR(sight.model.Column(3).y, 1.2f, 1e-5);
  EXPECT_NEAR(sight.model.Column(3).z, 5, 1e-5);
}

TEST_F(SceneDrawTest, AShapeStandsWhereItsCentreSaysAndALongCapsuleLiesAlongItsLength) {
  MeshShape* crate = Shape("Crate", Kind::Box, {3, 0, 10}, {2, 2, 2});
  crate->center = {0, 1, 0};
  // The object's scale acts on both centre and size: the centre rises from 1 to 1.5, and the 2 m
  // height becomes 3, so the crate still rests on y = 0.
  crate->gameObject().transform().localScale = {1, 1.5f, 1};
  Shape("Hull", Kind::Capsule, {-3, 2, 12}, {2, 2, 8});

  const DrawList list = Build();
  ASSERT_EQ(list.opaque.size(), 2u);
  const Matrix4& box = list.instances[list.opaque[0].first].model;
  EXPECT_NEAR(box.Column(3).y, 1.5f, 1e-5) << "its middle is lifted by the scaled centre";
  EXPECT_NEAR(box.Column(1).magnitude(), 3, 1e-5);
  const Matrix4& hull = list.instances[list.opaque[1].first].model;
  // The capsule's long axis is its local y, which has to be turned onto z for a size of (2, 2, 8).
  // The absolute value accepts a turn either way, since both ends are alike.
  EXPECT_NEAR(std::abs(hull.Column(1).z), 8, 1e-4) << "the capsule's axis runs along z";
  EXPECT_NEAR(hull.Column(1).magnitude(), 8, 1e-4);
}

// Scenery stands on its base: what is drawn fills exactly the height that blocks and carries.
TEST_F(SceneDrawTest, ScenerySitsOnTheGroundWhereItIsSolid) {
  struct Case {
    PieceShape shape;
    Kind drawn;
  } cases[] = {{PieceShape::Box, Kind::Box},
               {PieceShape::Ramp, Kind::Ramp},
               {PieceShape::Barrel, Kind::Cylinder}};
  for (const Case& c : cases) {
    PieceData piece;
    piece.name = "Piece";
    piece.shape = c.shape;
    piece.position = {1, 0.5f, 12};
    // The ramp is longer than the others, so its 3 m rise is spread over 6 m.
    piece.size = {2, 3, c.shape == PieceShape::Ramp ? 6.f : 2.f};
    piece.yaw = 30;
    GameObject* g = AddPiece(root, piece);
    const DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    ASSERT_EQ(list.opaque[0].kind, c.drawn);
    const Matrix4& m = list.instances[list.opaque[0].first].model;
    const float bottom = m.TransformPoint({0, -0.5f, 0}).y, top = m.TransformPoint({0, 0.5f, 0}).y;
    EXPECT_NEAR(bottom, piece.position.y, 1e-5) << static_cast<int>(c.shape);
    // The drawn top is at 0.5 + 3 = 3.5 for each shape. On a ramp the geometry is asked at the
    // middle, where the slope is only halfway up at 2, so the other half of the height, 1.5, is
    // added.
    EXPECT_NEAR(top,
                PieceGeometry::TopNear(piece, piece.position.x, piece.position.z) +
                    (c.shape == PieceShape::Ramp ? piece.size.y / 2 : 0),
                1e-4)
        << static_cast<int>(c.shape);
    if (c.shape == PieceShape::Ramp) {
      // Its high end is where the geometry says the slope arrives.
      const Vector3 high = m.TransformPoint({0, 0.5f, 0.5f});
      EXPECT_NEAR(high.y, PieceGeometry::TopNear(piece, high.x, high.z), 1e-4);
    }
    // The pieces all stand on the same spot. Without this the next case would find two shapes and
    // fail its check for a single batch.
    g->SetActive(false);
  }
}

TEST_F(SceneDrawTest, TheWeaponInHandIsItsOwnPassInCameraSpace) {
  Shape("Ahead", Kind::Box, {0, 1, 10});
  const std::vector<Primitive> hand = {
      {Kind::Box,
       {0.2f, -0.2f, 0.5f},
       Quaternion::identity(),
       {0.05f, 0.08f, 0.4f},
       {0.2f, 0.2f, 0.2f, 1}},
      {Kind::Cylinder,
       {0.2f, -0.15f, 0.8f},
       Quaternion::identity(),
       {0.02f, 0.2f, 0.02f},
       {0.2f, 0.2f, 0.2f, 1}},
      {Kind::Sphere,
       {0.2f, -0.15f, 0.95f},
       Quaternion::identity(),
       {0.1f, 0.1f, 0.1f},
       {1, 0.9f, 0.5f, 1},
       Blend::Additive},
  };
  camera->gameObject().transform().localPosition = {50, 1.6f, 50};  // wherever the eye is
  const DrawList list = Build({}, hand);
  ASSERT_EQ(list.viewModel.size(), 3u);
  EXPECT_EQ(list.viewModel[2].blend, Blend::Additive);
  // The position comes through exactly as given although the eye was moved to (50, 1.6, 50), which
  // shows that no camera transform is applied to it.
  EXPECT_EQ(list.instances[list.viewModel[0].first].model.Column(3), (Vector3{0.2f, -0.2f, 0.5f}));
  EXPECT_EQ(list.stats.shapesConsidered, 1) << "the view model is no world shape";
  // The shadow and opaque batches, one call for the sky, and three for the weapon's parts, which
  // differ in kind and so cannot be joined.
  EXPECT_EQ(list.stats.drawCalls,
            static_cast<int>(list.shadow.size() + list.opaque.size()) + 1 + 3);
}

// Two runs of the game build one scene at different addresses; what they draw must not differ.
TEST(SceneDrawOrderTest, TheSameSceneGivesTheSameListWhereverItLives) {
  const auto build = [](int padding) {
    Logging::ResetForProcessStart();
    // Declared before the engine, so the blocks stay allocated for as long as the engine lives.
    std::vector<std::unique_ptr<int[]>> spread;  // moves the next allocations elsewhere
    for (int i = 0; i < padding; ++i) spread.push_back(std::make_unique<int[]>(997));
    Engine engine;
    engine.AddScene("Test", [](Scene& s) {
      GameObject* r = s.CreateRoot("World");
      r->AddChild("Eye")->AddComponent<Camera>();
      for (int i = 0; i < 40; ++i) {
        GameObject* g = r->AddChild("Thing" + std::to_string(i));
        g->transform().localPosition = {static_cast<float>(i % 7) - 3, 0,
                                        5.f + static_cast<float>(i)};
        auto* shape = g->AddComponent<MeshShape>();
        shape->kind = static_cast<Kind>(i % kMeshKinds);
        // Every third shape, 14 of the 40, is see-through, so the scene mixes shapes for the
        // opaque and the alpha pass.
        shape->color = {1, 1, 1, i % 3 == 0 ? 0.5f : 1.f};
      }
    });
    engine.Boot();
    engine.Step(1.0 / 60);
    DrawList list;
    SceneDraw().Build(engine, 800, 600, {}, {}, list);
    return list;
  };
  // The comparison is exact, with no tolerance, and also covers the order of instances and where
  // each batch starts. Sorting or breaking ties by pointer value could make the two lists differ.
  const DrawList a = build(0), b = build(300);
  ASSERT_EQ(a.instances.size(), b.instances.size());
  for (std::size_t i = 0; i < a.instances.size(); ++i) {
    ASSERT_EQ(a.instances[i].model, b.instances[i].model) << i;
    ASSERT_EQ(a.instances[i].color, b.instances[i].color) << i;
  }
  // Pointers to members let one loop compare the same pass in both lists.
  for (auto batches : {&DrawList::shadow, &DrawList::opaque, &DrawList::alpha}) {
    ASSERT_EQ((a.*batches).size(), (b.*batches).size());
    for (std::size_t i = 0; i < (a.*batches).size(); ++i) {
      EXPECT_EQ((a.*batches)[i].first, (b.*batches)[i].first);
      EXPECT_EQ((a.*batches)[i].count, (b.*batches)[i].count);
    }
  }
}

// The level with the most enemies, built as the game builds it, seen from the player's eye at
// the briefing and from above the whole level: a bounded number of draw calls either way.
TEST(SceneDrawLevelTest, TheLargestLevelStaysUnderThreeHundredDrawCalls) {
  std::pair<int, int> largest{4, 0};
  std::size_t most = 0;
  // Modes count from 1 but their array from 0. Only a strictly larger number of enemies replaces
  // the choice, so the first of several equal levels is kept.
  for (int mode = 1; mode <= 4; ++mode)
    for (const LevelData& level : Content().levels.modes[mode - 1])
      if (level.enemies.size() > most) {
        most = level.enemies.size();
        largest = {mode, level.index};
      }
  Mission mission(largest.first, largest.second);
  Camera* eye = Camera::main();
  ASSERT_NE(eye, nullptr) << "the mission has the player's camera";
  // The same builder and list serve both views, as they would from frame to frame, so the second
  // build must not add to the first one's counts.
  SceneDraw draw;
  DrawList list;
  draw.Build(mission.engine, 1920, 1080, {}, {}, list);
  EXPECT_GT(list.stats.shapesDrawn, 10) << "the ground and scenery are in view";
  EXPECT_LT(list.stats.drawCalls, 300);

  // From 120 m up and tilted 80 degrees down, far more of the level is in view at once. The far
  // plane is pushed out to 2000 so that distance does not thin out the shapes and make the limit
  // easier to meet.
  eye->transform().SetPosition(eye->transform().position() + Vector3{0, 120, 0});
  eye->transform().SetRotation(Quaternion::Euler(80, 0, 0));
  eye->farClipPlane = 2000;
  draw.Build(mission.engine, 1920, 1080, {}, {}, list);
  EXPECT_GT(list.stats.shapesDrawn, 10);
  EXPECT_LT(list.stats.drawCalls, 300) << list.stats.shapesDrawn << " shapes drawn";
}

}  // namespace
