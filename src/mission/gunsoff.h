#pragma once

#include "engine/core/Component.h"

// Hides `toenable` whenever this component's object is shown.
class gunsoff : public Component {
 public:
  GameObject* toenable = nullptr;

  void OnEnable() override;
};
