#pragma once

#include "engine/core/Math.h"

class GameObject;

// Where an object sits in the world: what Transform::position, rotation and lossyScale give,
// from one walk up the parents instead of one walk each.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;

  Vector3 TransformPoint(Vector3 local) const;
};

// Position, rotation and scale of an object relative to its parent. World values are worked out
// through the parent chain on request; the tree is shallow, so nothing is cached.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vector3 localPosition = Vector3::zero();
  Quaternion localRotation = Quaternion::identity();
  Vector3 localScale = Vector3::one();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;
  WorldPose worldPose() const;  // all three at once
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  void Translate(Vector3 world) { SetPosition(position() + world); }
  void Rotate(Vector3 eulerDegrees) {
    localRotation = (localRotation * Quaternion::Euler(eulerDegrees)).normalized();
  }
  void LookAt(Vector3 worldTarget) { SetRotation(Quaternion::LookRotation(worldTarget - position())); }

  Transform* parent() const;
  GameObject& gameObject() const { return *owner_; }

 private:
  GameObject* owner_;
};
