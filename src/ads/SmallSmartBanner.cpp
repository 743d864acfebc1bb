// The small smart banner: the adaptive banner's twin on its own views, flags, status and hooks,
// from the same three banner units, also shown by no placement yet. Its handlers are the
// adaptive banner's names with the prefix SmartBanner_, the banners' shared steps with the paid
// event reported as a click. Where it differs from the adaptive banner: its own lines (some
// without the tier, some with a closing parenthesis), a Low show without a Low view starts a
// request, and a hide hides only the current tier's view. After a Low failure the flags go back
// to High, as the adaptive banner's do.
#include "ads/BannerWaterfall.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using BW = BannerWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// clang-format off
const BW::Format kSmart{
    .status = &MediationHandler::smallSmartBannerStatus,
    .tiers = {
        {.flag = &M::SmallSmartBanner_High_Ecpm, .view = &M::SmallSmartBannerHighEcpm, .unit = &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
         .bind = &M::BindSmallSmartBannerEvents, .hook = &M::SmallsmartBannermediumEcpm,
         .load = {"GG >> Admob:smallSmartBanner:LoadRequest", E::LoadSmallSmartBanner_H_Ecpm},
         .loaded = {"GG >> Admob:smallSmartBanner:Loaded", E::SmallSmartBannerLoaded_H_Ecpm},
         .failed = {"GG >> Admob:smallSmartBanner:NoInventory_H_Ecpm :: ", E::SmallSmartBannerNoInventory_H_Ecpm},
         .displayed = {"GG >> Admob:smallSmartBanner:Displayed", E::SmallSmartBannerDisplayed_H_Ecpm},
         .closed = {"GG >> Admob:smallSmartBanner:Closed", E::SmallSmartBannerClosed_H_Ecpm},
         .paid = {"GG >> Admob:smallSmartBanner:Clicked", E::SmallSmartBannerClicked},
         .showCall = {"GG >> Admob:smallSmartBanner:ShowCall_H_Ecpm", E::ShowSmallSmartBanner_H_Ecpm},
         .willDisplay = {"GG >> Admob:smallSmartBanner:WillDisplay_H_Ecpm"}},
        {.flag = &M::SmallSmartBanner_Medium_Ecpm, .view = &M::SmallSmartBannermediumEcpm, .unit = &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
         .bind = &M::BindSmallSmartBannerEvents2, .hook = &M::SmallsmartBannerLowEcpm,
         .load = {"GG >> Admob:smallSmartBanner:LoadRequest_M_Ecpm", E::LoadSmallSmartBanner_M_Ecpm},
         .loaded = {"GG >> Admob:smallSmartBanner:Loaded_M_Ecpm)", E::SmallSmartBannerLoaded_M_Ecpm},
         .failed = {"GG >> Admob:smallSmartBanner:NoInventory_M_Ecpm :: ", E::SmallSmartBannerNoInventory_M_Ecpm},
         .displayed = {"GG >> Admob:smallSmartBanner:Displayed_M_Ecpm", E::SmallSmartBannerDisplayed_M_Ecpm},
         .closed = {"GG >> Admob:smallSmartBanner:Closed", E::SmallSmartBannerClosed_M_Ecpm},
         .paid = {"GG >> Admob:smallSmartBanner:Clicked", E::SmallSmartBannerClicked},
         .showCall = {"GG >> Admob:smallSmartBanner:ShowCall_M_Ecpm", E::ShowSmallSmartBanner_M_Ecpm},
         .willDisplay = {"GG >> Admob:smallSmartBanner:WillDisplay_M_Ecpm"}},
        {.flag = &M::SmallSmartBanner_Low_Ecpm, .view = &M::SmallSmartBannerLowEcpm, .unit = &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM,
         .bind = &M::BindSmallSmartBannerEvents3, .hook = nullptr,
         .load = {"GG >> Admob:smallSmartBanner:LoadRequest_L_Ecpm", E::LoadSmallSmartBanner_L_Ecpm},
         .loaded = {"GG >> Admob:smallSmartBanner:Loaded_L_Ecpm)", E::SmallSmartBannerLoaded_L_Ecpm},
         .failed = {"GG >> Admob:smallSmartBanner:NoInventory_L_Ecpm :: ", E::SmallSmartBannerNoInventory_L_Ecpm},
         .displayed = {"GG >> Admob:smallSmartBanner:Displayed_L_Ecpm", E::SmallSmartBannerDisplayed_L_Ecpm},
         .closed = {"GG >> Admob:smallSmartBanner:Closed", E::SmallSmartBannerClosed_L_Ecpm},
         .paid = {"GG >> Admob:smallSmartBanner:Clicked", E::SmallSmartBannerClicked},
         .showCall = {"GG >> Admob:smallSmartBanner:ShowCall_L_Ecpm", E::ShowSmallSmartBanner_L_Ecpm},
         .willDisplay = {"GG >> Admob:smallSmartBanner:WillDisplay_L_Ecpm"}},
    },
    .loadOperation = "LoadSmallSmartBanner",
    .load = &M::LoadSmallSmartBanner,
    .ready = [](M& m) -> bool& { return m.isSmallSmartBannerLoaded; },
    .size = ads::AdSize::AnchoredAdaptiveFullWidth,
    .position = ads::AdPosition::Top,
    .failureStatus = AdLoadingStatus::NoInventory,
    .hide = {"GG >> Admob:smallSmartBanner:Hide"},
    .handlers = {.loaded = BW::Loaded, .failedToLoad = BW::FailedToLoad, .opening = BW::Opening,
                 .closed = BW::Closed, .paid = BW::Paid},
};
// clang-format on

// Without a Low view the show asks for one.
void NoLowView(M& m) {
  Logging::Log("GG >> Admob:smallSmartBanner:AdNotLoaded");
  m.LoadSmallSmartBanner();
}

}  // namespace

bool AdmobAdsManager::IsSmallSmartBannerReady() const { return isSmallSmartBannerLoaded; }

void AdmobAdsManager::LoadSmallSmartBanner() {
  if (IsSmallSmartBannerReady() || smallSmartBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !Device::reachable())
    return;
  BW::RequestAfresh(*this, kSmart);
}

void AdmobAdsManager::ShowSmallSmartBanner(ads::AdPosition position) {
  BW::Guarded("Small Smart Banner Error: ", [&] {
    if (!isAdmobInitialized) return;
    BW::ShowCurrent(*this, kSmart, position, NoLowView);
  });
}

// Only the current tier's view; the others stay as they are.
void AdmobAdsManager::HideSmallSmartBannerEvent() {
  const std::optional<AdTier> tier = BW::Flagged(kSmart);
  if (!tier) return;
  ads::BannerView* view = BW::ViewOf(*this, kSmart.tiers[*tier]);
  if (!view) return;
  ad_steps::Log(kSmart.hide);
  view->Hide();
}

void AdmobAdsManager::BindSmallSmartBannerEvents() { BW::Bind(*this, kSmart, kHigh, kSmart.handlers); }
void AdmobAdsManager::BindSmallSmartBannerEvents2() { BW::Bind(*this, kSmart, kMedium, kSmart.handlers); }
void AdmobAdsManager::BindSmallSmartBannerEvents3() { BW::Bind(*this, kSmart, kLow, kSmart.handlers); }
