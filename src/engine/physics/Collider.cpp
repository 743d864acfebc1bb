#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"

namespace {

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float MaxAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  if (len2 < 1e-12f) return a;
  const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

bool RaySphere(const Ray& ray, Vector3 c, float r, float& t) {
  const Vector3 oc = ray.origin - c;
  const float b = Vector3::Dot(oc, ray.direction);
  const float cc = oc.sqrMagnitude() - r * r;
  if (cc <= 0) {
    t = 0;
    return true;
  }
  const float h = b * b - cc;
  if (h < 0 || b > 0) return false;
  t = -b - std::sqrt(h);
  return true;
}

}  // namespace

float Bounds::RayDistance(const Ray& ray, float maxDistance) const {
  float tmin = 0, tmax = maxDistance;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {min.x, min.y, min.z};
  const float hi[3] = {max.x, max.y, max.z};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return -1;
      continue;
    }
    const float inv = 1.f / d[i];
    float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1;
  }
  return tmin;
}

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }
Collider::~Collider() { Physics::Unregister(this); }

// ---- box ----------------------------------------------------------------------------------

namespace {
struct BoxFrame {
  Vector3 center;
  Quaternion rotation;
  Vector3 half;
};
BoxFrame FrameOf(const BoxCollider& box) {
  const Transform& t = box.transform();
  return {t.TransformPoint(box.center), t.rotation(), Abs(Vector3::Scale(box.size, t.lossyScale())) * 0.5f};
}
}  // namespace

Bounds BoxCollider::WorldBounds() const {
  const BoxFrame f = FrameOf(*this);
  const Vector3 ax = Abs(f.rotation * Vector3{f.half.x, 0, 0});
  const Vector3 ay = Abs(f.rotation * Vector3{0, f.half.y, 0});
  const Vector3 az = Abs(f.rotation * Vector3{0, 0, f.half.z});
  const Vector3 e = ax + ay + az;
  return {f.center - e, f.center + e};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const BoxFrame f = FrameOf(*this);
  const Quaternion inv = Quaternion::Inverse(f.rotation);
  const Ray local{inv * (ray.origin - f.center), inv * ray.direction};
  const Bounds box{-f.half, f.half};
  const float t = box.RayDistance(local, maxDistance);
  if (t < 0) return false;
  const Vector3 p = local.origin + local.direction * t;
  Vector3 n{};
  if (t == 0) {
    n = -local.direction;
  } else {
    // The face whose plane the entry point lies on.
    const float dx = std::abs(std::abs(p.x) - f.half.x), dy = std::abs(std::abs(p.y) - f.half.y),
                dz = std::abs(std::abs(p.z) - f.half.z);
    if (dx <= dy && dx <= dz) n = {p.x > 0 ? 1.f : -1.f, 0, 0};
    else if (dy <= dz) n = {0, p.y > 0 ? 1.f : -1.f, 0};
    else n = {0, 0, p.z > 0 ? 1.f : -1.f};
  }
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = (f.rotation * n).normalized();
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
  const BoxFrame f = FrameOf(*this);
  const Vector3 l = Quaternion::Inverse(f.rotation) * (p - f.center);
  const Vector3 c{std::clamp(l.x, -f.half.x, f.half.x), std::clamp(l.y, -f.half.y, f.half.y),
                  std::clamp(l.z, -f.half.z, f.half.z)};
  return f.center + f.rotation * c;
}

// ---- sphere -------------------------------------------------------------------------------

float SphereCollider::WorldRadius() const { return radius * MaxAbs(transform().lossyScale()); }
Vector3 SphereCollider::WorldCenter() const { return transform().TransformPoint(center); }

Bounds SphereCollider::WorldBounds() const {
  const Vector3 c = WorldCenter();
  const float r = WorldRadius();
  return {c - Vector3{r, r, r}, c + Vector3{r, r, r}};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Vector3 c = WorldCenter();
  float t = 0;
  if (!RaySphere(ray, c, WorldRadius(), t) || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = t == 0 ? -ray.direction : (hit.point - c).normalized();
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
  const Vector3 c = WorldCenter();
  const Vector3 d = p - c;
  const float r = WorldRadius();
  return d.sqrMagnitude() <= r * r ? p : c + d.normalized() * r;
}

// ---- capsule ------------------------------------------------------------------------------

void CapsuleCollider::Segment(Vector3& a, Vector3& b, float& worldRadius) const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  worldRadius = radius * std::max(std::abs(s.x), std::abs(s.z));
  const float worldHeight = height * std::abs(s.y);
  const float half = std::max(0.f, worldHeight * 0.5f - worldRadius);
  const Vector3 c = t.TransformPoint(center);
  const Vector3 up = t.rotation() * Vector3::up();
  a = c - up * half;
  b = c + up * half;
}

Bounds CapsuleCollider::WorldBounds() const {
  Vector3 a, b;
  float r = 0;
  Segment(a, b, r);
  Bounds box{a, a};
  box.Encapsulate({b, b});
  box.min -= Vector3{r, r, r};
  box.max += Vector3{r, r, r};
  return box;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vector3 pa, pb;
  float ra = 0;
  Segment(pa, pb, ra);
  float t = -1;
  const Vector3 onAxis = ClosestOnSegment(pa, pb, ray.origin);
  if ((ray.origin - onAxis).sqrMagnitude() <= ra * ra) {
    t = 0;
  } else {
    const Vector3 ba = pb - pa, oa = ray.origin - pa;
    const float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, ray.direction), baoa = Vector3::Dot(ba, oa),
                rdoa = Vector3::Dot(ray.direction, oa), oaoa = oa.sqrMagnitude();
    const float a = baba - bard * bard;
    if (a > 1e-8f) {
      const float bb = baba * rdoa - baoa * bard;
      const float c = baba * oaoa - baoa * baoa - ra * ra * baba;
      const float h = bb * bb - a * c;
      if (h >= 0) {
        const float tc = (-bb - std::sqrt(h)) / a;
        const float y = baoa + tc * bard;
        if (y > 0 && y < baba && tc >= 0) t = tc;
      }
    }
    if (t < 0) {
      // The caps: whichever end sphere the ray meets first.
      float t1 = 0, t2 = 0;
      const bool h1 = RaySphere(ray, pa, ra, t1), h2 = RaySphere(ray, pb, ra, t2);
      if (h1 && h2) t = std::min(t1, t2);
      else if (h1) t = t1;
      else if (h2) t = t2;
    }
  }
  if (t < 0 || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = t == 0 ? -ray.direction : (hit.point - ClosestOnSegment(pa, pb, hit.point)).normalized();
  hit.collider = const_cast<CapsuleCollider*>(this);
  return true;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 p) const {
  Vector3 a, b;
  float r = 0;
  Segment(a, b, r);
  const Vector3 q = ClosestOnSegment(a, b, p);
  const Vector3 d = p - q;
  return d.sqrMagnitude() <= r * r ? p : q + d.normalized() * r;
}
