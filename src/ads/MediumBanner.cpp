// The medium banner: the 300 x 250 rectangle that panels show at the bottom left, from the three
// medium-banner units. Its handlers are MediumBanner_HandleOnAdLoaded, _HandleOnAdFailedToLoad,
// _HandleOnAdOpened and _HandleOnAdClosed for High, the same ending in 2 and 3 for Medium and
// Low, all the banners' shared steps; a failure leaves the status NotLoaded, and its paid event
// is not heard. A failed reload of a delivered banner counts as a failed request: the flags move
// down, and since the delivery took the tier's entry back, nothing is asked until the next load.
// Its own steps are the load, whose Low tier is tested after the others rather than instead of
// them, the show, and the destruction that gives the next panel a fresh banner.
#include "ads/BannerWaterfall.h"
#include "ads/VRK_AdIDs.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using BW = BannerWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// clang-format off
const BW::Format kRectangle{
    .status = &MediationHandler::mediumBannerStatus,
    .tiers = {
        {.flag = &M::MediumBanner_High_Ecpm, .view = &M::MediumBannerHighEcpm, .unit = &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
         .bind = &M::BindMediumBannerEvents, .hook = &M::MediumbannerMediumEcpm,
         .load = {"GG >> Admob:mediumBanner:LoadRequest_H_Ecpm", E::LoadMediumBanner_H_Ecpm},
         .loaded = {"GG >> Admob:mediumBanner:Loaded_H_Ecpm", E::MediumBannerLoaded_H_Ecpm},
         .failed = {"GG >> Admob:mediumBanner:NoInventory_H_Ecpm :: ", E::MediumBannerNoInventory_H_Ecpm},
         .displayed = {"GG >> Admob:mediumBanner:Displayed_H_Ecpm", E::MediumBannerDisplayed_H_Ecpm},
         .closed = {"GG >> Admob:mediumBanner:Closed", E::MediumBannerClosed_H_Ecpm},
         .paid = {},
         .showCall = {"GG >> Admob:mediumBanner:ShowCall_H_Ecpm", E::ShowMediumBanner_H_Ecpm},
         .willDisplay = {"GG >> Admob:mediumBanner:WillDisplay_H_Ecpm"}},
        {.flag = &M::MediumBanner_Medium_Ecpm, .view = &M::MediumBannerMediumEcpm, .unit = &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
         .bind = &M::BindMediumBannerEvents2, .hook = &M::MediumbannerLowEcpm,
         .load = {"GG >> Admob:mediumBanner:LoadRequest_M_Ecpm", E::LoadMediumBanner_M_Ecpm},
         .loaded = {"GG >> Admob:mediumBanner:Loaded_M_Ecpm", E::MediumBannerLoaded_M_Ecpm},
         .failed = {"GG >> Admob:mediumBanner:NoInventory_M_Ecpm :: ", E::MediumBannerNoInventory_M_Ecpm},
         .displayed = {"GG >> Admob:mediumBanner:Displayed_M_Ecpm", E::MediumBannerDisplayed_M_Ecpm},
         .closed = {"GG >> Admob:mediumBanner:Closed", E::MediumBannerClosed_M_Ecpm},
         .paid = {},
         .showCall = {"GG >> Admob:mediumBanner:ShowCall_M_Ecpm", E::ShowMediumBanner_M_Ecpm},
         .willDisplay = {"GG >> Admob:mediumBanner:WillDisplay_M_Ecpm"}},
        {.flag = &M::MediumBanner_Low_Ecpm, .view = &M::MediumBannerLowEcpm, .unit = &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM,
         .bind = &M::BindMediumBannerEvents3, .hook = nullptr,
         .load = {"GG >> Admob:mediumBanner:LoadRequest_L_Ecpm", E::LoadMediumBanner_L_Ecpm},
         .loaded = {"GG >> Admob:mediumBanner:Loaded_L_Ecpm", E::MediumBannerLoaded_L_Ecpm},
         .failed = {"GG >> Admob:mediumBanner:NoInventory_L_Ecpm :: ", E::MediumBannerNoInventory_L_Ecpm},
         .displayed = {"GG >> Admob:mediumBanner:Displayed_L_Ecpm", E::MediumBannerDisplayed_L_Ecpm},
         .closed = {"GG >> Admob:mediumBanner:Closed", E::MediumBannerClosed_L_Ecpm},
         .paid = {},
         .showCall = {"GG >> Admob:mediumBanner:ShowCall_L_Ecpm", E::ShowMediumBanner_L_Ecpm},
         .willDisplay = {"GG >> Admob:mediumBanner:WillDisplay_L_Ecpm"}},
    },
    .loadOperation = "LoadMediumBanner",
    .load = &M::LoadMediumBanner,
    .ready = [](M&) -> bool& { return M::isMediumBannerLoaded; },
    .size = ads::AdSize::MediumRectangle,
    .position = ads::AdPosition::BottomLeft,
    .failureStatus = AdLoadingStatus::NotLoaded,
    .hide = {"GG >> Admob:mediumBanner:Hide"},
    .handlers = {.loaded = BW::Loaded, .failedToLoad = BW::FailedToLoad, .opening = BW::Opening, .closed = BW::Closed},
};
// clang-format on

}  // namespace

bool AdmobAdsManager::IsMediumBannerReady() const { return isMediumBannerLoaded; }

void AdmobAdsManager::LoadMediumBanner() {
  if (IsMediumBannerReady() || mediumBannerStatus == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !VRK_AdIDs::IfUseMRec || !Device::reachable())
    return;
  const auto request = [this](AdTier tier) {
    BW::Announce(*this, kRectangle, tier);
    BW::RequestView(*this, kRectangle, tier);
  };
  if (MediumBanner_High_Ecpm)
    request(kHigh);
  else if (MediumBanner_Medium_Ecpm)
    request(kMedium);
  if (MediumBanner_Low_Ecpm) request(kLow);
}

// The view is not hidden first: one that has not delivered shows its banner when it comes. A
// show counts (MediumBannerShowdOnce) only when it was not cut short: High shown before its
// banner came asks for one instead, and a Low tier without a view asks for one.
void AdmobAdsManager::ShowMediumBanner(ads::AdPosition position) {
  BW::Guarded("Medium Banner Error: ", [&] {
    if (!isAdmobInitialized || !VRK_AdIDs::IfUseMRec) return;
    const std::optional<AdTier> tier = BW::Flagged(kRectangle);
    if (!tier) return;
    const BW::Tier& t = kRectangle.tiers[*tier];
    ad_steps::Say(t.showCall);
    ads::BannerView* view = BW::ViewOf(*this, t);
    if (!view) {
      if (*tier != kLow) return;
      Logging::Log("GG >> Admob:mediumBanner:AdNotLoaded");
      LoadMediumBanner();
      return;
    }
    ad_steps::Log(t.willDisplay);
    view->Show();
    view->SetPosition(position);
    if (*tier == kHigh && !IsMediumBannerReady()) {
      LoadMediumBanner();
      return;
    }
    MediumBannerShowdOnce = true;
  });
}

void AdmobAdsManager::HideMediumBannerEvent() { BW::HideAll(*this, kRectangle); }

// Only a banner that was seen is thrown away; the new High request gives the next panel a new ad.
void AdmobAdsManager::DestroyMediumBannerEvent() {
  if (!VRK_AdIDs::IfMRecUseNewRequest || !MediumBannerShowdOnce) return;
  for (const BW::Tier& t : kRectangle.tiers) {
    if (!BW::ViewOf(*this, t)) continue;
    Logging::Log("GG >> Admob:mediumBanner:Distroy");
    BW::Destroy(*this, t);
  }
  mediumBannerStatus = AdLoadingStatus::NotLoaded;
  isMediumBannerLoaded = false;
  MediumBannerShowdOnce = false;
  BW::FlagsTo(kRectangle, kHigh);
  LoadMediumBanner();
}

void AdmobAdsManager::BindMediumBannerEvents() { BW::Bind(*this, kRectangle, kHigh, kRectangle.handlers); }
void AdmobAdsManager::BindMediumBannerEvents2() { BW::Bind(*this, kRectangle, kMedium, kRectangle.handlers); }
void AdmobAdsManager::BindMediumBannerEvents3() { BW::Bind(*this, kRectangle, kLow, kRectangle.handlers); }
