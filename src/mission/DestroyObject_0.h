#pragma once

#include "engine/core/Component.h"

class Animation;

class FieldTable;

// A dead animal of the other kind: its dying clip slowed to 0.3, gone 6 s later.
class DestroyObject_0 : public Component {
 public:
  // What tools read by name, "DestroyObject_0.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  Animation* anim = nullptr;

  static constexpr float kRemoveAfter = 6;
  static constexpr float kDyingSpeed = 0.3f;

  void Start() override;
};
