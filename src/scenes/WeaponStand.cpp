#include "scenes/WeaponStand.h"

#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "frontend/CanvasFieldOfView.h"
#include "frontend/ShopCatalog.h"
#include "frontend/Turntable.h"
#include "frontend/WeaponSlection.h"
#include "scenes/SceneShapes.h"

namespace {

using Kind = MeshShape::Kind;

constexpr float kFieldOfView = 40;  // over the design's 1080 rows
constexpr float kDistance = 2.6f;   // from the eye to the turning weapon
constexpr Vector3 kEye{0, 1.2f, -kDistance};

constexpr Color kWall{0.16f, 0.16f, 0.18f, 1};
constexpr Color kPlinth{0.45f, 0.12f, 0.09f, 1};  // the menus' dark march red
constexpr Color kPost{0.22f, 0.22f, 0.24f, 1};
constexpr float kPlinthThickness = 0.05f;

// The eye looks straight along +z, so a point `canvas` design pixels from the middle of the
// screen lies that far across and up, scaled to the turning weapon's distance.
Vector3 StandPosition() {
  const float metresPerPixel = kDistance * std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad) / (kCanvasHeight / 2);
  return {kEye.x + (kStandOnCanvas.x - kCanvasWidth / 2) * metresPerPixel,
          kEye.y - (kStandOnCanvas.y - kCanvasHeight / 2) * metresPerPixel, 0};
}

// A plain wall fills the view behind the weapon on any screen shape; the only other things are
// a disc just under the weapon, clear of it at any angle and of the price tag below it, and the
// post the weapon turns on, hidden inside it from the middle up.
void Showroom(GameObject* root, Vector3 stand) {
  AddShapeChild(root, "BackWall", Kind::Box, {0, 1, 5.2f}, {40, 24, 0.2f}, kWall);
  AddShapeChild(root, "Plinth", Kind::Cylinder, {stand.x, stand.y + kPlinthTop - kPlinthThickness / 2, stand.z},
                {0.6f, kPlinthThickness, 0.6f}, kPlinth);
  AddShapeChild(root, "Post", Kind::Cylinder, {stand.x, stand.y + kPlinthTop / 2, stand.z}, {0.03f, -kPlinthTop, 0.03f},
                kPost);
}

// A weapon the player does not own turns in shadow; the lock badge in the panel's corner says why.
class LockedShade : public Component {
 public:
  const WeaponSlection* shop = nullptr;
  void Update() override {
    const bool locked = shop->WeaponLock && shop->WeaponLock->activeSelf();
    for (GameObject* model : shop->Weapons)
      if (model->activeSelf()) model->GetComponent<MeshShape>()->color = locked ? kLockedGun : Color::white();
  }
};

void Sky() {
  RenderSettings::skybox = {"Showroom", {0.05f, 0.06f, 0.08f, 1}, {0.20f, 0.19f, 0.19f, 1}};
  RenderSettings::fog = false;
}

}  // namespace

// Pistols are about a quarter of a metre long, the rifles and shotguns 0.85 to 1 m.
float DisplayScale(std::string_view key) {
  if (key.rfind("Pistol", 0) == 0) return 2.5f;
  if (key == "Deagle") return 2.1f;
  if (key.rfind("Snipper", 0) == 0 || key.rfind("ShotGun", 0) == 0) return 1.f;
  return 1.1f;
}

void BuildWeaponStand(Scene& scene, WeaponSlection& shop, const ShopCatalog& catalog) {
  Sky();
  GameObject* root = scene.CreateRoot("Showroom");
  GameObject* eye = root->AddChild("ShopCamera");
  eye->tag = "MainCamera";
  eye->transform().localPosition = kEye;
  eye->AddComponent<Camera>()->fieldOfView = kFieldOfView;
  eye->AddComponent<CanvasFieldOfView>()->fieldOfView = kFieldOfView;

  const Vector3 at = StandPosition();
  Showroom(root, at);
  GameObject* stand = root->AddChild("WeaponStand");
  stand->transform().localPosition = at;
  stand->AddComponent<LockedShade>()->shop = &shop;
  for (std::size_t i = 0; i < catalog.weapons.size(); ++i) {
    const std::string& key = catalog.weapons[i].key;
    GameObject* model = stand->AddChild(key + "Model");
    // Each weapon comes on side on to the eye, muzzle to the right, and turns from there.
    model->transform().localRotation = Quaternion::Euler(0, 90, 0);
    model->AddComponent<Turntable>();
    auto* shape = model->AddComponent<MeshShape>();
    shape->model = key;
    const float scale = DisplayScale(key);
    shape->size = {scale, scale, scale};
    shape->color = Color::white();
    model->SetActive(i == 0);
    shop.Weapons.push_back(model);
  }
}
