/*
 * Works out world values by recursing through the parents, and turns world values back into local
 * ones when setting. At each level a point is scaled, then rotated, then moved; the inverse undoes
 * these steps in reverse order. worldPose carries all three results together, so each ancestor is
 * visited once.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 v = Quaternion::Inverse(rotation()) * (world - position());
  // An axis scaled to 0 has lost its coordinate, so it gives 0 instead of a division by zero.
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // Under an unrotated parent at x = 10 with scale 2, world x 14 is stored as (14 - 10) / 2 = 2.
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  localRotation = p ? (Quaternion::Inverse(p->rotation()) * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

WorldPose Transform::worldPose() const {
  const Transform* p = parent();
  if (!p) return {localPosition, localRotation, localScale};
  const WorldPose up = p->worldPose();
  return {up.TransformPoint(localPosition), up.rotation * localRotation, Vector3::Scale(up.scale, localScale)};
}

// Most children sit at their parent's origin; skipping the rotation of a zero offset changes no bit.
Vector3 WorldPose::TransformPoint(Vector3 local) const {
  if (local.x == 0 && local.y == 0 && local.z == 0) return position;
  return position + rotation * Vector3::Scale(scale, local);
}
