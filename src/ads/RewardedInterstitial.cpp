// The rewarded interstitial: a full-screen ad that pays the player once it is dismissed, loaded
// by unit from three rewarded-interstitial units; each tier keeps the ad its load delivered and
// whether it may be shown. Nothing loads it at start-up. Its load completions are
// adLoadCallbackHighECPM, ...MediumECPM, ...LowECPM; its handlers
// RewardedInterstitialHandleAdFailedToPresent, ...DidPresent, ...DidDismiss and
// ...PaidEvent, each ending HighECPM, MediumECPM or LowECPM. Each writes its arrival line where it
// has one and hands the rest to the main thread.
//
// Its own rules, next to the steps below: a request settles the neighbouring hook as the
// rewarded video's does; a load's answer is taken whatever the flags say, and a delivery neither
// reports nor changes the status, which stays Loading until the ad is presented; the reward is
// paid in one place only, the dismissal of the tier that was shown, whether or not the network
// said it was earned. The paid event leaves the tier flags alone, so a Medium or Low ad whose
// paid event comes before its dismissal still pays the player when it is dismissed.
#include "ads/AdSteps.h"
#include "ads/AdmobAdsManager.h"
#include "engine/log/Logging.h"
#include "game/Constantss.h"
#include "sdk/Device.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Slot = std::shared_ptr<ads::RewardedInterstitialAd> M::*;
using Unit = std::string AdmobId::*;

struct Tier {
  bool* flag;
  Slot slot;          // the ad the tier's load delivered
  bool M::*held;      // the delivered ad may be shown
  Unit unit;
  // The next tier's hook: this tier's request adds an entry, its failure invokes the hook, its
  // presentation, dismissal and paid steps take the entry back. None for Low.
  NextTierHook* hook;
  NextTierHook* settles;  // the hook this tier's request takes an entry off; none for Low
  Says load, noInventory, loaded, showCall, willDisplay, failedToShow, displayed, closed, paid;
  const char* failedToPresentArrival;  // High's failure to present says nothing on arrival
};

// clang-format off
const Tier kTiers[3] = {
    {.flag = &M::RewardInterstitial_High_ECPM, .slot = &M::rewardedInterstitialAdHighECPM,
     .held = &M::rewardedInterstitialHighECPMLoaded, .unit = &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM,
     .hook = &M::RewardInterstitialMediumECPM, .settles = &M::RewardInterstitialLowECPM,
     .load = {"GG >> Admob:riad:LoadRequest_H_Ecpm", E::LoadRewardedInterstitialAd_H_ECPM},
     .noInventory = {"GG >> Admob:riad:NoInventory_H_Ecpm :: ", E::RewardedInterstitialNoInventory_H_ECPM},
     .loaded = {"GG >> Admob:riad:Loaded_H_ECPM"},
     .showCall = {"GG >> Admob:riad:ShowCall_H_ECPM", E::ShowRewardedInterstitialAd_H_ECPM},
     .willDisplay = {"GG >> Admob:riad:WillDisplay_H_ECPM", E::RewardedInterstitialAdWillDisplay_H_ECPM},
     .failedToShow = {"GG >> Admob:riad:FailedToShow:HECPM"},
     .displayed = {"GG >> Admob:riad:Displayed_H_Ecpm", E::RewardedInterstitialAdDisplayed_H_ECPM},
     .closed = {"GG >> Admob:riad:Closed_H_Ecpm", E::RewardedInterstitialAdClosed_H_ECPM},
     .paid = {"GG >> give reward to user after watching riAd_H_Ecpm", E::RewardedInterstitialAdReward_H_ECPM},
     .failedToPresentArrival = nullptr},
    {.flag = &M::RewardInterstitial_Medium_Ecpm, .slot = &M::rewardedInterstitialAdMediumECPM,
     .held = &M::rewardedInterstitialMediumECPMLoaded, .unit = &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM,
     .hook = &M::RewardInterstitialLowECPM, .settles = &M::RewardInterstitialMediumECPM,
     .load = {"GG >> Admob:riad:LoadRequest_M_Ecpm", E::LoadRewardedInterstitialAd_M_ECPM},
     .noInventory = {"GG >> Admob:riad:NoInventory_M_Ecpm :: ", E::RewardedInterstitialNoInventory_M_ECPM},
     .loaded = {"GG >> Admob:riad:Loaded_M_ECPM"},
     .showCall = {"GG >> Admob:riad:ShowCall_M_ECPM", E::ShowRewardedInterstitialAd_M_ECPM},
     .willDisplay = {"GG >> Admob:riad:WillDisplay_M_ECPM", E::RewardedInterstitialAdWillDisplay_M_ECPM},
     .failedToShow = {"GG >> Admob:riad:FailedToShow:MECPM"},
     .displayed = {"GG >> Admob:riad:Displayed_M_Ecpm", E::RewardedInterstitialAdDisplayed_M_ECPM},
     .closed = {"GG >> Admob:riad:Closed_M_Ecpm", E::RewardedInterstitialAdClosed_M_ECPM},
     .paid = {"GG >> give reward to user after watching riAd_M_Ecpm", E::RewardedInterstitialAdReward_M_ECPM},
     .failedToPresentArrival = "Rewarded interstitial ad has failed to present."},
    {.flag = &M::RewardInterstitial_Low_Ecpm, .slot = &M::rewardedInterstitialAdLowECPM,
     .held = &M::rewardedInterstitialLowECPMLoaded, .unit = &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM,
     .hook = nullptr, .settles = nullptr,
     .load = {"GG >> Admob:riad:LoadRequest_L_Ecpm", E::LoadRewardedInterstitialAd_L_ECPM},
     .noInventory = {"GG >> Admob:riad:NoInventory_L_Ecpm :: ", E::RewardedInterstitialNoInventory_L_ECPM},
     .loaded = {"GG >> Admob:riad:Loaded_L_ECPM"},
     .showCall = {"GG >> Admob:riad:ShowCall_L_ECPM", E::ShowRewardedInterstitialAd_L_ECPM},
     .willDisplay = {"GG >> Admob:riad:WillDisplay_L_ECPM", E::RewardedInterstitialAdWillDisplay_L_ECPM},
     .failedToShow = {"GG >> Admob:riad:FailedToShow:LECPM"},
     .displayed = {"GG >> Admob:riad:Displayed_L_Ecpm", E::RewardedInterstitialAdDisplayed_L_ECPM},
     .closed = {"GG >> Admob:riad:Closed_L_Ecpm", E::RewardedInterstitialAdClosed_L_ECPM},
     .paid = {"GG >> give reward to user after watching riAd_L_Ecpm", E::RewardedInterstitialAdReward_L_ECPM},
     .failedToPresentArrival = "Rewarded interstitial ad has failed to present."},
};
// clang-format on

constexpr const char* kLoad = "LoadRewardedInterstitial";

std::optional<AdTier> Flagged() { return ad_steps::Flagged(kTiers); }
void FlagsTo(AdTier tier) { ad_steps::FlagsTo(kTiers, tier); }

void TakeEntryBack(M& m, const Tier& t) {
  if (t.hook) t.hook->Remove(&m, kLoad);
}

// ---- The load's answer, taken whatever the flags say ------------------------------------------

void LoadFailed(M&, AdTier tier, const ads::LoadAdError& error) {
  const Tier& t = kTiers[tier];
  Logging::Log("Failed to load the ad. (reason: " + error.message + ")");
  MediationHandler::riAdStatus = AdLoadingStatus::NoInventory;
  ad_steps::Say(t.noInventory, error.ToString());
  // After Low the format starts over from High but asks nothing: it rests until a caller asks.
  FlagsTo(tier == kLow ? kHigh : ad_steps::Next(tier));
  if (t.hook) t.hook->Invoke();
}

void FailedToPresent(M&, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  MediationHandler::riAdStatus = AdLoadingStatus::NotLoaded;
  ad_steps::Log(t.failedToShow);  // the ad stays, so the next show tries it again
}

void Presented(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  TakeEntryBack(m, t);
  MediationHandler::riAdStatus = AdLoadingStatus::NotLoaded;
  ad_steps::Say(t.displayed);
}

// The one step that pays: the dismissal of the tier that was shown, while its flag holds.
void Dismissed(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  m.*(t.held) = false;
  TakeEntryBack(m, t);
  MediationHandler::riAdStatus = AdLoadingStatus::NotLoaded;
  ad_steps::Say(t.closed);
  if (M::NotifyReward) M::NotifyReward();  // it stays stored
  FlagsTo(kHigh);
  m.LoadRewardedInterstitial();
}

// Says the reward was earned and pays nothing; the flags stay, so the dismissal still pays.
void Paid(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  TakeEntryBack(m, t);
  ad_steps::Say(t.paid);
}

// The four handlers of a delivered ad, attached once to it.
void Bind(M& m, AdTier tier, const std::shared_ptr<ads::RewardedInterstitialAd>& ad) {
  if (!m.FirstHandlersFor(ad)) return;
  using ad_steps::HandOff;
  const Ref<M> self(&m);
  const char* const failedArrival = kTiers[tier].failedToPresentArrival;
  ad->OnAdFailedToPresentFullScreenContent += [self, tier, failedArrival](const ads::AdError&) {
    if (failedArrival) Logging::Log(failedArrival);
    HandOff(self, [tier](M& mm) { FailedToPresent(mm, tier); });
  };
  ad->OnAdDidPresentFullScreenContent += [self, tier] {
    Logging::Log("Rewarded interstitial ad has presented.");
    HandOff(self, [tier](M& mm) { Presented(mm, tier); });
  };
  ad->OnAdDidDismissFullScreenContent += [self, tier] {
    Logging::Log("Rewarded interstitial ad has dismissed presentation.");
    HandOff(self, [tier](M& mm) { Dismissed(mm, tier); });
  };
  ad->OnPaidEvent += [self, tier](const ads::AdValue&) {
    Logging::Log("Rewarded interstitial ad has received a paid event.");
    HandOff(self, [tier](M& mm) { Paid(mm, tier); });
  };
}

// A delivery is kept whatever the flags say; it reports nothing and the status stays Loading.
void Delivered(M& m, AdTier tier, std::shared_ptr<ads::RewardedInterstitialAd> ad) {
  const Tier& t = kTiers[tier];
  m.*(t.slot) = std::move(ad);
  Bind(m, tier, m.*(t.slot));
  ad_steps::Log(t.loaded);
  m.*(t.held) = true;
}

}  // namespace

bool AdmobAdsManager::IsRewardedInterstitialAdReady() const {
  for (const Tier& t : kTiers)
    if (this->*(t.slot) && this->*(t.held)) return true;
  return false;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
  if (!isAdmobInitialized || IsRewardedInterstitialAdReady() || riAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || !Device::reachable())
    return;
  const std::optional<AdTier> tier = Flagged();
  ads::AdNetwork* network = ads::Network();
  if (!tier || !network) return;
  const Tier& t = kTiers[*tier];
  if (t.hook) t.hook->Add(LoadEntry(kLoad, &AdmobAdsManager::LoadRewardedInterstitial));
  if (t.settles) t.settles->Remove(this, kLoad);
  ad_steps::Say(t.load);
  network->LoadRewardedInterstitial(ADMOB_ID->*(t.unit), ads::AdRequest{},
                                    ad_steps::LoadAnswer<ads::RewardedInterstitialAd>(this, *tier, LoadFailed, Delivered));
  riAdStatus = AdLoadingStatus::Loading;
}

// No initialisation or network test. The callback is kept for the dismissal; with no ad in the
// current tier nothing else happens, and no other tier is tried.
void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate callback) {
  const std::optional<AdTier> tier = Flagged();
  if (!tier) return;
  const Tier& t = kTiers[*tier];
  ad_steps::Log(t.showCall);
  NotifyReward = std::move(callback);
  ad_steps::Report(t.showCall);
  const auto& ad = this->*(t.slot);
  if (!ad || !(this->*(t.held))) return;
  ad_steps::Log(t.willDisplay);
  ForeGroundedAD = true;  // before Show: the pause it causes comes at once
  ad_steps::Report(t.willDisplay);
  // The network's own word that the reward was earned pays nothing: the dismissal does.
  ad->Show([](const ads::Reward&) {});
}
