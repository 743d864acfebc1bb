#pragma once

#include "engine/core/Component.h"

class Animation;

class FieldTable;

// A dead animal (the deer): plays its dying clip at `animationSpeed` and is gone 5 s later.
class DestroyObject : public Component {
 public:
  // What tools read by name, "DestroyObject.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Animation* anim = nullptr;
  float animationSpeed = 1;

  static constexpr float kRemoveAfter = 5;

  void Start() override;
};
