// The rewarded video: the video that pays the player for watching, from three rewarded units,
// one object per tier made at consent and replaced (dropped, not destroyed) after each close and
// after each failed Low load. Its handlers are HandleRewardBasedVideoLoaded, _FailedToLoad,
// _Opened, HandleRewardedAdFailedToShow, HandleRewardBasedVideoRewarded and _Closed for High, the
// same ending in 2 and 3 for Medium and Low; each only hands its step to the main thread.
//
// Its own rules, next to the steps below: a request also settles the neighbouring hook (High
// takes an entry off the Low hook, Medium one off its own Medium hook); the reward runs the
// stored callback (NotifyReward) once per earned-reward event, which may come before the close;
// every close replaces the shown tier's object, goes back to High and asks again at once.
#include "ads/AdSteps.h"
#include "ads/AdmobAdsManager.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Constantss.h"
#include "game/StoredKeys.h"
#include "sdk/Device.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Object = std::shared_ptr<ads::RewardedAd> M::*;
using Unit = std::string AdmobId::*;

struct Tier {
  bool* flag;
  Object object;
  Unit unit;
  void (M::*bind)();
  // The next tier's hook: this tier's request adds an entry, its failure invokes the hook, its
  // loaded, opening, reward and closed steps take the entry back. None for Low.
  NextTierHook* hook;
  NextTierHook* settles;  // the hook this tier's request takes an entry off; none for Low
  Says load, loaded, failed, displayed, reward, closed, showCall, willDisplay;
};

// clang-format off
const Tier kTiers[3] = {
    {.flag = &M::RewardVideo_High_ECPM, .object = &M::rewardBasedVideoHighEcpm, .unit = &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM,
     .bind = &M::BindRewardedEvents, .hook = &M::RewardVideoMediumECPM, .settles = &M::RewardVideoLowECPM,
     .load = {"GG >> Admob:rad:LoadRequest_H_Ecpm", E::LoadRewardedAd_H_Ecpm},
     .loaded = {"GG >> Admob:rad:Loaded_H_Ecpm", E::RewardedAdLoaded_H_Ecpm},
     .failed = {"GG >> Admob:rad:NoInventory_H_Ecpm :: ", E::RewardedAdNoInventory_H_ECPM},
     .displayed = {"GG >> Admob:rad:Displayed_H_Ecpm", E::RewardedAdDisplayed_H_Ecpm},
     .reward = {"GG >> give reward to user after watching rAd_H_Ecpm", E::RewardedAdReward_H_ECPM},
     .closed = {"GG >> Admob:rad:Closed_H_Ecpm", E::RewardedAdClosed_H_ECPM},
     .showCall = {"GG >> Admob:rad:ShowCall", E::ShowRewardedAd_H_Ecpm},
     .willDisplay = {"GG >> Admob:rad:WillDisplay", E::RewardedAdWillDisplay_H_Ecpm}},
    {.flag = &M::RewardVideo_Medium_Ecpm, .object = &M::rewardBasedVideoMediumEcpm, .unit = &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM,
     .bind = &M::BindRewardedEvents2, .hook = &M::RewardVideoLowECPM, .settles = &M::RewardVideoMediumECPM,
     .load = {"GG >> Admob:rad:LoadRequest_M_Ecpm", E::LoadRewardedAd_M_Ecpm},
     .loaded = {"GG >> Admob:rad:Loaded_M_Ecpm", E::RewardedAdLoaded_M_Ecpm},
     .failed = {"GG >> Admob:rad:NoInventory_M_Ecpm :: ", E::RewardedAdNoInventory_M_ECPM},
     .displayed = {"GG >> Admob:rad:Displayed_M_Ecpm", E::RewardedAdDisplayed_M_Ecpm},
     .reward = {"GG >> give reward to user after watching rAd_M_Ecpm", E::RewardedAdReward_M_ECPM},
     .closed = {"GG >> Admob:rad:Closed", E::RewardedAdClosed_M_ECPM},
     .showCall = {"GG >> Admob:rad:ShowCall_M_Ecpm", E::ShowRewardedAd_M_Ecpm},
     .willDisplay = {"GG >> Admob:rad:WillDisplay_M_Ecpm", E::RewardedAdWillDisplay_M_Ecpm}},
    {.flag = &M::RewardVideo_Low_Ecpm, .object = &M::rewardBasedVideoLowEcpm, .unit = &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM,
     .bind = &M::BindRewardedEvents3, .hook = nullptr, .settles = nullptr,
     .load = {"GG >> Admob:rad:LoadRequest_L_Ecpm", E::LoadRewardedAd_L_Ecpm},
     .loaded = {"GG >> Admob:rad:Loaded_L_Ecpm", E::RewardedAdLoaded_L_Ecpm},
     .failed = {"GG >> Admob:rad:NoInventory_L_Ecpm :: ", E::RewardedAdNoInventory_L_ECPM},
     .displayed = {"GG >> Admob:rad:Displayed_L_ecpm", E::RewardedAdDisplayed_L_Ecpm},
     .reward = {"GG >> give reward to user after watching rAd_L_Ecpm", E::RewardedAdReward_L_ECPM},
     .closed = {"GG >> Admob:rad:Closed_L_Ecpm", E::RewardedAdClosed_L_ECPM},
     .showCall = {"GG >> Admob:rad:ShowCall_L_Ecpm", E::ShowRewardedAd_L_Ecpm},
     .willDisplay = {"GG >> Admob:rad:WillDisplay_L_Ecpm", E::RewardedAdWillDisplay_L_Ecpm}},
};
// clang-format on

constexpr const char* kLoad = "LoadRewardedVideo";

std::optional<AdTier> Flagged() { return ad_steps::Flagged(kTiers); }
void FlagsTo(AdTier tier) { ad_steps::FlagsTo(kTiers, tier); }

void TakeEntryBack(M& m, const Tier& t) {
  if (t.hook) t.hook->Remove(&m, kLoad);
}

// A spent object is dropped, not destroyed: the tier gets a fresh one for the same unit.
void Replace(M& m, const Tier& t) {
  ads::AdNetwork* network = ads::Network();
  m.*(t.object) = network ? network->CreateRewarded(m.ADMOB_ID->*(t.unit)) : nullptr;
}

// ---- The handler steps, each acting only while its tier's flag is set -------------------------

void Loaded(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  TakeEntryBack(m, t);
  MediationHandler::rAdStatus = AdLoadingStatus::Loaded;
  ad_steps::Say(t.loaded);
  FlagsTo(tier);
}

// After Low the video starts over from High with a fresh Low object, asking nothing.
void FailedToLoad(M& m, AdTier tier, const std::string& failure) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  MediationHandler::rAdStatus = AdLoadingStatus::NoInventory;
  ad_steps::Say(t.failed, failure);
  if (tier == kLow) {
    Replace(m, t);
    FlagsTo(kHigh);
    return;
  }
  FlagsTo(ad_steps::Next(tier));
  t.hook->Invoke();
}

void Opened(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  TakeEntryBack(m, t);
  MediationHandler::rAdStatus = AdLoadingStatus::NotLoaded;
  ad_steps::Say(t.displayed);
}

// No reward, no new object, no request: the same object may be shown again.
void FailedToShow(M&, AdTier tier) {
  if (!*kTiers[tier].flag) return;
  MediationHandler::rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log("GG >> Admob:rad:FailedToShow");
}

void Rewarded(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  TakeEntryBack(m, t);
  ad_steps::Log(t.reward);
  if (M::NotifyReward) M::NotifyReward();
  ad_steps::Report(t.reward);
}

void Closed(M& m, AdTier tier) {
  const Tier& t = kTiers[tier];
  if (!*t.flag) return;
  TakeEntryBack(m, t);
  MediationHandler::rAdStatus = AdLoadingStatus::NotLoaded;
  ad_steps::Say(t.closed);
  Replace(m, t);
  FlagsTo(kHigh);
  m.LoadRewardedVideo();
}

// Attaches the tier's six handlers to its current object, once per object.
void Bind(M& m, AdTier tier) {
  if (tier == kMedium) Logging::Log("GG >>BindRewarded2");  // every Medium request says so
  const std::shared_ptr<ads::RewardedAd>& ad = m.*(kTiers[tier].object);
  if (!ad || !m.FirstHandlersFor(ad)) return;
  using ad_steps::HandOff;
  const Ref<M> self(&m);
  ad->OnAdLoaded += [self, tier] { HandOff(self, [tier](M& mm) { Loaded(mm, tier); }); };
  ad->OnAdFailedToLoad += [self, tier](const ads::LoadAdError& error) {
    // Taken along as text: the error belongs to the network's thread.
    HandOff(self, [tier, failure = error.ToString()](M& mm) { FailedToLoad(mm, tier, failure); });
  };
  ad->OnAdOpening += [self, tier] { HandOff(self, [tier](M& mm) { Opened(mm, tier); }); };
  ad->OnAdFailedToShow += [self, tier](const ads::AdError&) {
    HandOff(self, [tier](M& mm) { FailedToShow(mm, tier); });
  };
  ad->OnUserEarnedReward += [self, tier](const ads::Reward&) {
    HandOff(self, [tier](M& mm) { Rewarded(mm, tier); });
  };
  ad->OnAdClosed += [self, tier] { HandOff(self, [tier](M& mm) { Closed(mm, tier); }); };
}

}  // namespace

// The current tier's object (High, else Medium, else Low) holds a video.
bool AdmobAdsManager::IsRewardedAdReady() const {
  const auto& ad = this->*(kTiers[Flagged().value_or(kLow)].object);
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || !Device::reachable())
    return;
  const std::optional<AdTier> tier = Flagged();
  if (!tier) return;
  const Tier& t = kTiers[*tier];
  // The Medium request takes its own hook's entry first; the order is the request's.
  if (t.settles == &RewardVideoMediumECPM) t.settles->Remove(this, kLoad);
  if (t.hook) t.hook->Add(LoadEntry(kLoad, &AdmobAdsManager::LoadRewardedVideo));
  if (t.settles == &RewardVideoLowECPM) t.settles->Remove(this, kLoad);
  ad_steps::Say(t.load);
  (this->*(t.bind))();
  const auto& ad = this->*(t.object);
  if (!ad) return;  // made once the network is ready; nothing to load before
  ad->LoadAd(ads::AdRequest{});
  rAdStatus = AdLoadingStatus::Loading;
}

// The show never runs the callback: it is kept for the reward, and "LoadReward" tells the caller
// at once whether a video started. With nothing loaded no other tier is tried and no load starts.
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate callback) {
  const std::optional<AdTier> tier = Flagged();
  if (!tier) return;
  const Tier& t = kTiers[*tier];
  ad_steps::Log(t.showCall);
  NotifyReward = std::move(callback);
  ad_steps::Report(t.showCall);
  const auto& ad = this->*(t.object);
  if (!ad || !ad->IsLoaded()) {
    chk(0);
    return;
  }
  ad_steps::Log(t.willDisplay);
  ForeGroundedAD = true;  // before Show: the pause it causes comes at once
  ad_steps::Report(t.willDisplay);
  ad->Show();
  if (PlayerPrefs::GetInt(StoredKeys::Showing2XRewarded) == 1) PlayerPrefs::SetInt(StoredKeys::Showing2XRewarded, 0);
  chk(1);
}

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
  ShowRewardedVideo([] { Logging::Log("Reward Successfully Given!"); });
}

void AdmobAdsManager::chk(int z) {
  Logging::Log("Reward ?????????????????");
  if (z != 0) {
    PlayerPrefs::SetInt(StoredKeys::LoadReward, 1);
    Logging::Log("Reward 111111111111111111");
  } else {
    PlayerPrefs::SetInt(StoredKeys::LoadReward, 0);
    Logging::Log("Reward 00000000000000000000000");
  }
}

void AdmobAdsManager::BindRewardedEvents() { Bind(*this, kHigh); }
void AdmobAdsManager::BindRewardedEvents2() { Bind(*this, kMedium); }
void AdmobAdsManager::BindRewardedEvents3() { Bind(*this, kLow); }
