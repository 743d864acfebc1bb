#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../scenes/MissionScene.h"
#include "app/render/Models.h"
#include "engine/core/MeshShape.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "kit/Weapon.h"
#include "mission/GameDialogs.h"
#include "mission/MissionEnemy.h"
#include "mission/ObjectiveZone.h"
#include "mission/PlayerWeapons.h"

namespace {

// The box round a model placed under a turn and a scale, in the frame the turn is given in.
ModelBounds Placed(const std::vector<Primitive>& model, Quaternion turn, Vector3 scale) {
  std::vector<Primitive> placed = model;
  for (Primitive& p : placed) {
    p.position = turn * Vector3::Scale(p.position, scale);
    p.rotation = turn * p.rotation;
    p.size = Vector3::Scale(p.size, scale);
  }
  return BoundsOf(placed);
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

bool UnderThePlayer(const GameObject& g) {
  return g.FindInParents([](const GameObject& p) { return p.CompareTag("Player"); }) != nullptr;
}

// The mission with every template it copies in play (each gun dropped, a grenade thrown, a
// dead enemy's cash), so their looks are in the scene too.
void CopyTheTemplates() {
  for (GameObject* slot : PlayerWeapons::instance->weaponOrder) {
    const Weapon* w = slot ? slot->GetComponent<Weapon>() : nullptr;
    if (w && w->weaponDropObj) Object::Instantiate(*w->weaponDropObj, {0, 50, 0}, Quaternion::identity());
    if (w && w->grenadePrefab) Object::Instantiate(*w->grenadePrefab, {0, 50, 0}, Quaternion::identity());
  }
  if (auto* enemy = FindObjectOfType<MissionEnemy>(); enemy && enemy->cash)
    Object::Instantiate(*enemy->cash, {0, 50, 0}, Quaternion::identity());
}

// A misspelt name would draw a plain box in the model's place, so every name a shape gives must
// be one the models know; and the things a fight is about all carry one.
TEST(SceneLooksTest, EveryModelAShapeNamesIsOneTheModelsKnow) {
  std::set<std::string> named;
  for (auto [mode, level] : {std::pair{4, 0}, {1, 4}, {4, 12}, {2, 16}}) {
    Mission m(mode, level);
    CopyTheTemplates();
    m.engine.ForEachObject([&](GameObject& g) {
      if (const auto* shape = g.GetComponent<MeshShape>(); shape && !shape->model.empty()) {
        EXPECT_NE(FindModel(shape->model), nullptr) << g.name << " names " << shape->model;
        named.insert(shape->model);
      }
      return true;
    });
  }
  for (const char* wanted : {"SoldierHead", "SoldierChest", "SoldierShin", "AK47", "Grenade", "Cash", "Wall",
                             "Container", "Tower", "Helicopter", "Parachute", "PistolM1911", "Snipper", "M416"})
    EXPECT_TRUE(named.count(wanted)) << "nothing in the mission shows a " << wanted;
}

// First person: the player's body and weapons are never drawn in the world, and every weapon
// but bare hands names the model the first-person view shows.
TEST(SceneLooksTest, ThePlayersOwnBodyAndWeaponsAreNotDrawnInTheWorld) {
  Mission m(4, 0);
  int shapes = 0;
  m.engine.ForEachObject([&](GameObject& g) {
    if (auto* shape = g.GetComponent<MeshShape>(); shape && UnderThePlayer(g)) {
      ++shapes;
      ADD_FAILURE() << g.name << " under the player has a shape";
    }
    return true;
  });
  EXPECT_EQ(shapes, 0);
  for (std::size_t slot = 0; slot < PlayerWeapons::instance->weaponOrder.size(); ++slot) {
    const GameObject* g = PlayerWeapons::instance->weaponOrder[slot];
    const Weapon* w = g ? g->GetComponent<Weapon>() : nullptr;
    if (!w) continue;
    if (slot == 0) {
      EXPECT_TRUE(w->model.empty()) << "bare hands";
    } else {
      EXPECT_NE(FindModel(w->model), nullptr) << "slot " << slot << " shows '" << w->model << "'";
    }
  }
}

// A dropped gun lies on its side in the box it lands on: the box is the drawn gun's, and its
// height is its thinnest side.
TEST(SceneLooksTest, ADroppedGunLiesOnItsSideInTheBoxItLandsOn) {
  Mission m(4, 0);
  std::set<std::string> seen;
  for (GameObject* slot : PlayerWeapons::instance->weaponOrder) {
    const Weapon* w = slot ? slot->GetComponent<Weapon>() : nullptr;
    if (!w || !w->weaponDropObj || !seen.insert(w->model).second) continue;
    GameObject* dropped = Object::Instantiate(*w->weaponDropObj, {0, 50, 0}, Quaternion::identity());
    const auto* box = dropped->GetComponent<BoxCollider>();
    const GameObject* look = dropped->FindChild("Look");
    ASSERT_TRUE(box && look) << w->model;
    const auto* shape = look->GetComponent<MeshShape>();
    ASSERT_TRUE(shape && FindModel(shape->model)) << w->model;
    EXPECT_EQ(shape->model, w->model);
    const ModelBounds drawn = Placed(*FindModel(shape->model), look->transform().localRotation, shape->size);
    ExpectNear(drawn.size(), box->size, 0.005f, w->model + ": what it lands on is what is seen");
    ExpectNear(drawn.centre(), box->center, 0.005f, w->model);
    EXPECT_LT(box->size.y, std::min(box->size.x, box->size.z)) << w->model << " lies flat";
  }
  EXPECT_EQ(seen.size(), 11u) << "every shop weapon drops";
}

// The enemy is seen with its rifle at the chest, the muzzle where its shots flash.
TEST(SceneLooksTest, TheEnemysRifleHasItsMuzzleAtTheFlash) {
  Mission m(4, 0);
  auto* enemy = FindObjectOfType<MissionEnemy>();
  ASSERT_NE(enemy, nullptr);
  GameObject& body = enemy->gameObject();
  const GameObject* chest = body.FindChild("Chest");
  const GameObject* flash = body.FindChild("MuzzleFlash");
  ASSERT_TRUE(chest && flash);
  const GameObject* gun = chest->FindChild("Gun");
  ASSERT_NE(gun, nullptr) << "held by the chest, so a ragdoll carries it down";
  const auto* shape = gun->GetComponent<MeshShape>();
  ASSERT_TRUE(shape && FindModel(shape->model));
  const std::vector<Primitive>& model = *FindModel(shape->model);
  const Primitive* front = &model.front();
  for (const Primitive& p : model)
    if (p.position.z > front->position.z) front = &p;
  const Vector3 muzzle{front->position.x, front->position.y, BoundsOf(model).max.z};
  ExpectNear(gun->transform().TransformPoint(Vector3::Scale(muzzle, shape->size)), flash->transform().position(),
             0.02f, "the muzzle");
  EXPECT_EQ(gun->GetComponent<Collider>(), nullptr) << "the rifle stops no shot";
}

// A zone to secure or rescue in is shown over the ground it covers, as high as it reaches.
TEST(SceneLooksTest, AnObjectiveZoneIsShownWhereItIsEntered) {
  Mission m(4, 4);
  int zones = 0;
  m.engine.ForEachObject([&](GameObject& g) {
    if (!g.GetComponent<ObjectiveZone>()) return true;
    ++zones;
    const auto* box = g.GetComponent<BoxCollider>();
    const auto* shape = g.GetComponent<MeshShape>();
    if (!box || !shape) {
      ADD_FAILURE() << g.name << " is not shown";
      return true;
    }
    EXPECT_TRUE(box->isTrigger) << g.name;
    ExpectNear(shape->center, box->center, 1e-4f, g.name);
    ExpectNear(shape->size, box->size, 1e-4f, g.name);
    return true;
  });
  EXPECT_GT(zones, 0) << "the level has a zone to secure";
}

}  // namespace
