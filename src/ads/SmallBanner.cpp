// The small banner: readiness and the load request, a table of its three tiers.
#include "ads/BannerTier.h"
#include "ads/VRK_AdIDs.h"
#include "sdk/Device.h"

using namespace banner_detail;

namespace {

using M = AdmobAdsManager;

// Row order is priority, since the loop below takes the first row whose flag is set. The Low row
// ends the chain with no next-tier hook.
const Tier kSmall[3] = {
    {&M::SmallBanner_High_Ecpm, &M::SmallBanner_High_ECPM, &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
     "GG >> Admob:smallBanner:LoadRequest_H_Ecpm", std::nullopt, &M::SmallBannerMediumECPM},
    {&M::SmallBanner_Medium_Ecpm, &M::SmallBanner_Medium_ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
     "GG >> Admob:smallBanner:LoadRequest_M_Ecpm", AdmobGAEvents::LoadSmallBanner_M_Ecpm, &M::SmallBannerLowEcpm},
    {&M::SmallBanner_LowEcpm, &M::SmallBanner_Low_ECPM, &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM,
     "GG >> Admob:smallBanner:LoadRequest_L_Ecpm", AdmobGAEvents::LoadSmallBanner_L_Ecpm, nullptr},
};

}  // namespace

bool AdmobAdsManager::IsSmallBannerReady() const { return isSmallBannerLoaded; }

void AdmobAdsManager::LoadSmallBanner() {
  // The Loading test also stops a second request when the next-tier hook holds this load twice.
  if (IsSmallBannerReady() || smallBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !VRK_AdIDs::IfUseSmallBanner || !Device::reachable())
    return;
  for (const Tier& tier : kSmall) {
    if (!*tier.flag) continue;
    // The entry binds this same method, so trying the next tier means running the whole load
    // again, guards included.
    RequestView(*this, tier, ads::AdSize::AnchoredAdaptiveFullWidth(), ads::AdPosition::Top, smallBannerStatus,
                LoadEntry("LoadSmallBanner", &AdmobAdsManager::LoadSmallBanner));
    // One request per call: with High off and Medium and Low on, only Medium is asked.
    return;
  }
}
