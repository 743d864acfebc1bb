#pragma once

#include "placements/AdPlacement.h"

// A placement with no steps at all: scenes may carry it, and it never runs anything.
class onenablesmartbanner : public AdPlacement {
 public:
  ~onenablesmartbanner() override;
};
