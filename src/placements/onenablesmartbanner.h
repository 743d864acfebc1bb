#pragma once

#include "engine/core/Component.h"

// A placement with no steps at all: scenes may carry it, and it never runs anything.
class onenablesmartbanner : public Component {
 public:
  ~onenablesmartbanner() override;
};
