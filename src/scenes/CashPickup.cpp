#include "scenes/CashPickup.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/KitLayers.h"
#include "mission/CashPick.h"
#include "mission/HoverThenFall.h"
#include "scenes/SceneShapes.h"

namespace {

constexpr Color kCoin{0.95f, 0.78f, 0.25f, 1};
constexpr Color kGlow{1.f, 0.92f, 0.45f, 0.55f};
constexpr Vector3 kBundle{0.5f, 0.14f, 0.26f};
// Wide enough that walking past it picks it up, not so wide that it is taken through a wall.
constexpr float kReach = 0.9f;
// Most of its speed goes each second: from 5 m up it floats down in about a second and a half,
// after hanging where it came up long enough to be seen there.
constexpr float kDrag = 0.9f;
constexpr float kHover = 1;

GameObject* Shape(GameObject* parent, const char* name, MeshShape::Kind kind, Vector3 at, Vector3 size, Color color) {
  GameObject* g = AddShapeChild(parent, name, kind, at, size, color);
  g->layer = KitLayers::kPickup;
  return g;
}

void Build(GameObject& root) {
  root.layer = KitLayers::kPickup;
  // The bundle itself lands on the ground; the wider trigger is what the player walks into.
  root.AddComponent<BoxCollider>()->size = kBundle;
  auto* reach = root.AddComponent<SphereCollider>();
  reach->isTrigger = true;
  reach->radius = kReach;
  auto* body = root.AddComponent<Rigidbody>();
  body->mass = 0.2f;
  body->drag = kDrag;
  body->angularDrag = kDrag;
  body->bounciness = 0;
  body->isKinematic = true;  // it shows where it came up first
  root.AddComponent<HoverThenFall>()->hoverSeconds = kHover;
  root.AddComponent<AudioSource>();
  auto* cash = root.AddComponent<CashPick>();
  cash->coin = AudioClipLibrary::Get("pickup");
  cash->rb = body;

  // The notes fill the bundle's box, in the model's own colours (tinted white); the effect must
  // stay the third child.
  GameObject* notes = Shape(&root, "Notes", MeshShape::Kind::Box, {0, 0, 0}, kBundle, Color::white());
  notes->GetComponent<MeshShape>()->model = "Cash";
  Shape(&root, "Coins", MeshShape::Kind::Cylinder, {0.18f, 0.1f, 0}, {0.12f, 0.06f, 0.12f}, kCoin);
  GameObject* effect = Shape(&root, "PickEffect", MeshShape::Kind::Sphere, {0, 0.3f, 0}, {1.2f, 1.2f, 1.2f}, kGlow);
  effect->SetActive(false);
  cash->effect = effect;
}

}  // namespace

Prefab CashPickupPrefab() { return {"CashPickup", Build}; }
