#pragma once

#include "engine/core/Component.h"

class Collider;

class FieldTable;

// Where the player leaves the helicopter: when the helicopter's "Detuction" mark crosses this
// trigger, the player gives way to the falling player and the canopy opens.
class Parashot : public Component {
 public:
  // What tools read by name, "Parashot.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GameObject* parashoot = nullptr;  // the canopy
  GameObject* homove = nullptr;     // not read

  void OnTriggerEnter(Collider& other) override;
};
