#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ModelLook.h"
#include "app/render/ModelParts.h"
#include "app/render/Models.h"
#include "game/StoredKeys.h"

namespace {

constexpr std::string_view kProps[] = {"Barrel", "Crate", "Container", "Tower", "Wall", "Cash"};
constexpr std::string_view kSoldier[] = {"SoldierHead",    "SoldierChest", "SoldierHips", "SoldierUpperArm",
                                         "SoldierForearm", "SoldierThigh", "SoldierShin"};
constexpr std::string_view kOpenFrames[] = {"Helicopter", "Parachute"};

std::vector<std::string_view> AllNames() {
  std::vector<std::string_view> names(StoredKeys::kWeaponKeys.begin(), StoredKeys::kWeaponKeys.end());
  names.push_back("Grenade");
  names.insert(names.end(), std::begin(kProps), std::end(kProps));
  names.insert(names.end(), std::begin(kSoldier), std::end(kSoldier));
  names.insert(names.end(), std::begin(kOpenFrames), std::end(kOpenFrames));
  return names;
}

const std::vector<Primitive>& Model(std::string_view name) {
  static const std::vector<Primitive> none;
  const std::vector<Primitive>* m = FindModel(name);
  return m ? *m : none;
}

bool SameColor(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

TEST(ModelsTest, EveryNamedThingHasAModelOfAFewToAFewDozenSolidParts) {
  for (std::string_view name : AllNames()) {
    const std::vector<Primitive>* model = FindModel(name);
    ASSERT_NE(model, nullptr) << name;
    EXPECT_GE(model->size(), 3u) << name;
    EXPECT_LE(model->size(), 60u) << name;
    for (const Primitive& p : *model) {
      EXPECT_EQ(p.blend, Blend::Opaque) << name;
      EXPECT_GT(std::min({p.size.x, p.size.y, p.size.z}), 0.f) << name;
    }
  }
  EXPECT_EQ(FindModel("NoSuchThing"), nullptr);
  EXPECT_EQ(FindModel(""), nullptr) << "an empty name draws the shape's own primitive";
  EXPECT_EQ(FindModel("AK47"), FindModel("AK47")) << "one model, handed out again";
}

// Props and soldier parts are drawn at their collider's extents: a model that fell short of its
// box would leave invisible walls, one that spilled over would show what does not block.
TEST(ModelsTest, PropsAndSoldierPartsFillTheirBoxExactly) {
  std::vector<std::string_view> filling(std::begin(kProps), std::end(kProps));
  filling.insert(filling.end(), std::begin(kSoldier), std::end(kSoldier));
  for (std::string_view name : filling) {
    const ModelBounds b = BoundsOf(Model(name));
    for (float v : {b.min.x, b.min.y, b.min.z}) EXPECT_NEAR(v, -0.5f, 0.01f) << name;
    for (float v : {b.max.x, b.max.y, b.max.z}) EXPECT_NEAR(v, 0.5f, 0.01f) << name;
  }
  for (std::string_view name : kOpenFrames) {
    const ModelBounds b = BoundsOf(Model(name));
    EXPECT_GE(std::min({b.min.x, b.min.y, b.min.z}), -0.505f) << name;
    EXPECT_LE(std::max({b.max.x, b.max.y, b.max.z}), 0.505f) << name;
  }
}

// What is held in the hand is built at its true size, centred, so the same model shows right on
// the ground, in the hand and in the shop.
TEST(ModelsTest, HeldThingsAreCentredAtTheirTrueSize) {
  auto length = [](std::string_view name) { return BoundsOf(Model(name)).size().z; };
  std::vector<std::string_view> held(StoredKeys::kWeaponKeys.begin(), StoredKeys::kWeaponKeys.end());
  held.push_back("Grenade");
  for (std::string_view name : held) {
    const ModelBounds b = BoundsOf(Model(name));
    EXPECT_LT(b.centre().magnitude(), 0.001f) << name;
    EXPECT_LE(std::max({b.size().x, b.size().y, b.size().z}), 1.f) << name;
  }
  EXPECT_NEAR(length("PistolM1911"), 0.22f, 0.02f);
  EXPECT_GT(length("Deagle"), length("PistolM1911") + 0.04f) << "the Desert Eagle is the longer pistol";
  for (std::string_view name : {"AK47", "AK47_b", "Snipper", "ShotGun", "M4", "M4_b", "Scar", "M416"})
    EXPECT_GT(length(name), 0.8f) << name << " is a long gun";
  EXPECT_LT(length("ShotGun_b"), length("ShotGun") - 0.3f) << "the short shotgun has no stock";
  for (std::string_view name : StoredKeys::kWeaponKeys)
    if (name != "Snipper") {
      EXPECT_LT(length(name), length("Snipper")) << name;
    }
  EXPECT_LT(BoundsOf(Model("Grenade")).size().y, 0.12f) << "a grenade fits the hand";
}

// The muzzle end is the slim one: seen from the side, the front of a gun is a barrel (or a
// slide) while its rear carries a stock or a grip.
TEST(ModelsTest, EveryWeaponPointsItsMuzzleAlongPlusZ) {
  for (std::string_view name : StoredKeys::kWeaponKeys) {
    const std::vector<Primitive>& model = Model(name);
    const ModelBounds b = BoundsOf(model);
    auto height = [&](float z) {
      float top = -1, bottom = 1;
      for (float y = b.min.y; y <= b.max.y; y += 0.002f)
        if (ModelLook::FirstSeen(model, {1, y, z}, {-1, 0, 0})) {
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
      return top < bottom ? 0.f : top - bottom;
    };
    const float end = b.size().z / 20;
    float front = 0, rear = 0;
    for (float z = b.max.z - end; z < b.max.z; z += end / 8) front = std::max(front, height(z));
    for (float z = b.min.z; z < b.min.z + 2 * end; z += end / 8) rear = std::max(rear, height(z));
    EXPECT_GT(front, 0.f) << name;
    EXPECT_LT(front, b.size().y * 0.35f) << name;
    EXPECT_GT(rear, front) << name;
  }
}

// Every pair of the eleven weapons differs clearly in side view, on a grid of 2 cm cells: the
// share of cells covered by one outline and not the other, among those either covers.
TEST(ModelsTest, EveryWeaponHasASilhouetteOfItsOwn) {
  constexpr float kCell = 0.02f;
  constexpr int kColumns = 56, kRows = 24;  // 1.12 m by 0.48 m
  constexpr float kClearMargin = 0.2f;
  std::vector<std::vector<std::vector<bool>>> outlines;
  for (std::string_view name : StoredKeys::kWeaponKeys)
    outlines.push_back(ModelLook::SideOutline(Model(name), kCell, kColumns, kRows));
  for (std::size_t i = 0; i < outlines.size(); ++i)
    for (std::size_t j = i + 1; j < outlines.size(); ++j) {
      int either = 0, one = 0;
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
          const bool a = outlines[i][r][c], b = outlines[j][r][c];
          either += a || b;
          one += a != b;
        }
      ASSERT_GT(either, 0);
      EXPECT_GT(static_cast<float>(one) / static_cast<float>(either), kClearMargin)
          << StoredKeys::kWeaponKeys[i] << " and " << StoredKeys::kWeaponKeys[j] << " look alike";
    }
}

// The soldier as one meets him: what a sight line onto each part meets first.
TEST(ModelsTest, TheSoldierWearsAHelmetVestBeltSleevesGlovesAndBoots) {
  using namespace Material;
  struct Row {
    const char* what;
    std::string_view model;
    Vector3 from, along;
    Color seen;
  };
  const Vector3 down{0, -1, 0}, back{0, 0, -1}, left{-1, 0, 0};
  const Row rows[] = {
      {"a helmet on top", "SoldierHead", {0, 2, 0}, down, kOliveDrab},
      {"a face below it", "SoldierHead", {0, -0.2f, 2}, back, kSkin},
      {"pouches on the vest's front", "SoldierChest", {0.3f, -0.22f, 2}, back, kDarkOlive},
      {"the vest at the shoulders", "SoldierChest", {0.26f, 2, 0.3f}, down, kKhaki},
      {"a belt round the hips", "SoldierHips", {0.3f, 0.38f, 2}, back, kLeather},
      {"a sleeve on the upper arm", "SoldierUpperArm", {2, 0, 0}, left, kOliveDrab},
      {"a glove at the forearm's end", "SoldierForearm", {2, -0.35f, 0}, left, kPolymer},
      {"a boot on the shin's foot", "SoldierShin", {0, -0.3f, 2}, back, kLeather},
  };
  for (const Row& row : rows) {
    const auto seen = ModelLook::FirstSeen(Model(row.model), row.from, row.along);
    ASSERT_TRUE(seen) << row.what;
    EXPECT_TRUE(SameColor(seen->color, row.seen)) << row.what;
  }
}

}  // namespace
