// The small and the medium banner: readiness and the load request of each, a table of three
// tiers per banner. The medium banner's Low tier is tested after the others, not instead of
// them, so a Medium request can be followed by a Low one in the same call.
#include <optional>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/VRK_AdIDs.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using M = AdmobAdsManager;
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

const Tier kSmall[3] = {
    {&M::SmallBanner_High_Ecpm, &M::SmallBanner_High_ECPM, &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
     "GG >> Admob:smallBanner:LoadRequest_H_Ecpm", std::nullopt, &M::SmallBannerMediumECPM},
    {&M::SmallBanner_Medium_Ecpm, &M::SmallBanner_Medium_ECPM, &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
     "GG >> Admob:smallBanner:LoadRequest_M_Ecpm", AdmobGAEvents::LoadSmallBanner_M_Ecpm, &M::SmallBannerLowEcpm},
    {&M::SmallBanner_LowEcpm, &M::SmallBanner_Low_ECPM, &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM,
     "GG >> Admob:smallBanner:LoadRequest_L_Ecpm", AdmobGAEvents::LoadSmallBanner_L_Ecpm, nullptr},
};

const Tier kMedium[3] = {
    {&M::MediumBanner_High_Ecpm, &M::MediumBannerHighEcpm, &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
     "GG >> Admob:mediumBanner:LoadRequest_H_Ecpm", AdmobGAEvents::LoadMediumBanner_H_Ecpm, &M::MediumbannerMediumEcpm},
    {&M::MediumBanner_Medium_Ecpm, &M::MediumBannerMediumEcpm, &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
     "GG >> Admob:mediumBanner:LoadRequest_M_Ecpm", AdmobGAEvents::LoadMediumBanner_M_Ecpm, &M::MediumbannerLowEcpm},
    {&M::MediumBanner_Low_Ecpm, &M::MediumBannerLowEcpm, &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM,
     "GG >> Admob:mediumBanner:LoadRequest_L_Ecpm", AdmobGAEvents::LoadMediumBanner_L_Ecpm, nullptr},
};

// Makes the tier's view (an earlier one of the tier is overwritten, not destroyed), asks it for
// an ad and keeps it hidden until a show.
void RequestView(M& m, const Tier& tier, ads::AdSize size, ads::AdPosition position, AdLoadingStatus& status,
                 const std::function<NextTierHook::Entry()>& entry) {
  Logging::Log(tier.loadLog);
  if (tier.hookToAdd) tier.hookToAdd->Add(entry());
  if (tier.loadEvent) AdmobGA_Helper::GA_Log(*tier.loadEvent);
  ads::AdNetwork* network = ads::Network();
  if (!network) return;
  auto& view = m.*(tier.view);
  view = network->CreateBanner(m.ADMOB_ID->*(tier.unit), size, position);
  view->LoadAd(ads::AdRequest{});
  status = AdLoadingStatus::Loading;
  view->Hide();
}

}  // namespace

bool AdmobAdsManager::IsSmallBannerReady() const { return isSmallBannerLoaded; }
bool AdmobAdsManager::IsMediumBannerReady() const { return isMediumBannerLoaded; }

void AdmobAdsManager::LoadSmallBanner() {
  if (IsSmallBannerReady() || smallBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !VRK_AdIDs::IfUseSmallBanner || !Device::reachable())
    return;
  for (const Tier& tier : kSmall) {
    if (!*tier.flag) continue;
    RequestView(*this, tier, ads::AdSize::AnchoredAdaptiveFullWidth(), ads::AdPosition::Top, smallBannerStatus,
                [this] { return LoadEntry("LoadSmallBanner", &AdmobAdsManager::LoadSmallBanner); });
    return;
  }
}

void AdmobAdsManager::LoadMediumBanner() {
  if (IsMediumBannerReady() || mediumBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !VRK_AdIDs::IfUseMRec || !Device::reachable())
    return;
  auto entry = [this] { return LoadEntry("LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner); };
  const auto request = [&](const Tier& tier) {
    RequestView(*this, tier, ads::AdSize::MediumRectangle(), ads::AdPosition::BottomLeft, mediumBannerStatus, entry);
  };
  if (*kMedium[0].flag)
    request(kMedium[0]);
  else if (*kMedium[1].flag)
    request(kMedium[1]);
  if (*kMedium[2].flag) request(kMedium[2]);
}
