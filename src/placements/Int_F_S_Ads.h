#pragma once

#include "placements/AdPlacement.h"

// A placement that scenes still carry but that asks for nothing: enabling it does nothing, so a
// panel that holds it shows no ad for it.
class Int_F_S_Ads : public AdPlacement {
 public:
  ~Int_F_S_Ads() override;

  void OnEnable() override;
};
