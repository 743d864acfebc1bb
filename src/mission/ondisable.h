#pragma once

#include <vector>

#include "engine/core/Component.h"

class FieldTable;

// Shows every object of `toenable` whenever this component's object is hidden.
class ondisable : public Component {
 public:
  // What tools read by name, "ondisable.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  std::vector<GameObject*> toenable;

  void OnDisable() override;
};
