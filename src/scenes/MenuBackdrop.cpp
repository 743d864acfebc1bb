#include "scenes/MenuBackdrop.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Scene.h"
#include "frontend/Turntable.h"

namespace {

using Kind = MeshShape::Kind;

// One thing of the outpost, placed by its middle (a shape is drawn centred on its object). A
// named model keeps its own colours, so those pieces are left white.
struct Piece {
  const char* name;
  Kind kind;
  const char* model;
  Vector3 position;
  Vector3 size;
  float yaw;
  Color color;
};

constexpr Color kModelled = Color{1, 1, 1, 1};
// Scenery models are painted in shades of their shape's colour, as the levels' pieces are.
constexpr Color kRust{0.545f, 0.29f, 0.169f, 1};
constexpr Color kSteelBlue{0.243f, 0.361f, 0.463f, 1};
constexpr Color kBarrelRed{0.62f, 0.169f, 0.145f, 1};
constexpr Color kPaintedConcrete{0.604f, 0.604f, 0.588f, 1};
constexpr Color kGround{0.38f, 0.34f, 0.27f, 1};
constexpr Color kRoad{0.27f, 0.26f, 0.24f, 1};
constexpr Color kHill{0.30f, 0.29f, 0.23f, 1};
constexpr Color kFarHill{0.36f, 0.31f, 0.28f, 1};
constexpr Color kConcrete{0.55f, 0.52f, 0.47f, 1};
constexpr Color kDarkConcrete{0.42f, 0.40f, 0.37f, 1};

// The camera stands 14 m behind the middle of the yard, eye-high on a truck bed. Things are kept
// off the middle of the view, where the menu's buttons are: the containers and crates to the
// left, the tower and the buildings to the right, hills along the horizon.
constexpr Piece kOutpost[] = {
    {"Ground", Kind::Box, "", {0, -0.5f, 0}, {800, 1, 800}, 0, kGround},
    {"Road", Kind::Box, "", {1.5f, 0.01f, 60}, {7, 0.02f, 300}, 4, kRoad},
    {"HillWest", Kind::Sphere, "", {-90, -6, 170}, {130, 34, 80}, 0, kHill},
    {"HillNorth", Kind::Sphere, "", {40, -10, 260}, {200, 56, 110}, 0, kFarHill},
    {"HillEast", Kind::Sphere, "", {160, -4, 140}, {110, 26, 70}, 20, kHill},
    {"Barracks", Kind::Box, "", {-24, 3, 42}, {14, 6, 9}, 8, kConcrete},
    {"Depot", Kind::Box, "", {17, 2.5f, 34}, {10, 5, 8}, -12, kConcrete},
    {"Bunker", Kind::Box, "", {27, 4, 48}, {7, 8, 7}, 5, kDarkConcrete},
    {"Tower", Kind::Box, "Tower", {19, 7, 28}, {4, 14, 4}, 0, kPaintedConcrete},
    {"Wall", Kind::Box, "Wall", {6, 1.25f, 8}, {12, 2.5f, 0.6f}, -18, kPaintedConcrete},
    {"ContainerLow", Kind::Box, "Container", {-8, 1.3f, 3}, {6, 2.6f, 2.5f}, 162, kRust},
    {"ContainerHigh", Kind::Box, "Container", {-8.3f, 3.9f, 3.4f}, {6, 2.6f, 2.5f}, 156, kSteelBlue},
    {"ContainerBack", Kind::Box, "Container", {-13, 1.3f, 10}, {6, 2.6f, 2.5f}, 98, kRust},
    {"CrateA", Kind::Box, "Crate", {-5.6f, 0.6f, -3}, {1.2f, 1.2f, 1.2f}, 12, kModelled},
    {"CrateB", Kind::Box, "Crate", {-4.3f, 0.6f, -3.5f}, {1.2f, 1.2f, 1.2f}, 35, kModelled},
    {"CrateTop", Kind::Box, "Crate", {-5, 1.8f, -3.2f}, {1.2f, 1.2f, 1.2f}, 24, kModelled},
    {"BarrelA", Kind::Cylinder, "Barrel", {5.2f, 0.45f, -4}, {0.6f, 0.9f, 0.6f}, 0, kBarrelRed},
    {"BarrelB", Kind::Cylinder, "Barrel", {5.9f, 0.45f, -3.6f}, {0.6f, 0.9f, 0.6f}, 0, kBarrelRed},
};

constexpr Vector3 kEye{0, 2.4f, -14};
constexpr Vector3 kLookAt{0, 4, 30};  // a touch above level: the horizon sits low, the title on sky

GameObject* Add(GameObject* parent, const Piece& p) {
  GameObject* g = parent->AddChild(p.name);
  g->transform().localPosition = p.position;
  g->transform().localRotation = Quaternion::Euler(0, p.yaw, 0);
  auto* shape = g->AddComponent<MeshShape>();
  shape->kind = p.kind;
  shape->model = p.model;
  shape->size = p.size;
  shape->color = p.color;
  return g;
}

// A helicopter on a slow circle high over the far side of the yard: the one thing that moves.
void Patrol(GameObject* root) {
  GameObject* circle = root->AddChild("PatrolCircle");
  circle->transform().localPosition = {-6, 20, 60};
  circle->AddComponent<Turntable>()->degreesPerSecond = 7;
  // Turning the circle carries a point on its +x side towards -z: the helicopter faces that way.
  Add(circle, {"Helicopter", Kind::Capsule, "Helicopter", {28, 0, 0}, {3, 3.2f, 12}, 180, kModelled});
}

void Sky() {
  RenderSettings::skybox = {"MenuDusk", {0.14f, 0.19f, 0.32f, 1}, {0.88f, 0.56f, 0.36f, 1}};
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.62f, 0.47f, 0.38f, 1};
  RenderSettings::fogDensity = 0.006f;
}

}  // namespace

void BuildMenuBackdrop(Scene& scene) {
  Sky();
  GameObject* root = scene.CreateRoot("MenuBackdrop");
  GameObject* eye = root->AddChild("MenuCamera");
  eye->tag = "MainCamera";
  eye->transform().localPosition = kEye;
  eye->transform().LookAt(kLookAt);
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 600;
  for (const Piece& p : kOutpost) Add(root, p);
  Patrol(root);
}
