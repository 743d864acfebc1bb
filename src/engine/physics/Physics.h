#pragma once

#include <vector>

#include "engine/physics/Collider.h"

class Rigidbody;

// The collision world of the running scenes. Layer masks select objects by GameObject::layer
// (bit `layer` of the mask).
class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static inline Vector3 gravity{0, -9.81f, 0};

  // Nearest hit along the ray within maxDistance. Trigger colliders are skipped unless asked.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                      int layerMask = kAllLayers, bool hitTriggers = false);
  // Every collider touching the sphere, triggers included, in registration order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers);

  // Makes queries see colliders moved since this frame's tree was built (after a teleport).
  static void SyncTransforms();

  // Engine side: run once a frame between Start and Update.
  static void Step();
  static void Register(Collider* c);
  static void Unregister(Collider* c);
  static void Register(Rigidbody* b);
  static void Unregister(Rigidbody* b);
  static std::size_t colliderCount();
  static void ResetForProcessStart();
};
