// The rewarded video: readiness and the load request, a table of its three tiers. Unlike the
// other formats, a request also settles the neighbouring hook: High takes an entry off the Low
// hook, Medium takes one off the Medium hook.
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/AdmobGA_Helper.h"
#include "engine/log/Logging.h"
#include "game/Constantss.h"
#include "sdk/Device.h"

namespace {

using M = AdmobAdsManager;

struct Tier {
  bool* flag;
  std::shared_ptr<ads::RewardedAd> AdmobAdsManager::*object;
  const char* loadLog;
  AdmobGAEvents loadEvent;
  NextTierHook* hookToAdd;
  NextTierHook* hookToRemoveFrom;
};

const Tier kTiers[3] = {
    {&M::RewardVideo_High_ECPM, &M::rewardBasedVideoHighEcpm, "GG >> Admob:rad:LoadRequest_H_Ecpm",
     AdmobGAEvents::LoadRewardedAd_H_Ecpm, &M::RewardVideoMediumECPM, &M::RewardVideoLowECPM},
    {&M::RewardVideo_Medium_Ecpm, &M::rewardBasedVideoMediumEcpm, "GG >> Admob:rad:LoadRequest_M_Ecpm",
     AdmobGAEvents::LoadRewardedAd_M_Ecpm, &M::RewardVideoLowECPM, &M::RewardVideoMediumECPM},
    {&M::RewardVideo_Low_Ecpm, &M::rewardBasedVideoLowEcpm, "GG >> Admob:rad:LoadRequest_L_Ecpm",
     AdmobGAEvents::LoadRewardedAd_L_Ecpm, nullptr, nullptr},
};

constexpr const char* kLoad = "LoadRewardedVideo";

}  // namespace

bool AdmobAdsManager::IsRewardedAdReady() const {
  const Tier& tier = RewardVideo_High_ECPM ? kTiers[0] : RewardVideo_Medium_Ecpm ? kTiers[1] : kTiers[2];
  const auto& ad = this->*(tier.object);
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || !Device::reachable())
    return;
  for (const Tier& tier : kTiers) {
    if (!*tier.flag) continue;
    // The Medium request takes its own hook's entry first; the order is the request's.
    if (tier.hookToRemoveFrom == &RewardVideoMediumECPM) tier.hookToRemoveFrom->Remove(this, kLoad);
    if (tier.hookToAdd) tier.hookToAdd->Add(LoadEntry(kLoad, &AdmobAdsManager::LoadRewardedVideo));
    if (tier.hookToRemoveFrom == &RewardVideoLowECPM) tier.hookToRemoveFrom->Remove(this, kLoad);
    Logging::Log(tier.loadLog);
    AdmobGA_Helper::GA_Log(tier.loadEvent);
    const auto& ad = this->*(tier.object);
    if (!ad) return;
    ad->LoadAd(ads::AdRequest{});
    rAdStatus = AdLoadingStatus::Loading;
    return;
  }
}
