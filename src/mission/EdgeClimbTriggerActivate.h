#pragma once

#include "engine/core/Component.h"

class BoxCollider;
class Collider;

class FieldTable;

// Arms a climbing edge: whatever enters this trigger switches the edge's own trigger on.
class EdgeClimbTriggerActivate : public Component {
 public:
  // What tools read by name, "EdgeClimbTriggerActivate.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  BoxCollider* triggerToActivate = nullptr;

  void OnTriggerEnter(Collider& other) override;
};
