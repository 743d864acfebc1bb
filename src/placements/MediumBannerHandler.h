#pragma once

#include "placements/AdPlacement.h"

// The medium banner at the bottom left for as long as its panel is open.
class MediumBannerHandler : public AdPlacement {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
