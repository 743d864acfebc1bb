// The two interstitial sets: readiness and the load request of each. Each set is a table of its
// three tiers; set 2 logs its own texts and reports nothing.
#include <optional>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/VRK_AdIDs.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

using Object = std::shared_ptr<ads::InterstitialAd> AdmobAdsManager::*;

struct Tier {
  // Points at a flag shared by all managers and read afresh on each use, so the table can be const
  // while the flags move.
  bool* flag;
  // A member pointer, unlike the flag: the ad object belongs to the manager passed in.
  Object object;
  const char* loadLog;
  std::optional<AdmobGAEvents> loadEvent;
  NextTierHook* hookToAdd;  // none for Low
};

struct Set {
  Tier tiers[3];
  AdLoadingStatus* status;
  int* loadedValue;
  // Goes with load into the hook entry; the entry is later taken off by this name, so the two must
  // match.
  const char* loadOperation;
  void (AdmobAdsManager::*load)();
};

using M = AdmobAdsManager;

const Set& Set1() {
  static const Set set{{{&M::Interstitial_High, &M::interstitial, "GG >> Admob:iad:LoadRequest_H_Ecpm",
                         AdmobGAEvents::LoadInterstitialHighAd, &M::mediumECPM},
                        {&M::Interstitial_Medium, &M::interstitial2, "GG >> Admob:iad:LoadRequest_M_Ecpm",
                         AdmobGAEvents::LoadInterstitialMediumAd, &M::lowEcpm},
                        {&M::Interstitial_Low, &M::interstitial3, "GG >> Admob:iad:LoadRequest_L_Ecpm",
                         AdmobGAEvents::LoadInterstitialLowAd, nullptr}},
                       &MediationHandler::iAdStatus, &M::LoadedInterstitialvalue, "LoadInterstitial",
                       &M::LoadInterstitial};
  return set;
}

const Set& Set2() {
  // The rows carry std::nullopt as their event, which makes RequestInterstitial skip the report
  // for this set.
  static const Set set{{{&M::Interstitial_High_Set2, &M::interstitial_Set2, "Admob:iad_Set2:LoadRequest_H_Ecpm",
                         std::nullopt, &M::mediumECPM_Set2},
                        {&M::Interstitial_Medium_Set2, &M::interstitial2_Set2, "Admob:iad_Set2:LoadRequest_M_Ecpm",
                         std::nullopt, &M::lowEcpm_Set2},
                        {&M::Interstitial_Low_Set2, &M::interstitial3_Set2, "Admob:iad_Set2:LoadRequest_L_Ecpm",
                         std::nullopt, nullptr}},
                       &MediationHandler::iAdSet2Status, &M::LoadedInterstitialvalue_Set2, "LoadInterstitial_Set2",
                       &M::LoadInterstitial_Set2};
  return set;
}

// The tier being worked on: High, else Medium, else Low (also when no flag is set).
int CurrentTier(const Set& set) {
  if (*set.tiers[0].flag) return 0;
  if (*set.tiers[1].flag) return 1;
  // Low stands in when no flag is set, so readiness still looks at Low's object, whereas
  // RequestInterstitial tests each flag and would then ask for nothing.
  return 2;
}

// Also records the result through loadedValue: a loaded High gives 0 + 1 = 1, a loaded Low 2 + 1 =
// 3, nothing loaded 0.
bool Ready(const M& m, const Set& set) {
  const int tier = CurrentTier(set);
  const auto& ad = m.*(set.tiers[tier].object);
  const bool loaded = ad && ad->IsLoaded();
  *set.loadedValue = loaded ? tier + 1 : 0;
  return loaded;
}

}  // namespace

bool AdmobAdsManager::IsInterstitialAdReady() const { return Ready(*this, Set1()); }
bool AdmobAdsManager::IsInterstitial_Set2AdReady() const { return Ready(*this, Set2()); }

namespace {

void RequestInterstitial(M& m, const Set& set, bool ready, const NextTierHook::Entry& entry) {
  // A set that is already Loading is turned away, so repeated calls can't start a second load
  // while one is pending.
  if (!m.isAdmobInitialized || ready || *set.status == AdLoadingStatus::Loading) return;
  if (!VRK_AdIDs::IfUseInetstitial || !VRK_AdIDs::IfUseInterinsidegameplay || !Device::reachable()) return;
  for (const Tier& tier : set.tiers) {
    if (!*tier.flag) continue;
    Logging::Log(tier.loadLog);
    if (tier.hookToAdd) tier.hookToAdd->Add(entry);
    if (tier.loadEvent) AdmobGA_Helper::GA_Log(*tier.loadEvent);
    const auto& ad = m.*(tier.object);
    if (!ad) return;  // made once the network is ready; nothing to load before
    // The status turns to Loading only after this call; a request that ended at the missing object
    // leaves it unchanged, and a later one can still get through.
    ad->LoadAd(ads::AdRequest{});
    *set.status = AdLoadingStatus::Loading;
    // One tier per call: with High and Medium both flagged, only High is asked.
    return;
  }
}

}  // namespace

// The arguments are evaluated first, so LoadedInterstitialvalue is rewritten and an entry built
// even if a guard then stops the request.
void AdmobAdsManager::LoadInterstitial() {
  RequestInterstitial(*this, Set1(), IsInterstitialAdReady(), LoadEntry(Set1().loadOperation, Set1().load));
}

// ShowInterstitial also starts this by name through Invoke, so the name there has to stay in step
// with the method.
void AdmobAdsManager::LoadInterstitial_Set2() {
  RequestInterstitial(*this, Set2(), IsInterstitial_Set2AdReady(),
                      LoadEntry(Set2().loadOperation, Set2().load));
}
