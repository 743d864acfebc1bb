#pragma once

#include "engine/core/Component.h"

class GameObject;

// Brings its settings panel up whenever its own object is shown.
class Setting : public Component {
 public:
  GameObject* Set = nullptr;

  void OnEnable() override;
};
