// The small banner: the strip at the top that placements show, from the three banner units. Its
// handlers are SmallBanner_HandleOnAdLoaded, _HandleOnAdFailedToLoad, _HandleOnAdOpened and
// _HandleOnAdClosed for High, the same ending in 2 and 3 for Medium and Low; its paid event is
// not heard. The opening and closed steps are the banners' shared ones; the loaded and failed
// steps are its own, below: which tier delivered is kept (SM_*_Loaded), so a failed reload of a
// delivered banner is told from a failed request and leaves the banner ready and current. Its
// upgrade check is in SmallBannerUpgrade.cpp.
#include "ads/BannerWaterfall.h"
#include "ads/VRK_AdIDs.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using BW = BannerWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

void Loaded(M& m, const BW::Format& f, AdTier tier);
void FailedToLoad(M& m, const BW::Format& f, AdTier tier, const std::string& failure);

// clang-format off
const BW::Format kSmall{
    .status = &MediationHandler::smallBannerStatus,
    .tiers = {
        {.flag = &M::SmallBanner_High_Ecpm, .view = &M::SmallBanner_High_ECPM, .unit = &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
         .bind = &M::BindSmallBannerEvents, .hook = &M::SmallBannerMediumECPM,
         .load = {"GG >> Admob:smallBanner:LoadRequest_H_Ecpm"},  // the High request reports nothing
         .loaded = {"GG >> Admob:smallBanner:Loaded_H_Ecpm"},
         .failed = {"GG >> Admob:smallBanner:NoInventory_H_Ecpm :: "},
         .displayed = {"GG >> Admob:smallBanner:Displayed_H_Ecpm", E::SmallBannerDisplayed_H_Ecpm},
         .closed = {"GG >> Admob:smallBanner:Closed_H_Ecpm", E::SmallBannerClosed_H_Ecpm},
         .paid = {},
         .showCall = {"GG >> Admob:smallBanner:ShowCall_H_Ecpm"},
         .willDisplay = {"GG >> Admob:smallBanner:WillDisplay_H_Ecpm"}},
        {.flag = &M::SmallBanner_Medium_Ecpm, .view = &M::SmallBanner_Medium_ECPM, .unit = &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
         .bind = &M::BindSmallBannerEvents2, .hook = &M::SmallBannerLowEcpm,
         .load = {"GG >> Admob:smallBanner:LoadRequest_M_Ecpm", E::LoadSmallBanner_M_Ecpm},
         .loaded = {"GG >> Admob:smallBanner:Loaded_M_Ecpm"},
         .failed = {"GG >> Admob:smallBanner:NoInventory_M_Ecpm :: "},
         .displayed = {"GG >> Admob:smallBanner:Displayed_M_Ecpm", E::SmallBannerDisplayed_M_Ecpm},
         .closed = {"GG >> Admob:smallBanner:Closed_M_Ecpm", E::SmallBannerClosed_M_Ecpm},
         .paid = {},
         .showCall = {"GG >> Admob:smallBanner:ShowCall_M_Ecpm"},
         .willDisplay = {"GG >> Admob:smallBanner:WillDisplay_M_Ecpm"}},
        {.flag = &M::SmallBanner_LowEcpm, .view = &M::SmallBanner_Low_ECPM, .unit = &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM,
         .bind = &M::BindSmallBannerEvents3, .hook = nullptr,
         .load = {"GG >> Admob:smallBanner:LoadRequest_L_Ecpm", E::LoadSmallBanner_L_Ecpm},
         .loaded = {"GG >> Admob:smallBanner:Loaded_L_Ecpm"},
         .failed = {"GG >> Admob:smallBanner:NoInventory_L_Ecpm :: "},
         .displayed = {"GG >> Admob:smallBanner:Displayed_L_Ecpm", E::SmallBannerDisplayed_L_Ecpm},
         .closed = {"GG >> Admob:smallBanner:Closed_L_Ecpm", E::SmallBannerClosed_L_Ecpm},
         .paid = {},
         .showCall = {"GG >> Admob:smallBanner:ShowCall_L_Ecpm"},
         .willDisplay = {"GG >> Admob:smallBanner:WillDisplay_L_Ecpm"}},
    },
    .loadOperation = "LoadSmallBanner",
    .load = &M::LoadSmallBanner,
    .ready = [](M&) -> bool& { return M::isSmallBannerLoaded; },
    .size = ads::AdSize::AnchoredAdaptiveFullWidth,
    .position = ads::AdPosition::Top,
    .failureStatus = AdLoadingStatus::NoInventory,
    .hide = {"GG >> Admob:smallBanner:Hide"},
    .handlers = {.loaded = Loaded, .failedToLoad = FailedToLoad, .opening = BW::Opening, .closed = BW::Closed},
};

// What the small banner's own loaded and failed steps read besides the shared row.
struct Delivery {
  bool* delivered;               // this tier's view holds the current banner
  NextTierHook* takesBack[2];    // the entries its delivery takes back
  Says check;                    // after a delivery
  Says failedReload;             // a failed reload of the delivered banner
  NextTierHook* reloadTakesBack;  // the entry a failed reload takes back
  Says afterFailure;             // after a failed request, before the next tier is asked
};
const Delivery kDelivery[3] = {
    {.delivered = &M::SM_High_Ecpm_Loaded, .takesBack = {&M::SmallBannerMediumECPM, nullptr},
     .check = {"smallBanner:Loaded_H_Ecpm_Check"},
     .failedReload = {"High ECPM Already Loaded"}, .reloadTakesBack = &M::SmallBannerMediumECPM,
     .afterFailure = {"mmmmmmmmmmmmmmmIiiiiiiiiiiii"}},
    // A Medium delivery also takes back the entry of the High request before it.
    {.delivered = &M::SM_Medium_Ecpm_Loaded, .takesBack = {&M::SmallBannerLowEcpm, &M::SmallBannerMediumECPM},
     .check = {"smallBanner:Loaded_M_Ecpm_Check"},
     .failedReload = {"Refreash Failled M_Ecpm"}, .reloadTakesBack = nullptr,
     .afterFailure = {"smallBanner:_M_Ecpm_Failed _to_load"}},
    // Low put no entry anywhere, and its delivery takes back the Medium request's.
    {.delivered = &M::SM_LowEcpm_Loaded, .takesBack = {&M::SmallBannerLowEcpm, nullptr},
     .check = {},
     .failedReload = {"Refreash Failed Low Ecpm Banner "}, .reloadTakesBack = nullptr,
     .afterFailure = {}},
};
// clang-format on

void DeliveredBy(AdTier tier) {
  for (AdTier t : {kHigh, kMedium, kLow}) *kDelivery[t].delivered = t == tier;
}

// Every success of the tier's view, first delivery and reloads alike, makes it the one current.
void Loaded(M& m, const BW::Format& f, AdTier tier) {
  const BW::Tier& t = f.tiers[tier];
  const Delivery& d = kDelivery[tier];
  if (*t.flag) {
    *f.status = AdLoadingStatus::Loaded;
    ad_steps::Log(t.loaded);
    BW::FlagsTo(f, tier);
    for (NextTierHook* hook : d.takesBack)
      if (hook) hook->Remove(&m, f.loadOperation);
    M::isSmallBannerLoaded = true;
    DeliveredBy(tier);
  } else if (tier != kHigh) {
    return;
  }
  // High's check line is written for a late answer too.
  ad_steps::Log(d.check);
}

// The error's text is not written. After Low the waterfall ends on High, asking nothing.
void FailedToLoad(M& m, const BW::Format& f, AdTier tier, const std::string&) {
  const BW::Tier& t = f.tiers[tier];
  const Delivery& d = kDelivery[tier];
  if (!*t.flag) return;
  if (*d.delivered) {
    ad_steps::Log(d.failedReload);
    if (d.reloadTakesBack) d.reloadTakesBack->Remove(&m, f.loadOperation);
    return;
  }
  *f.status = AdLoadingStatus::NoInventory;
  ad_steps::Log(t.failed);
  M::isSmallBannerLoaded = false;
  BW::FlagsTo(f, tier == kLow ? kHigh : ad_steps::Next(tier));
  ad_steps::Log(d.afterFailure);
  if (t.hook) t.hook->Invoke();
}

}  // namespace

const BannerWaterfall::Format& BannerWaterfall::SmallBanner() { return kSmall; }

bool AdmobAdsManager::IsSmallBannerReady() const { return isSmallBannerLoaded; }

void AdmobAdsManager::LoadSmallBanner() {
  if (IsSmallBannerReady() || smallBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !VRK_AdIDs::IfUseSmallBanner || !Device::reachable())
    return;
  const std::optional<AdTier> tier = BW::Flagged(kSmall);
  if (!tier) return;
  BW::Announce(*this, kSmall, *tier);
  BW::RequestView(*this, kSmall, *tier);
}

// The current tier's view shows whether or not it has delivered: an empty one shows its banner
// once it arrives. Nothing is reported.
void AdmobAdsManager::ShowSmallBanner(ads::AdPosition position) {
  BW::Guarded("Small Banner Error: ", [&] {
    if (!isAdmobInitialized || !VRK_AdIDs::IfUseSmallBanner) return;
    const std::optional<AdTier> tier = BW::Flagged(kSmall);
    if (!tier) return;
    const BW::Tier& t = kSmall.tiers[*tier];
    ad_steps::Log(t.showCall);
    ads::BannerView* view = BW::ViewOf(*this, t);
    if (!view) return;
    // Only the High tier says when it shows before its banner has come.
    if (*tier == kHigh && !IsSmallBannerReady()) Logging::Log("Admob:smallBanner: is not Loaded");
    ad_steps::Log(t.willDisplay);
    view->Hide();
    view->Show();
    view->SetPosition(position);
  });
}

// Hidden, not destroyed: the next show puts the same banner back without a request.
void AdmobAdsManager::HideSmallBannerEvent() { BW::HideAll(*this, kSmall); }

void AdmobAdsManager::BindSmallBannerEvents() { BW::Bind(*this, kSmall, kHigh, kSmall.handlers); }
void AdmobAdsManager::BindSmallBannerEvents2() { BW::Bind(*this, kSmall, kMedium, kSmall.handlers); }
void AdmobAdsManager::BindSmallBannerEvents3() { BW::Bind(*this, kSmall, kLow, kSmall.handlers); }
