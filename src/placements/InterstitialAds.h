#pragma once

#include "placements/AdPlacement.h"

// A placement that scenes still carry but that asks for nothing: enabling it does nothing, so a
// panel that holds it shows no ad for it.
class InterstitialAds : public AdPlacement {
 public:
  ~InterstitialAds() override;

  void OnEnable() override;
};
