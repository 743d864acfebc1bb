#pragma once

#include "engine/core/Component.h"

class Collider;

// A trigger zone that completes the current objective (securing a spot, reaching a hostage) when
// the player walks in. It answers once; the objective swap hides it afterwards.
class ObjectiveZone : public Component {
 public:
  bool reached = false;
  void OnTriggerEnter(Collider& other) override;
};
