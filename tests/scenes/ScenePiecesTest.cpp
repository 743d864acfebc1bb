#include <gtest/gtest.h>

#include <string>

#include "MissionScene.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshShape.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "scenes/LevelContent.h"
#include "scenes/ScenePieces.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(a.x, b.x, kTolerance) << what;
  EXPECT_NEAR(a.y, b.y, kTolerance) << what;
  EXPECT_NEAR(a.z, b.z, kTolerance) << what;
}

// Every piece of the shipped scenery and of the three places, and the ground under them, is drawn
// exactly where its collider blocks (ramps, whose collider is their slope, excepted); walls,
// containers and towers as their composed models.
TEST(ScenePiecesTest, EveryPieceIsDrawnWhereItBlocks) {
  Engine engine;
  engine.AddScene("Pieces", [](Scene& s) {
    GameObject* scenery = s.CreateRoot("Scenery");
    for (const PieceData& p : Content().levels.scenery) AddPiece(scenery, p);
  });
  engine.Boot();
  engine.Step(1.0 / 60);
  for (const EnvironmentData& e : Content().levels.environments)
    Object::Instantiate(*EnvironmentPrefab(e), Vector3::zero(), Quaternion::identity());
  int compared = 0, models = 0;
  engine.ForEachObject([&](GameObject& piece) {
    const auto* shape = piece.GetComponent<MeshShape>();
    if (!shape || shape->kind == MeshShape::Kind::Ramp) return true;
    const std::string& what = piece.name;
    models += !shape->model.empty();
    if (const auto* box = piece.GetComponent<BoxCollider>()) {
      ExpectNear(shape->center, box->center, what);
      ExpectNear(shape->size, box->size, what);
    } else if (const auto* capsule = piece.GetComponent<CapsuleCollider>()) {
      ExpectNear(shape->center, capsule->center, what);
      ExpectNear(shape->size, {2 * capsule->radius, capsule->height, 2 * capsule->radius}, what);
    } else {
      ADD_FAILURE() << what << " is drawn but blocks nothing";
    }
    ++compared;
    return true;
  });
  EXPECT_GT(compared, 50);
  EXPECT_GT(models, 20) << "walls, containers and towers are drawn as their models";
}

}  // namespace
