#pragma once

#include "engine/core/Component.h"

class Collider;
class KitAnimator;

class FieldTable;

// A trigger on a jump: the object tagged "Jump" entering it starts the jump animation.
class CutScene : public Component {
 public:
  // What tools read by name, "CutScene.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  KitAnimator* Anim = nullptr;

  void OnTriggerEnter(Collider& other) override;
};
