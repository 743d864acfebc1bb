#pragma once

#include <cstdint>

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

// Everything a collider's frame is worked out from: the object's pose and the shape's own
// numbers. The frame is a function of these and nothing else, so the query grid keeps the frame
// (and the cells) of a collider whose source is bit for bit what it was at the last refill.
struct ColliderSource {
  enum class Shape : std::uint32_t { kBox, kSphere, kCapsule };
  WorldPose pose;
  Vector3 center;   // in the object's local space
  Vector3 numbers;  // box: size; sphere: radius, 0, 0; capsule: radius, height, 0
  Shape shape = Shape::kSphere;

  // Compares the bytes: seventeen floats' worth with no gap between the fields.
  bool SameBits(const ColliderSource& other) const;
};

// A collider's shape placed in the world, with the parent chain already walked: everything a
// shape test needs, and nothing that points back into the scene. The query grid keeps one per
// collider from its last refill, so a query tests plain numbers instead of climbing transforms.
struct ColliderFrame {
  using Shape = ColliderSource::Shape;
  Shape shape = Shape::kSphere;
  Vector3 center;                                // the middle of the shape
  Quaternion rotation = Quaternion::identity();  // box: its axes
  Vector3 half;                                  // box: half its size along each axis
  Vector3 axis;                                  // capsule: from the middle to one end of the segment
  float radius = 0;                              // sphere and capsule
  Bounds bounds;                                 // the world box around the shape

  // Works every field out from `source`, overwriting what was there.
  void Place(const ColliderSource& source);
  Bounds WorldBounds() const { return bounds; }
  // As Collider::Raycast, but leaves hit.collider for the caller to fill.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  Vector3 ClosestPoint(Vector3 p) const;
};

// A shape on an object that rays hit and triggers notice. Trigger colliders do not stop rays
// (unless asked) and report what enters them. The methods below look at where the shape is now;
// Physics queries see it where it was when the grid was last refilled (see Physics.h).
class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center = Vector3::zero();  // in the object's local space

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

  // What the shape's frame is worked out from, now.
  ColliderSource Source() const {
    ColliderSource source;
    WriteSource(source);
    return source;
  }
  // The same, written in place: the grid writes all sources into an array before it reads any,
  // since reading a struct straight back after the many small stores that wrote it stalls.
  virtual void WriteSource(ColliderSource& source) const = 0;
  // The shape where it is now.
  ColliderFrame WorldFrame() const {
    ColliderFrame frame;
    frame.Place(Source());
    return frame;
  }
  // World-space box around the shape.
  virtual Bounds WorldBounds() const { return WorldFrame().WorldBounds(); }
  // Nearest entry of the ray into the shape within maxDistance; false when it misses. A ray
  // that starts inside reports distance 0.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
  // The point of the shape nearest to `p` (p itself when inside).
  virtual Vector3 ClosestPoint(Vector3 p) const { return WorldFrame().ClosestPoint(p); }

  bool OverlapsSphere(Vector3 c, float radius) const {
    return (ClosestPoint(c) - c).sqrMagnitude() <= radius * radius;
  }
};

class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();
  void WriteSource(ColliderSource& source) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  float WorldRadius() const;
  Vector3 WorldCenter() const;
  void WriteSource(ColliderSource& source) const override;
};

// Upright along the object's local y axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included
  void Segment(Vector3& a, Vector3& b, float& worldRadius) const;
  void WriteSource(ColliderSource& source) const override;
};
