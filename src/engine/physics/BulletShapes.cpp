#include "engine/physics/BulletShapes.h"

BulletShape MakeBulletShape(const ColliderFrame& frame) {
  BulletShape out;
  out.place.setIdentity();
  out.place.setOrigin(ToBullet(frame.center));
  switch (frame.shape) {
    case ColliderFrame::Shape::kBox:
      out.shape = std::make_unique<btBoxShape>(ToBullet(frame.half));
      out.place.setRotation(ToBullet(frame.rotation.normalized()));
      break;
    case ColliderFrame::Shape::kSphere:
      out.shape = std::make_unique<btSphereShape>(frame.radius);
      break;
    case ColliderFrame::Shape::kCapsule: {
      // Ours keeps the segment as a vector from the middle; Bullet's capsule stands on its y axis
      // and is turned to lie along it.
      const float halfSegment = frame.axis.magnitude();
      if (halfSegment < 1e-6f) {
        out.shape = std::make_unique<btSphereShape>(frame.radius);
        break;
      }
      out.shape = std::make_unique<btCapsuleShape>(frame.radius, 2 * halfSegment);
      out.place.setRotation(shortestArcQuat(btVector3(0, 1, 0), ToBullet(frame.axis / halfSegment)));
      break;
    }
  }
  return out;
}
