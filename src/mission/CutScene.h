#pragma once

#include "engine/core/Component.h"

class Collider;
class KitAnimator;

// A trigger on a jump: the object tagged "Jump" entering it starts the jump animation.
class CutScene : public Component {
 public:
  KitAnimator* Anim = nullptr;

  void OnTriggerEnter(Collider& other) override;
};
