#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

// Our numbers in Bullet's types and back (Bullet is built in single precision here).
inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A collider's shape as Bullet holds it, and where the shape sits in the world. Made from the
// frame the query grid keeps, so both worlds see the same shape in the same place.
struct BulletShape {
  std::unique_ptr<btCollisionShape> shape;
  btTransform place;
};
BulletShape MakeBulletShape(const ColliderFrame& frame);
