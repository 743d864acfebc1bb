#pragma once

#include "engine/core/Component.h"

class Animation;

// A dead animal of the other kind: its dying clip slowed to 0.3, gone 6 s later.
class DestroyObject_0 : public Component {
 public:
  Animation* anim = nullptr;

  static constexpr float kRemoveAfter = 6;
  static constexpr float kDyingSpeed = 0.3f;

  void Start() override;
};
