#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

struct Bounds {
  Vector3 min, max;
  Vector3 center() const { return (min + max) * 0.5f; }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  void Encapsulate(const Bounds& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
  }
  // Distance along the ray to the box, or a negative value when it misses within maxDistance.
  float RayDistance(const Ray& ray, float maxDistance) const;
};

class Collider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject() const;
  Transform* transform() const;
};

// A shape on an object that rays hit and triggers notice. Trigger colliders do not stop rays
// (unless asked) and report what enters them.
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center = Vector3::zero();  // in the object's local space

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

  // World-space box around the shape.
  virtual Bounds WorldBounds() const = 0;
  // Nearest entry of the ray into the shape within maxDistance; false when it misses. A ray
  // that starts inside reports distance 0.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  // The point of the shape nearest to `p` (p itself when inside).
  virtual Vector3 ClosestPoint(Vector3 p) const = 0;

  bool OverlapsSphere(Vector3 c, float radius) const {
    return (ClosestPoint(c) - c).sqrMagnitude() <= radius * radius;
  }
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();
  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  float WorldRadius() const;
  Vector3 WorldCenter() const;
  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
};

// Upright along the object's local y axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included
  void Segment(Vector3& a, Vector3& b, float& worldRadius) const;
  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
};
