#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Rigidbody;

// Ties the body on this object to `connectedBody` at `anchor` (this object's local space). The
// joint exists in the body world only while both bodies are dynamic; it is made at the pose the
// two have then, which becomes its neutral pose, and the limits are counted from there. Jointed
// bodies never touch each other.
class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vector3 anchor = Vector3::zero();
  // The joint's main axis in this object's local space: a hinge turns about it, a cone-twist
  // joint twists about it and swings away from it.
  Vector3 axis = Vector3::right();
  // Where the anchor lies in the connected body's local space. With `autoConnectedAnchor` it is
  // taken when the joint is made, so the two bodies start out joined where they stand.
  Vector3 connectedAnchor = Vector3::zero();
  bool autoConnectedAnchor = true;

  void OnEnable() override;
  void OnDisable() override;
  ~Joint() override;

  // The anchor in the world as seen from each of the two bodies; they part only as far as the
  // joint gives.
  Vector3 WorldAnchor() const;
  Vector3 ConnectedWorldAnchor() const;
};
