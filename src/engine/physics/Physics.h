#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ProcessStart.h"
#include "engine/physics/Collider.h"

class Joint;
class Rigidbody;

// One shape of the level's still geometry, placed in the world.
struct StaticShape {
  ColliderFrame frame;
  int layer = 0;
};

// The collision world of the running scenes. Layer masks select objects by GameObject::layer
// (bit `layer` of the mask).
//
// Queries and trigger checks see each collider where it was when the query grid was last
// refilled: at the first query of a frame, at the step, and at the first query after
// SyncTransforms or after a collider came or went. A refill redoes only the colliders that
// moved, and a steady frame's step allocates nothing. Trigger entries of one step, and the
// colliders an overlap returns, come in the order the colliders registered.
class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static inline Vector3 gravity{0, -9.81f, 0};

  // Nearest hit along the ray within maxDistance. Trigger colliders are skipped unless asked.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                      int layerMask = kAllLayers, bool hitTriggers = false);
  // Every collider touching the sphere, triggers included, in registration order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers);

  // The level's still geometry: every enabled solid collider with no rigid body on its object or
  // above it, as the query grid placed it, in registration order. The rigid-body world and the
  // navigation mesh are built from this list, so the level's shapes are described only once.
  static const std::vector<StaticShape>& StaticShapes();
  // Goes up whenever that list changes: a still collider came, went or moved.
  static std::uint64_t StaticVersion();

  // Makes the next query see colliders moved since the grid was refilled (after a teleport).
  static void SyncTransforms();

  // A collision group no body has yet (see Rigidbody::collisionGroup); counted from 1 again at
  // every ResetForProcessStart.
  static int NewCollisionGroup();
  // Bodies and joints the body world (Bullet) is running now: the dynamic ones.
  static std::size_t dynamicBodyCount();
  static std::size_t jointCount();

  // Engine side: run once a frame between Start and Update. Steps the body world by the frame's
  // scaled time (see BodyWorld.h), then reports the trigger entries.
  static void Step();
  static void Register(Collider* c);
  static void Unregister(Collider* c);
  static void Register(Rigidbody* b);
  static void Unregister(Rigidbody* b);
  static void Register(Joint* j);
  static void Unregister(Joint* j);
  static std::size_t colliderCount();
  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kPhysicsStart{
    ProcessStart::Ring::Physics, "Physics", &Physics::ResetForProcessStart};
