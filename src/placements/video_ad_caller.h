#pragma once

#include "placements/AdPlacement.h"

class FieldTable;

// A full-screen ad each time its panel opens: an interstitial, or a rewarded interstitial that
// pays nothing (the player gets the ad, not a reward; when none is ready one is fetched for the
// next opening).
class video_ad_caller : public AdPlacement {
 public:
  // What tools read by name, "video_ad_caller.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  bool vid_ad = false;  // false: an interstitial; true: a rewarded interstitial

  void OnEnable() override;
};
