/*
 * Lists the joint with Physics while enabled and computes both anchors from current transforms.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void Joint::OnEnable() { Physics::Register(this); }
void Joint::OnDisable() { Physics::Unregister(this); }
// Repeats OnDisable's call at no cost: Physics ignores a joint it no longer lists.
Joint::~Joint() { Physics::Unregister(this); }

Vector3 Joint::WorldAnchor() const { return transform().TransformPoint(anchor); }

Vector3 Joint::ConnectedWorldAnchor() const {
  const Rigidbody* other = connectedBody.get();
  // Without a connected body both anchors coincide.
  return other ? other->transform().TransformPoint(connectedAnchor) : WorldAnchor();
}
