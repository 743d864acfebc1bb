// The small adaptive banner: a strip from the three banner units that no placement shows yet;
// it completes the handler's operations. Its handlers are HandleAdLoaded, HandleAdFailedToLoad,
// HandleAdOpened, HandleAdClosed and HandleAdLeftApplication for High, the same ending in 2 and
// 3 for Medium and Low: the banners' shared steps, with its paid event heard and reported as a
// click. Each request destroys the tier's old view first. After a Low failure the flags go back
// to High, as every other banner's do, so the better units are asked again by the next load.
#include "ads/BannerWaterfall.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using BW = BannerWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// clang-format off
const BW::Format kAdaptive{
    .status = &MediationHandler::smallAdaptiveBannerStatus,
    .tiers = {
        {.flag = &M::smallAdaptiveBanner_High_Ecpm, .view = &M::SmallAdaptiveBannerhighEcpm, .unit = &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
         .bind = &M::BindSmallAdaptiveBannerEvents, .hook = &M::SmallAdaptivebannerMediumEcpm,
         .load = {"GG >> Admob:smallAdaptiveBanner:LoadRequest_H_Ecpm", E::LoadSmallAdaptiveBanner_H_Ecpm},
         .loaded = {"GG >> Admob:smallAdaptiveBanner:Loaded_H_Ecpm", E::SmallAdaptiveBannerLoaded_H_Ecpm},
         .failed = {"GG >> Admob:smallAdaptiveBanner:NoInventory_H_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_H_Ecpm},
         .displayed = {"GG >> Admob:smallAdaptiveBanner:Displayed_H_Ecpm", E::SmallAdaptiveBannerDisplayed_H_Ecpm},
         .closed = {"GG >> Admob:smallAdaptiveBanner:Closed", E::SmallAdaptiveBannerClosed_H_Ecpm},
         .paid = {"GG >> Admob:smallAdaptiveBanner:Clicked", E::SmallAdaptiveBannerClicked},
         .showCall = {"GG >> Admob:smallAdaptiveBanner:ShowCall_H_Ecpm", E::ShowSmallAdaptiveBanner_H_Ecpm},
         .willDisplay = {"GG >> Admob:smallAdaptiveBanner:WillDisplay_H_Ecpm"}},
        {.flag = &M::SmallAdaptiveBanner_Medium_Ecpm, .view = &M::SmallAdaptiveBannerMediumEcpm, .unit = &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
         .bind = &M::BindSmallAdaptiveBannerEvents2, .hook = &M::SmallAdaptivebannerLowEcpm,
         .load = {"GG >> Admob:smallAdaptiveBanner:LoadRequest_M_Ecpm", E::LoadSmallAdaptiveBanner_M_Ecpm},
         .loaded = {"GG >> Admob:smallAdaptiveBanner:Loaded_M_Ecpm", E::SmallAdaptiveBannerLoaded_M_Ecpm},
         .failed = {"GG >> Admob:smallAdaptiveBanner:NoInventory_M_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_M_Ecpm},
         .displayed = {nullptr, E::SmallAdaptiveBannerDisplayed_M_Ecpm},  // the Medium opening writes no line
         .closed = {"GG >> Admob:smallAdaptiveBanner:Closed", E::SmallAdaptiveBannerClosed_M_Ecpm},
         .paid = {"GG >> Admob:smallAdaptiveBanner:Clicked", E::SmallAdaptiveBannerClicked},
         .showCall = {"GG >> Admob:smallAdaptiveBanner:ShowCall_M_Ecpm", E::ShowSmallAdaptiveBanner_M_Ecpm},
         .willDisplay = {"GG >> Admob:smallAdaptiveBanner:WillDisplay_M_Ecpm"}},
        {.flag = &M::SmallAdaptiveBanner_Low_Ecpm, .view = &M::SmallAdaptiveBannerLowEcpm, .unit = &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM,
         .bind = &M::BindSmallAdaptiveBannerEvents3, .hook = nullptr,
         .load = {"GG >> Admob:smallAdaptiveBanner:LoadRequest_L_Ecpm", E::LoadSmallAdaptiveBanner_L_Ecpm},
         .loaded = {"GG >> Admob:smallAdaptiveBanner:Loaded_L_Ecpm", E::SmallAdaptiveBannerLoaded_L_Ecpm},
         .failed = {"GG >> Admob:smallAdaptiveBanner:NoInventory_L_Ecpm :: ", E::SmallAdaptiveBannerNoInventory_L_Ecpm},
         .displayed = {"GG >> Admob:smallAdaptiveBanner:Displayed_L_Ecpm", E::SmallAdaptiveBannerDisplayed_L_Ecpm},
         .closed = {"GG >> Admob:smallAdaptiveBanner:Closed", E::SmallAdaptiveBannerClosed_L_Ecpm},
         .paid = {"GG >> Admob:smallAdaptiveBanner:Clicked", E::SmallAdaptiveBannerClicked},
         .showCall = {"GG >> Admob:smallAdaptiveBanner:ShowCall_L_Ecpm", E::ShowSmallAdaptiveBanner_L_Ecpm},
         .willDisplay = {"GG >> Admob:smallAdaptiveBanner:WillDisplay_L_Ecpm"}},
    },
    .loadOperation = "LoadSmallAdaptiveBanner",
    .load = &M::LoadSmallAdaptiveBanner,
    .ready = [](M& m) -> bool& { return m.isSmallAdaptiveBannerLoaded; },
    .size = ads::AdSize::AnchoredAdaptiveFullWidth,
    .position = ads::AdPosition::Top,
    .failureStatus = AdLoadingStatus::NoInventory,
    .hide = {"GG >> Admob:smallAdaptiveBanner:Hide"},
    .handlers = {.loaded = BW::Loaded, .failedToLoad = BW::FailedToLoad, .opening = BW::Opening,
                 .closed = BW::Closed, .paid = BW::Paid},
};
// clang-format on

// Without a Low view the show only says so.
void NoLowView(M&) { Logging::Log("GG >> Admob:smallAdaptiveBanner:AdNotLoaded_L_Ecpm"); }

}  // namespace

bool AdmobAdsManager::IsSmallAdaptiveBannerReady() const { return isSmallAdaptiveBannerLoaded; }

// No placement switch governs it.
void AdmobAdsManager::LoadSmallAdaptiveBanner() {
  if (IsSmallAdaptiveBannerReady() || smallAdaptiveBannerStatus == AdLoadingStatus::Loading ||
      !isAdmobInitialized || !Device::reachable())
    return;
  BW::RequestAfresh(*this, kAdaptive);
}

void AdmobAdsManager::ShowSmallAdaptiveBanner(ads::AdPosition position) {
  BW::Guarded("Small Adaptive Banner Error: ", [&] {
    if (!isAdmobInitialized) return;
    BW::ShowCurrent(*this, kAdaptive, position, NoLowView);
  });
}

void AdmobAdsManager::HideSmallAdaptiveBannerEvent() { BW::HideAll(*this, kAdaptive); }

void AdmobAdsManager::BindSmallAdaptiveBannerEvents() { BW::Bind(*this, kAdaptive, kHigh, kAdaptive.handlers); }
void AdmobAdsManager::BindSmallAdaptiveBannerEvents2() { BW::Bind(*this, kAdaptive, kMedium, kAdaptive.handlers); }
void AdmobAdsManager::BindSmallAdaptiveBannerEvents3() { BW::Bind(*this, kAdaptive, kLow, kAdaptive.handlers); }
