#pragma once

#include <vector>

#include "engine/core/Component.h"

// Shows every object of `toenable` whenever this component's object is hidden.
class ondisable : public Component {
 public:
  std::vector<GameObject*> toenable;

  void OnDisable() override;
};
