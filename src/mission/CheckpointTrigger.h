
#pragma once

#include <string>

#include "engine/core/Component.h"

class Collider;

// A trigger zone on the player's route that shows a checkpoint message once, when walked into:
// the long "last objective" message or the short one.
class CheckpointTrigger : public Component {
 public:
  std::string text;
  bool lastObjective = false;
  bool shown = false;
  void OnTriggerEnter(Collider& other) override;
};
