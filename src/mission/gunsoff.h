#pragma once

#include "engine/core/Component.h"

class FieldTable;

// Hides `toenable` whenever this component's object is shown.
class gunsoff : public Component {
 public:
  // What tools read by name, "gunsoff.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GameObject* toenable = nullptr;

  void OnEnable() override;
};
