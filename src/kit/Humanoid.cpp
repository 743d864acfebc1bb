#include "kit/Humanoid.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/BodyPart.h"
#include "kit/KitLayers.h"
#include "kit/KitSettings.h"

namespace {

enum class Shape { kBox, kSphere, kCapsule };

struct PartSpec {
  const char* name;
  const char* model;  // what the part looks like, drawn at the hit zone's extents
  Shape shape;
  Vector3 size;  // box: size; sphere: radius; capsule: radius, height
  Vector3 at;    // the shape's centre, standing
  float multiplier;
  float mass;  // kilograms shared out like a body's, scaled down so shots and blasts still move it
};

// Left is -x: the body faces +z with its right along +x. Limbs hang straight down.
constexpr float kLimb = 0.7f;
const PartSpec kParts[] = {
    {"Hips", "SoldierHips", Shape::kBox, {0.34f, 0.22f, 0.22f}, {0, 0.93f, 0}, 1.f, 3.f},
    {"Chest", "SoldierChest", Shape::kBox, {0.4f, 0.46f, 0.24f}, {0, 1.27f, 0}, 1.f, 4.f},  // up to the head: no gap at the neck
    {"Head", "SoldierHead", Shape::kSphere, {0.14f, 0, 0}, {0, 1.65f, 0}, 0.f, 1.5f},  // the multiplier is the settings'
    {"UpperArmL", "SoldierUpperArm", Shape::kCapsule, {0.055f, 0.32f, 0}, {-0.265f, 1.25f, 0}, kLimb, 1.f},
    {"UpperArmR", "SoldierUpperArm", Shape::kCapsule, {0.055f, 0.32f, 0}, {0.265f, 1.25f, 0}, kLimb, 1.f},
    {"ForearmL", "SoldierForearm", Shape::kCapsule, {0.05f, 0.3f, 0}, {-0.265f, 0.92f, 0}, kLimb, 0.8f},
    {"ForearmR", "SoldierForearm", Shape::kCapsule, {0.05f, 0.3f, 0}, {0.265f, 0.92f, 0}, kLimb, 0.8f},
    {"ThighL", "SoldierThigh", Shape::kCapsule, {0.08f, 0.44f, 0}, {-0.1f, 0.6f, 0}, kLimb, 2.f},
    {"ThighR", "SoldierThigh", Shape::kCapsule, {0.08f, 0.44f, 0}, {0.1f, 0.6f, 0}, kLimb, 2.f},
    {"ShinL", "SoldierShin", Shape::kCapsule, {0.06f, 0.38f, 0}, {-0.1f, 0.19f, 0}, kLimb, 1.5f},
    {"ShinR", "SoldierShin", Shape::kCapsule, {0.06f, 0.38f, 0}, {0.1f, 0.19f, 0}, kLimb, 1.5f},
};

enum class Kind { kConeTwist, kHinge };

// A joint on `part`, tied to `parent`, at a point of the standing body. Cone-twist joints twist
// about the bone (straight up and down standing) and swing away from it; hinges turn about the
// body's left-right axis, where a positive angle brings the parent forward of the part: elbows
// bend forward only, knees backward only.
struct JointSpec {
  const char* part;
  const char* parent;
  Kind kind;
  Vector3 at;
  float a, b, c;  // cone-twist: swing, swing, twist; hinge: low, high
};
const JointSpec kJoints[] = {
    {"Head", "Chest", Kind::kConeTwist, {0, 1.47f, 0}, 35, 35, 40},
    {"Chest", "Hips", Kind::kConeTwist, {0, 1.04f, 0}, 30, 30, 20},
    {"UpperArmL", "Chest", Kind::kConeTwist, {-0.265f, 1.39f, 0}, 80, 80, 30},
    {"UpperArmR", "Chest", Kind::kConeTwist, {0.265f, 1.39f, 0}, 80, 80, 30},
    {"ForearmL", "UpperArmL", Kind::kHinge, {-0.265f, 1.08f, 0}, -5, 140, 0},
    {"ForearmR", "UpperArmR", Kind::kHinge, {0.265f, 1.08f, 0}, -5, 140, 0},
    {"ThighL", "Hips", Kind::kConeTwist, {-0.1f, 0.82f, 0}, 60, 60, 20},
    {"ThighR", "Hips", Kind::kConeTwist, {0.1f, 0.82f, 0}, 60, 60, 20},
    {"ShinL", "ThighL", Kind::kHinge, {-0.1f, 0.38f, 0}, -140, 5, 0},
    {"ShinR", "ThighR", Kind::kHinge, {0.1f, 0.38f, 0}, -140, 5, 0},
};

void AddShape(GameObject& g, const PartSpec& p) {
  switch (p.shape) {
    case Shape::kBox: g.AddComponent<BoxCollider>()->size = p.size; return;
    case Shape::kSphere: g.AddComponent<SphereCollider>()->radius = p.size.x; return;
    case Shape::kCapsule: {
      auto* capsule = g.AddComponent<CapsuleCollider>();
      capsule->radius = p.size.x;
      capsule->height = p.size.y;
      return;
    }
  }
}

// The hit zone's full extents: what the part's look is drawn at, so what is seen is what is hit.
Vector3 Extents(const PartSpec& p) {
  switch (p.shape) {
    case Shape::kBox: return p.size;
    case Shape::kSphere: return Vector3::one() * (2 * p.size.x);
    case Shape::kCapsule: return {2 * p.size.x, p.size.y, 2 * p.size.x};
  }
  return p.size;
}

void AddLook(GameObject& g, const PartSpec& p) {
  auto* look = g.AddComponent<MeshShape>();
  look->kind = p.shape == Shape::kBox ? MeshShape::Kind::Box
               : p.shape == Shape::kSphere ? MeshShape::Kind::Sphere
                                           : MeshShape::Kind::Capsule;
  look->size = Extents(p);
  look->model = p.model;
}

void AddJoint(GameObject& root, const JointSpec& j) {
  GameObject* part = root.FindChild(j.part);
  GameObject* parent = root.FindChild(j.parent);
  const Vector3 anchor = j.at - part->transform().localPosition;  // parts stand unturned
  if (j.kind == Kind::kHinge) {
    auto* hinge = part->AddComponent<HingeJoint>();
    hinge->connectedBody = parent->GetComponent<Rigidbody>();
    hinge->anchor = anchor;
    hinge->axis = Vector3::right();
    hinge->lowLimit = j.a;
    hinge->highLimit = j.b;
    return;
  }
  auto* cone = part->AddComponent<ConeTwistJoint>();
  cone->connectedBody = parent->GetComponent<Rigidbody>();
  cone->anchor = anchor;
  cone->axis = Vector3::up();
  cone->swingLimit1 = j.a;
  cone->swingLimit2 = j.b;
  cone->twistLimit = j.c;
}

}  // namespace

void BuildHumanoid(GameObject& root, const KitSettings& settings, EnemyDamage* damage, bool ragdoll) {
  const int group = ragdoll ? Physics::NewCollisionGroup() : 0;
  for (const PartSpec& p : kParts) {
    GameObject* g = root.AddChild(p.name);
    g->layer = KitLayers::kEnemy;
    g->transform().localPosition = p.at;
    AddShape(*g, p);
    AddLook(*g, p);
    const bool head = p.shape == Shape::kSphere;
    auto* part = g->AddComponent<BodyPart>();
    part->damageMultiplier = head ? settings.headShotMultiplier : p.multiplier;
    part->enemy = damage;
    part->slowMotionChance = settings.headShotSlowMotionChance;
    if (head) part->headShotSound = AudioClipLibrary::Get("headshot");
    if (!ragdoll) continue;
    auto* body = g->AddComponent<Rigidbody>();
    body->isKinematic = true;  // until the ragdoll takes over
    body->mass = p.mass;
    body->collisionGroup = group;
    body->friction = 0.8f;
    body->bounciness = 0.05f;
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
  }
  if (!ragdoll) return;
  for (const JointSpec& j : kJoints) AddJoint(root, j);
}
