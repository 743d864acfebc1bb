#pragma once

#include "engine/core/Component.h"

class GameObject;

class FieldTable;

// Brings its settings panel up whenever its own object is shown.
class Setting : public Component {
 public:
  // What tools read by name, "Setting.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GameObject* Set = nullptr;

  void OnEnable() override;
};
