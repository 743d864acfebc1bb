#include "scenes/ScenePieces.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MeshShape.h"
#include "engine/physics/Collider.h"
#include "scenes/LevelContent.h"

namespace {

// The ground is a slab whose top is y = 0.
constexpr float kGroundThickness = 1;

// The composed model a piece is drawn with, tinted by the piece's colour; none draws the plain
// shape.
const char* ModelOf(PieceShape shape) {
  switch (shape) {
    case PieceShape::Barrel: return "Barrel";
    case PieceShape::Container: return "Container";
    case PieceShape::Tower: return "Tower";
    case PieceShape::Wall: return "Wall";
    default: return "";
  }
}

MeshShape::Kind DrawnKind(PieceShape shape) {
  switch (shape) {
    case PieceShape::Ramp: return MeshShape::Kind::Ramp;
    case PieceShape::Cylinder:
    case PieceShape::Barrel: return MeshShape::Kind::Cylinder;
    default: return MeshShape::Kind::Box;
  }
}

void RampCollider(GameObject* g, const PieceData& p) {
  // The slope as a thin board from the low end to the high end, centred on the ramp's middle.
  const float run = p.size.z, rise = p.size.y;
  const float length = std::sqrt(run * run + rise * rise);
  GameObject* slope = g->AddChild("Slope");
  slope->transform().localPosition = {0, rise / 2, 0};
  slope->transform().localRotation = Quaternion::Euler(-std::atan2(rise, run) * Mathf::Rad2Deg, 0, 0);
  auto* box = slope->AddComponent<BoxCollider>();
  box->size = {p.size.x, 0.2f, length};
  box->center = {0, -0.1f, 0};
}

}  // namespace

GameObject* AddPiece(GameObject* parent, const PieceData& p) {
  GameObject* g = parent->AddChild(p.name);
  g->transform().localPosition = p.position;
  g->transform().localRotation = Quaternion::Euler(0, p.yaw, 0);
  auto* shape = g->AddComponent<MeshShape>();
  shape->kind = DrawnKind(p.shape);
  shape->size = p.size;
  shape->color = p.color;
  shape->center = {0, p.size.y / 2, 0};
  shape->model = ModelOf(p.shape);
  const bool round = p.shape == PieceShape::Cylinder || p.shape == PieceShape::Barrel;
  if (p.shape == PieceShape::Ramp) {
    RampCollider(g, p);
  } else if (round && p.size.y >= p.size.x) {
    // Round pieces stop shots and feet at their round side, not at the corners of a box.
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->radius = p.size.x / 2;
    capsule->height = p.size.y;
    capsule->center = {0, p.size.y / 2, 0};
  } else {
    auto* box = g->AddComponent<BoxCollider>();
    box->size = p.size;
    box->center = {0, p.size.y / 2, 0};
  }
  return g;
}

std::shared_ptr<const Prefab> EnvironmentPrefab(const EnvironmentData& e) {
  return std::make_shared<const Prefab>(Prefab{"Environment", [e](GameObject& root) {
    GameObject* ground = root.AddChild("Ground");
    ground->transform().localPosition = {0, -kGroundThickness, 0};
    const Vector3 size{e.groundSize.x, kGroundThickness, e.groundSize.y};
    auto* shape = ground->AddComponent<MeshShape>();
    shape->size = size;
    shape->color = e.groundColor;
    shape->center = {0, kGroundThickness / 2, 0};
    shape->castsShadow = false;  // nothing lies below it
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, kGroundThickness / 2, 0};
    for (const PieceData& p : e.pieces) AddPiece(&root, p);
  }});
}
