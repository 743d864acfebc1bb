#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"

// What the banner formats share: a tier as a row of data, and the request of one tier's view.
namespace banner_detail {

using View = std::shared_ptr<ads::BannerView> AdmobAdsManager::*;
using Unit = std::string AdmobId::*;

struct Tier {
  bool* flag;
  View view;
  Unit unit;
  const char* loadLog;
  std::optional<AdmobGAEvents> loadEvent;
  NextTierHook* hookToAdd;
};

// Makes the tier's view (an earlier one of the tier is overwritten, not destroyed), asks it for
// an ad and keeps it hidden until a show.
void RequestView(AdmobAdsManager& m, const Tier& tier, ads::AdSize size, ads::AdPosition position,
                 AdLoadingStatus& status, const NextTierHook::Entry& entry);

}  // namespace banner_detail
