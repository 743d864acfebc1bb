/*
 * Turns box, sphere and capsule colliders into world-space shapes and answers ray and
 * closest-point queries on them. WriteSource copies an object's pose and the collider's local
 * numbers into a ColliderSource, and ColliderFrame::Place derives centre, extents and bounds from
 * that. The queries read nothing but the placed frame, so Place has to come first. SameBits tells
 * whether a source has changed since another copy of it was taken. Ray directions must have unit
 * length: the sphere and capsule formulas leave out the division by it, and the hit distances
 * count on it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/Physics.h"

namespace {

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float MaxAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // Both ends coincide, as in a capsule no taller than it is wide; dividing by len2 would give
  // NaN.
  if (len2 < 1e-12f) return a;
  const float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

// Solves the ray-sphere quadratic for unit directions, with b as half the usual middle term. From
// (0,0,-5) along +z at a unit sphere in the origin: b = -5, cc = 24, h = 1, so t = 4. An origin
// inside or on the sphere counts as a hit at 0.
bool RaySphere(const Ray& ray, Vector3 c, float r, float& t) {
  const Vector3 oc = ray.origin - c;
  const float b = Vector3::Dot(oc, ray.direction);
  const float cc = oc.sqrMagnitude() - r * r;
  if (cc <= 0) {
    t = 0;
    return true;
  }
  const float h = b * b - cc;
  // The origin is outside by now, so b > 0 means the sphere lies behind the ray.
  if (h < 0 || b > 0) return false;
  t = -b - std::sqrt(h);
  return true;
}

}  // namespace

// Narrows the stretch [tmin, tmax] of the ray by one pair of planes per axis. Answers the entry
// distance, 0 when the origin is already inside, and -1 for a miss or a box beyond maxDistance.
float Bounds::RayDistance(const Ray& ray, float maxDistance) const {
  float tmin = 0, tmax = maxDistance;
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {min.x, min.y, min.z};
  const float hi[3] = {max.x, max.y, max.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these planes never crosses them, so it misses unless it starts between
    // them. This also keeps 1 / d finite.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return -1;
      continue;
    }
    const float inv = 1.f / d[i];
    float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
    // A negative direction meets the high plane first.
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
// A collider that was disabled earlier is unregistered a second time here, so Unregister has to
// accept one it no longer holds.
Collider::~Collider() { Physics::Unregister(this); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  if (!WorldFrame().Raycast(ray, maxDistance, hit)) return false;
  // The frame does not know its component, so the collider is filled in here. On a miss, hit stays
  // as the caller passed it.
  hit.collider = const_cast<Collider*>(this);
  return true;
}

// ---- pose and source ----------------------------------------------------------------------

static_assert(sizeof(ColliderSource) == 17 * sizeof(float), "SameBits compares the bytes: no gap allowed");
static_assert(sizeof(ColliderSource) % 8 == 4, "SameBits reads eight bytes at a time, then the last four");

// Compares bits, not values: 0 and -0 count as different, while a NaN equals its own copy.
bool ColliderSource::SameBits(const ColliderSource& other) const {
  // Eight bytes at a time and with no early way out: quicker than a call to memcmp for 68 bytes.
  const auto* a = reinterpret_cast<const unsigned char*>(this);
  const auto* b = reinterpret_cast<const unsigned char*>(&other);
  // 68 / 8 * 8 = 64, which leaves the last four bytes for the 32-bit read below.
  constexpr std::size_t kWide = sizeof(ColliderSource) / 8 * 8;
  std::uint64_t differ = 0;
  for (std::size_t at = 0; at < kWide; at += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + at, sizeof x);
    std::memcpy(&y, b + at, sizeof y);
    differ |= x ^ y;
  }
  std::uint32_t x, y;
  std::memcpy(&x, a + kWide, sizeof x);
  std::memcpy(&y, b + kWide, sizeof y);
  return (differ | (x ^ y)) == 0;
}

namespace {

// Field by field into the grid's array: a pose built aside and copied over would be read back
// straight after its stores, which stalls.
void WritePose(const GameObject& g, WorldPose& pose) {
  const Transform& t = g.transform();
  // Without a parent the local pose is the world pose.
  if (!g.parent()) {
    pose.position = t.localPosition;
    pose.rotation = t.localRotation;
    pose.scale = t.localScale;
    return;
  }
  pose = t.worldPose();
}

}  // namespace

void BoxCollider::WriteSource(ColliderSource& source) const {
  WritePose(gameObject(), source.pose);
  source.center = center;
  // The full size goes in; Place does the halving.
  source.numbers = size;
  source.shape = ColliderSource::Shape::kBox;
}

void SphereCollider::WriteSource(ColliderSource& source) const {
  WritePose(gameObject(), source.pose);
  source.center = center;
  // The spare numbers are set to zero because SameBits compares them too; leftovers there would
  // look like a change.
  source.numbers = {radius, 0, 0};
  source.shape = ColliderSource::Shape::kSphere;
}

void CapsuleCollider::WriteSource(ColliderSource& source) const {
  WritePose(gameObject(), source.pose);
  source.center = center;
  source.numbers = {radius, height, 0};
  source.shape = ColliderSource::Shape::kCapsule;
}

float SphereCollider::WorldRadius() const { return WorldFrame().radius; }
Vector3 SphereCollider::WorldCenter() const { return WorldFrame().center; }

void CapsuleCollider::Segment(Vector3& a, Vector3& b, float& worldRadius) const {
  const ColliderFrame f = WorldFrame();
  a = f.center - f.axis;
  b = f.center + f.axis;
  worldRadius = f.radius;
}

// ---- placing a frame ----------------------------------------------------------------------

void ColliderFrame::Place(const ColliderSource& s) {
  const WorldPose& pose = s.pose;
  shape = s.shape;
  center = pose.TransformPoint(s.center);
  // Clears what the last placement left, since each shape below sets just the fields it uses.
  rotation = Quaternion::identity();
  half = Vector3::zero();
  axis = Vector3::zero();
  radius = 0;
  switch (shape) {
    case Shape::kBox: {
      rotation = pose.rotation;
      // The absolute value keeps the extents positive under a mirrored scale: size 2 at scale -3
      // gives a half extent of 3.
      half = Abs(Vector3::Scale(s.numbers, pose.scale)) * 0.5f;
      // Each world axis gets the reach of the three rotated half extents along it: the absolute
      // rotation matrix times the half extents.
      const Quaternion& q = rotation;
      // These products build the rotation matrix and hold for a unit quaternion. A box with half
      // extents of 1, turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x and z.
      const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z,
                  yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
      const Vector3 h = half;
      const Vector3 e{
          std::abs(1 - 2 * (yy + zz)) * h.x + std::abs(2 * (xy - wz)) * h.y + std::abs(2 * (xz + wy)) * h.z,
          std::abs(2 * (xy + wz)) * h.x + std::abs(1 - 2 * (xx + zz)) * h.y + std::abs(2 * (yz - wx)) * h.z,
          std::abs(2 * (xz - wy)) * h.x + std::abs(2 * (yz + wx)) * h.y + std::abs(1 - 2 * (xx + yy)) * h.z};
      bounds = {center - e, center + e};
      return;
    }
    case Shape::kSphere: {
      // A sphere stays round under uneven scale, so the largest axis decides: radius 0.5 at scale
      // (1, 2, 1) becomes 1.
      radius = s.numbers.x * MaxAbs(pose.scale);
      const Vector3 r{radius, radius, radius};
      bounds = {center - r, center + r};
      return;
    }
    case Shape::kCapsule: {
      const Vector3 scale = pose.scale;
      radius = s.numbers.x * std::max(std::abs(scale.x), std::abs(scale.z));
      const float worldHeight = s.numbers.y * std::abs(scale.y);
      // The height includes both caps. Height 2 with radius 0.5 leaves a half segment of 0.5;
      // height 0.8 would give -0.1 and is clamped to 0, which makes the capsule a sphere.
      const float halfSegment = std::max(0.f, worldHeight * 0.5f - radius);
      axis = (pose.rotation * Vector3::up()) * halfSegment;
      const Vector3 reach = Abs(axis) + Vector3{radius, radius, radius};
      bounds = {center - reach, center + reach};
      return;
    }
  }
  bounds = {center, center};
}

// ---- shape tests --------------------------------------------------------------------------

namespace {

bool BoxRaycast(const ColliderFrame& f, const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Quaternion inv = Quaternion::Inverse(f.rotation);
  // Turning the ray into the box's own axes keeps lengths, so t holds for the world ray as well.
  const Ray local{inv * (ray.origin - f.center), inv * ray.direction};
  const Bounds box{-f.half, f.half};
  const float t = box.RayDistance(local, maxDistance);
  if (t < 0) return false;
  const Vector3 p = local.origin + local.direction * t;
  Vector3 n{};
  // RayDistance starts tmin at exactly 0, so this catches a start inside the box, where no face
  // was entered; the normal then points back along the ray.
  if (t == 0) {
    n = -local.direction;
  } else {
    // The face whose plane the entry point lies on.
    const float dx = std::abs(std::abs(p.x) - f.half.x), dy = std::abs(std::abs(p.y) - f.half.y),
                dz = std::abs(std::abs(p.z) - f.half.z);
    // Rounding keeps p slightly off the plane, so the nearest face wins; on an edge, x goes before
    // y and y before z.
    if (dx <= dy && dx <= dz) n = {p.x > 0 ? 1.f : -1.f, 0, 0};
    else if (dy <= dz) n = {0, p.y > 0 ? 1.f : -1.f, 0};
    else n = {0, 0, p.z > 0 ? 1.f : -1.f};
  }
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = (f.rotation * n).normalized();
  return true;
}

Vector3 BoxClosestPoint(const ColliderFrame& f, Vector3 p) {
  const Vector3 l = Quaternion::Inverse(f.rotation) * (p - f.center);
  const Vector3 c{std::clamp(l.x, -f.half.x, f.half.x), std::clamp(l.y, -f.half.y, f.half.y),
                  std::clamp(l.z, -f.half.z, f.half.z)};
  return f.center + f.rotation * c;
}

bool SphereRaycast(const ColliderFrame& f, const Ray& ray, float maxDistance, RaycastHit& hit) {
  float t = 0;
  if (!RaySphere(ray, f.center, f.radius, t) || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = t == 0 ? -ray.direction : (hit.point - f.center).normalized();
  return true;
}

Vector3 SphereClosestPoint(const ColliderFrame& f, Vector3 p) {
  const Vector3 d = p - f.center;
  const float r = f.radius;
  // A point inside is its own closest point, and returning it early avoids normalizing a zero
  // vector at the centre.
  return d.sqrMagnitude() <= r * r ? p : f.center + d.normalized() * r;
}

bool CapsuleRaycast(const ColliderFrame& f, const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Vector3 pa = f.center - f.axis, pb = f.center + f.axis;
  const float ra = f.radius;
  float t = -1;
  const Vector3 onAxis = ClosestOnSegment(pa, pb, ray.origin);
  if ((ray.origin - onAxis).sqrMagnitude() <= ra * ra) {
    t = 0;
  } else {
    const Vector3 ba = pb - pa, oa = ray.origin - pa;
    const float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, ray.direction), baoa = Vector3::Dot(ba, oa),
                rdoa = Vector3::Dot(ray.direction, oa), oaoa = oa.sqrMagnitude();
    // Shrinks to zero as the ray runs parallel to the axis or the segment has no length; the side
    // is then skipped and the caps decide.
    const float a = baba - bard * bard;
    if (a > 1e-8f) {
      const float bb = baba * rdoa - baoa * bard;
      const float c = baba * oaoa - baoa * baoa - ra * ra * baba;
      const float h = bb * bb - a * c;
      if (h >= 0) {
        // Side hit on the endless cylinder. With ends (0,-1,0) and (0,1,0), radius 0.5 and a ray
        // from (-3,0,0) along +x: a = 4, bb = -12, c = 35, h = 4, so tc = 2.5 and the hit is at x
        // = -0.5.
        const float tc = (-bb - std::sqrt(h)) / a;
        const float y = baoa + tc * bard;
        // y runs from 0 at pa to baba at pb; outside that range the point lies beyond the segment,
        // where the caps take over.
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
  // Measuring from the nearest axis point gives the right normal for the side and both caps.
  hit.normal = t == 0 ? -ray.direction : (hit.point - ClosestOnSegment(pa, pb, hit.point)).normalized();
  return true;
}

Vector3 CapsuleClosestPoint(const ColliderFrame& f, Vector3 p) {
  const Vector3 q = ClosestOnSegment(f.center - f.axis, f.center + f.axis, p);
  const Vector3 d = p - q;
  return d.sqrMagnitude() <= f.radius * f.radius ? p : q + d.normalized() * f.radius;
}

}  // namespace

bool ColliderFrame::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  switch (shape) {
    case Shape::kBox: return BoxRaycast(*this, ray, maxDistance, hit);
    case Shape::kSphere: return SphereRaycast(*this, ray, maxDistance, hit);
    case Shape::kCapsule: return CapsuleRaycast(*this, ray, maxDistance, hit);
  }
  return false;
}

// A point inside the shape comes back as itself, up to rounding for a box, so a distance of about
// 0 means contact or overlap.
Vector3 ColliderFrame::ClosestPoint(Vector3 p) const {
  switch (shape) {
    case Shape::kBox: return BoxClosestPoint(*this, p);
    case Shape::kSphere: return SphereClosestPoint(*this, p);
    case Shape::kCapsule: return CapsuleClosestPoint(*this, p);
  }
  return center;
}
