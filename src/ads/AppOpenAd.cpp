// The app-open ad: a full-screen ad for the player's return to the game, loaded by unit from
// three app-open units. Each tier keeps the ad its load delivered and whether it may be shown;
// one load time serves all tiers, and a held ad counts as fresh for less than four hours (on the
// phone's UTC clock, Device::utcNow). Two gates must both be open for a load or a show: the
// manager's canShowAppOpen and the stored key "canShowAppOpen" (absent reads 0). Its load
// completions are one per tier; its handlers HandleAppOpenAdDidDismissFullScreenContent,
// ...FailedToPresentFullScreenContent, ...DidPresentFullScreenContent, ...DidRecordImpression
// and HandleAppOpenPaidEvent, each ending HighECPM, MediumECPM or LowECPM, attached by the
// subscription steps BindAppOpenEvents...ECPM at the first show of a delivered ad.
//
// Its own rules, next to the steps below: the status is never Loading, so a request is not held
// back by one outstanding; a request settles the neighbouring hook as the rewarded video's does;
// a delivery is kept and timed whatever the flags say; the show does not look at the age; a
// failed presentation clears the ad but not its loaded flag. The manager shows it when the
// player comes back to the game (OnApplicationPause).
#include <chrono>

#include "ads/AdSteps.h"
#include "ads/AdmobAdsManager.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Constantss.h"
#include "game/StoredKeys.h"
#include "sdk/Device.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Slot = std::shared_ptr<ads::AppOpenAd> M::*;
using Unit = std::string AdmobId::*;

struct Tier {
  bool* flag;
  Slot slot;   // the ad the tier's load delivered
  bool* held;  // the delivered ad may be shown
  Unit unit;
  void (M::*bind)();
  // The next tier's hook: this tier's request adds an entry, its failure invokes the hook, its
  // delivery, presentation, dismissal and failed presentation take the entry back. None for Low.
  NextTierHook* hook;
  NextTierHook* settles;  // the hook this tier's request takes an entry off; none for Low
  Says load, noInventory, loaded, showCall, willDisplay, displayed, closed, failedToShow;
};

// clang-format off
const Tier kTiers[3] = {
    {.flag = &M::appOpen_High, .slot = &M::appOpenAdHigh, .held = &M::appopenHighECPMLoaded,
     .unit = &AdmobId::ADMOB_APPOPEN_AD_ID_HIGH_ECPM, .bind = &M::BindAppOpenEventsHighECPM,
     .hook = &M::appOpenMediumECPM, .settles = &M::appOpenLowECPM,
     .load = {"GG >> Admob:aoad:LoadRequest_H_Ecpm", E::LoadAppOpenHighAd},
     .noInventory = {"GG >> Admob:aoad:NoInventory_H_Ecpm :: ", E::AppOpenAdNoInventoryHigh},
     .loaded = {"GG >> Admob:aoad:Loaded_H_Ecpm", E::AppOpenAdLoadedHigh},
     .showCall = {"GG >> Admob:aoad:ShowCall_H_Ecpm", E::ShowAppOpenAdHigh},
     .willDisplay = {"GG >> Admob:aoad:WillDisplay_H_Ecpm"},
     .displayed = {"GG >> Admob:aoad:Displayed_H_Ecpm", E::AppOpenAdDisplayedHigh},
     .closed = {"GG >> Admob:aoad:Closed_H_Ecpm", E::AppOpenAdClosed_High_ECPM},
     .failedToShow = {"GG >> Admob:aoad:FailedToShow_H_Ecpm"}},
    {.flag = &M::appOpen_Medium, .slot = &M::appOpenAdMedium, .held = &M::appopenMediumECPMLoaded,
     .unit = &AdmobId::ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM, .bind = &M::BindAppOpenEventsMediumECPM,
     .hook = &M::appOpenLowECPM, .settles = &M::appOpenMediumECPM,
     .load = {"GG >> Admob:aoad:LoadRequest_M_Ecpm", E::LoadAppOpenMediumAd},
     .noInventory = {"GG >> Admob:aoad:NoInventory_M_Ecpm :: ", E::AppOpenAdNoInventoryMedium},
     .loaded = {"GG >> Admob:aoad:Loaded_M_Ecpm", E::AppOpenAdLoadedMedium},
     .showCall = {"GG >> Admob:aoad:ShowCall_M_Ecpm", E::ShowAppOpenAdMedium},
     .willDisplay = {"GG >> Admob:aoad:WillDisplay_M_Ecpm"},
     .displayed = {"GG >> Admob:aoad:Displayed_M_Ecpm", E::AppOpenAdDisplayedMedium},
     .closed = {"GG >> Admob:aoad:Closed_M_Ecpm", E::AppOpenAdClosed_Medium_ECPM},
     .failedToShow = {"GG >> Admob:aoad:FailedToShow_M_Ecpm"}},
    {.flag = &M::appOpen_Low, .slot = &M::appOpenAdLow, .held = &M::appopenLowECPMLoaded,
     .unit = &AdmobId::ADMOB_APPOPEN_AD_ID_LOW_ECPM, .bind = &M::BindAppOpenEventsLowECPM,
     .hook = nullptr, .settles = nullptr,
     .load = {"GG >> Admob:aoad:LoadRequest_L_Ecpm", E::LoadAppOpenLowAd},
     .noInventory = {"GG >> Admob:aoad:NoInventory_L_Ecpm :: ", E::AppOpenAdNoInventorylow},
     .loaded = {"GG >> Admob:aoad:Loaded_L_Ecpm", E::AppOpenAdLoadedLow},
     .showCall = {"GG >> Admob:aoad:ShowCall_L_Ecpm", E::ShowAppOpenAdLow},
     .willDisplay = {"GG >> Admob:aoad:WillDisplay_L_Ecpm"},
     .displayed = {"GG >> Admob:aoad:Displayed_L_Ecpm", E::AppOpenAdDisplayedLow},
     .closed = {"GG >> Admob:aoad:Closed_L_Ecpm", E::AppOpenAdClosed_Low_ECPM},
     .failedToShow = {"GG >> Admob:aoad:FailedToShow_L_Ecpm"}},
};
// clang-format on

constexpr const char* kLoad = "LoadAppOpenAd";
// A held ad is fresh for strictly less than this.
constexpr std::chrono::duration<double, std::ratio<3600>> kFreshFor{4.0};

std::optional<AdTier> Flagged() { return ad_steps::Flagged(kTiers); }
void FlagsTo(AdTier tier) { ad_steps::FlagsTo(kTiers, tier); }

void TakeEntryBack(M& m, const Tier& t) {
  if (t.hook) t.hook->Remove(&m, kLoad);
}

bool GatesOpen(const M& m) { return m.canShowAppOpen && PlayerPrefs::GetInt(StoredKeys::canShowAppOpen) != 0; }

// Outside the scenes 2 to 5 a dismissal says the small banner would come back; none is shown.
bool AfterAdSaysSmallBanner(int buildIndex) { return buildIndex < 2 || buildIndex > 5; }

// ---- The load's answer ---------------------------------------------------------------------

void LoadFailed(M&, AdTier tier, const ads::LoadAdError& error) {
  const Tier& t = kTiers[tier];
  Logging::Log("Failed to load the ad. (reason: " + error.message + ")");
  if (!*t.flag) return;
  MediationHandler::aoAdStatus = AdLoadingStatus::NoInventory;
  ad_steps::Say(t.noInventory, error.ToString());
  // After Low the format starts over from High but asks nothing.
  FlagsTo(tier == kLow ? kHigh : ad_steps::Next(tier));
  if (t.hook) t.hook->Invoke();
}

// Kept and timed whatever the flags say: a later delivery replaces the ad and the time.
void Delivered(M& m, AdTier tier, std::shared_ptr<ads::AppOpenAd> ad) {
  const Tier& t = kTiers[tier];
  m.*(t.slot) = std::move(ad);
  m.AppOpenAdloadTime = Device::utcNow();
  if (!*t.flag) return;
  MediationHandler::aoAdStatus = AdLoadingStatus::Loaded;
  ad_steps::Say(t.loaded);
  TakeEntryBack(m, t);
  *t.held = true;
  FlagsTo(tier);
}

// ---- The handler steps ---------------------------------------------------------------------

void Presented(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  Logging::Log("Displayed app open ad");
  ad_steps::Report(t.displayed);
  ad_steps::Log(t.displayed);
  TakeEntryBack(m, t);
  m.isShowingAppOpenAd = true;
}

void Dismissed(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  Logging::Log("Closed app open ad");
  m.*(t.slot) = nullptr;
  m.isShowingAppOpenAd = false;
  ad_steps::Report(t.closed);
  MediationHandler::aoAdStatus = AdLoadingStatus::NotLoaded;
  if (*t.flag) {
    TakeEntryBack(m, t);
    *t.held = false;
    FlagsTo(kHigh);
    ad_steps::Log(t.closed);
    if (AfterAdSaysSmallBanner(SceneManager::GetActiveScene().buildIndex))
      Logging::Log("GG >> Showing Small Banner After App Open Ad");
  }
  m.LoadAppOpenAd();
}

// The ad is gone but its loaded flag stays: the tier still counts as held until a delivery
// replaces the ad or a dismissal clears the flag, and a show passes over a tier with no ad.
void FailedToPresent(M& m, AdTier tier, const std::string& reason) {
  const Tier& t = kTiers[tier];
  Logging::Log("Failed to present the ad (reason: " + reason + ")");
  m.*(t.slot) = nullptr;
  ad_steps::Report(t.closed);
  MediationHandler::aoAdStatus = AdLoadingStatus::NotLoaded;
  if (*t.flag) {
    TakeEntryBack(m, t);
    FlagsTo(kHigh);
    ad_steps::Log(t.failedToShow);
  }
  m.LoadAppOpenAd();
}

// Attaches the tier's five handlers to its ad, once per ad.
void Bind(M& m, AdTier tier) {
  const std::shared_ptr<ads::AppOpenAd>& ad = m.*(kTiers[tier].slot);
  if (!ad || !m.FirstHandlersFor(ad)) return;
  using ad_steps::HandOff;
  const Ref<M> self(&m);
  ad->OnAdDidDismissFullScreenContent += [self, tier] { HandOff(self, [tier](M& mm) { Dismissed(mm, tier); }); };
  ad->OnAdFailedToPresentFullScreenContent += [self, tier](const ads::AdError& error) {
    HandOff(self, [tier, reason = error.message](M& mm) { FailedToPresent(mm, tier, reason); });
  };
  ad->OnAdDidPresentFullScreenContent += [self, tier] { HandOff(self, [tier](M& mm) { Presented(mm, tier); }); };
  ad->OnAdDidRecordImpression += [self] { HandOff(self, [](M&) { Logging::Log("Recorded ad impression"); }); };
  ad->OnPaidEvent += [self](const ads::AdValue& value) {
    // As it has always read, without its closing parenthesis.
    HandOff(self, [line = "Received paid event. (currency: " + value.currencyCode +
                          ", value: " + std::to_string(value.valueMicros)](M&) { Logging::Log(line); });
  };
}

}  // namespace

bool AdmobAdsManager::IsAppOpenAdAvailable() const {
  if (!(this->*(kTiers[Flagged().value_or(kLow)].slot)) || !AppOpenAdloadTime) return false;
  return Device::utcNow() - *AppOpenAdloadTime < kFreshFor;
}

void AdmobAdsManager::LoadAppOpenAd() {
  if (!isAdmobInitialized || IsAppOpenAdAvailable() || aoAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || !GatesOpen(*this)) {
    Logging::Log("Returning from loading app open ad");
    return;
  }
  if (!Device::reachable()) return;
  const std::optional<AdTier> tier = Flagged();
  ads::AdNetwork* network = ads::Network();
  if (!tier || !network) return;
  const Tier& t = kTiers[*tier];
  if (t.hook) t.hook->Add(LoadEntry(kLoad, &AdmobAdsManager::LoadAppOpenAd));
  if (t.settles) t.settles->Remove(this, kLoad);
  ad_steps::Say(t.load);
  network->LoadAppOpen(ADMOB_ID->*(t.unit), ads::AdRequest{},
                       ad_steps::LoadAnswer<ads::AppOpenAd>(this, *tier, LoadFailed, Delivered));
}

// The first tier that is current, holds its ad and may show it; the ad's age is not looked at.
void AdmobAdsManager::ShowAppOpenAd() {
  if (!isAdmobInitialized || !Device::reachable() || isShowingAppOpenAd || !GatesOpen(*this)) return;
  for (AdTier tier : {kHigh, kMedium, kLow}) {
    const Tier& t = kTiers[tier];
    const auto& ad = this->*(t.slot);
    if (!*t.flag || !*t.held || !ad) continue;
    ad_steps::Say(t.showCall);
    (this->*(t.bind))();
    ad_steps::Log(t.willDisplay);
    ad->Show();
    return;
  }
}

void AdmobAdsManager::BindAppOpenEventsHighECPM() { Bind(*this, kHigh); }
void AdmobAdsManager::BindAppOpenEventsMediumECPM() { Bind(*this, kMedium); }
void AdmobAdsManager::BindAppOpenEventsLowECPM() { Bind(*this, kLow); }
