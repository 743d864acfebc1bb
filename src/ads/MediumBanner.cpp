// The medium banner: readiness and the load request, a table of its three tiers. Its Low tier
// is tested after the others, not instead of them, so a Medium request can be followed by a Low
// one in the same call.
#include "ads/BannerTier.h"
#include "ads/VRK_AdIDs.h"
#include "sdk/Device.h"

using namespace banner_detail;

namespace {

using M = AdmobAdsManager;

const Tier kMedium[3] = {
    {&M::MediumBanner_High_Ecpm, &M::MediumBannerHighEcpm, &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
     "GG >> Admob:mediumBanner:LoadRequest_H_Ecpm", AdmobGAEvents::LoadMediumBanner_H_Ecpm, &M::MediumbannerMediumEcpm},
    {&M::MediumBanner_Medium_Ecpm, &M::MediumBannerMediumEcpm, &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
     "GG >> Admob:mediumBanner:LoadRequest_M_Ecpm", AdmobGAEvents::LoadMediumBanner_M_Ecpm, &M::MediumbannerLowEcpm},
    {&M::MediumBanner_Low_Ecpm, &M::MediumBannerLowEcpm, &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM,
     "GG >> Admob:mediumBanner:LoadRequest_L_Ecpm", AdmobGAEvents::LoadMediumBanner_L_Ecpm, nullptr},
};

}  // namespace

bool AdmobAdsManager::IsMediumBannerReady() const { return isMediumBannerLoaded; }


void AdmobAdsManager::LoadMediumBanner() {
  if (IsMediumBannerReady() || mediumBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !VRK_AdIDs::IfUseMRec || !Device::reachable())
    return;
  const NextTierHook::Entry entry = LoadEntry("LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner);
  const auto request = [&](const Tier& tier) {
    RequestView(*this, tier, ads::AdSize::MediumRectangle(), ads::AdPosition::BottomLeft, mediumBannerStatus, entry);
  };
  if (*kMedium[0].flag)
    request(kMedium[0]);
  else if (*kMedium[1].flag)
    request(kMedium[1]);
  if (*kMedium[2].flag) request(kMedium[2]);
}
