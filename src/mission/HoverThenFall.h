#pragma once

#include "engine/core/Component.h"

class Rigidbody;

// Holds its object's body still in the air for a moment after it appears, then lets it fall: a
// dropped reward first shows where it came up, then drifts down to where it can be picked up.
class HoverThenFall : public Component {
 public:
  float hoverSeconds = 1;  // of game time

  void Start() override;
  void Update() override;

 private:
  Rigidbody* body_ = nullptr;
  double fallAt_ = 0;
};
