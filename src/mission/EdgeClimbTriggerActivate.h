#pragma once

#include "engine/core/Component.h"

class BoxCollider;
class Collider;

// Arms a climbing edge: whatever enters this trigger switches the edge's own trigger on.
class EdgeClimbTriggerActivate : public Component {
 public:
  BoxCollider* triggerToActivate = nullptr;

  void OnTriggerEnter(Collider& other) override;
};
