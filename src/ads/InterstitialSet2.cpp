// Interstitial set 2: the in-game interstitial's second set, idle until a show finds neither set
// holding an ad, reloaded after every close from then on. Its own log texts (odd blanks and
// all) and no reports; otherwise set 1's steps, but for two of its own, named above its table:
// its failure handlers ignore the SDK's error, and its High close asks again before it logs.
// Handlers: HandleOnAdLoaded_Set2 ... HandleOnAdClosed_Set2, the same with 2_Set2 and 3_Set2.
#include "ads/InterstitialWaterfall.h"
#include "ads/VRK_AdIDs.h"

namespace {

using W = InterstitialWaterfall;
using M = AdmobAdsManager;

bool InsideGamePlay() { return VRK_AdIDs::IfUseInetstitial && VRK_AdIDs::IfUseInterinsidegameplay; }

// Set 2's failure handlers ignore the SDK's error: its failure lines end bare, at " :: ".
void FailedWithoutTheError(M& m, const W::Format& f, InterstitialTier tier, const std::string&) {
  W::FailedToLoad(m, f, tier, "");
}

// Set 2's High close asks again before it writes its line; its Medium and Low closes log first,
// as set 1's do.
void ClosedAskingFirstOnHigh(M& m, const W::Format& f, InterstitialTier tier) {
  if (tier != kHigh) return W::Closed(m, f, tier);
  if (!W::SettleClose(m, f, tier)) return;
  (m.*f.load)();
  W::Log(f.tiers[tier].closed);
}

// clang-format off
const W::Format kSet2{
    .status = &MediationHandler::iAdSet2Status,
    .tiers = {
        {.flag = &M::Interstitial_High_Set2, .object = &M::interstitial_Set2, .unit = &AdmobId::ADMOB_INTERTITIAL_Set2_AD_ID_HIGH_ECPM,
         .bind = &M::BindIntertitialEvents_Set2, .hook = &M::mediumECPM_Set2,
         .load = {"Admob:iad_Set2:LoadRequest_H_Ecpm"},
         .loaded = {"Admob:iad_Set2:Loaded_H_Ecpm"},
         .failed = {"Admob:iad_Set2:NoInventory_H_Ecpm :: "},
         .displayed = {"Admob:iad_Set2:Displayed_H_Ecpm"},
         .closed = {"Admob:iad_Set2:Closed_H_Ecpm"},
         .showCall = {"Admob:iad_Set2:ShowCall_H_Ecpm"},
         .willDisplay = {"Admob:iad_Set2:WillDisplay"}},
        {.flag = &M::Interstitial_Medium_Set2, .object = &M::interstitial2_Set2, .unit = &AdmobId::ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM,
         .bind = &M::BindIntertitial2Events_Set2, .hook = &M::lowEcpm_Set2,
         .load = {"Admob:iad_Set2:LoadRequest_M_Ecpm"},
         .loaded = {"Admob:iad_Set2:Loaded_M_Ecpm"},
         .failed = {"Admob:iad_Set2 :NoInventory_M_Ecpm :: "},
         .displayed = {"Admob:iad_Set2 :Displayed_M_Ecpm"},
         .closed = {"Admob:iad_Set2 :Closed_M_Ecpm"},
         .showCall = {"Admob:iad_Set2:ShowCall_M_Ecmp"},
         .willDisplay = {"Admob_Set2:iad:WillDisplay_M_Ecpm"}},
        {.flag = &M::Interstitial_Low_Set2, .object = &M::interstitial3_Set2, .unit = &AdmobId::ADMOB_INTERTITIAL_Set2_AD_ID_LOW_ECPM,
         .bind = &M::BindIntertitial3Events_Set2, .hook = nullptr,
         .load = {"Admob:iad_Set2:LoadRequest_L_Ecpm"},
         .loaded = {"Admob:iad_Set2:Loaded_L_Ecpm"},
         .failed = {"iad_Set2:NoInventory_L_Ecpm :: "},
         .displayed = {"Admob:iad_Set2:Displayed_L_Ecpm"},
         .closed = {"Admob:iad_Set2:Closed_L_Ecpm"},
         .showCall = {"Admob:iad_Set2:ShowCall_L_Ecmp"},
         .willDisplay = {"Admob:iad_Set2:WillDisplay"}},
    },
    .loadOperation = "LoadInterstitial_Set2",
    .load = &M::LoadInterstitial_Set2,
    .policyAllows = InsideGamePlay,
    .offlineShow = {"Admob:iad_Set2:ShowCall:Offline"},
    .loaded = W::Loaded,
    .failedToLoad = FailedWithoutTheError,
    .opening = W::Opening,
    .closed = ClosedAskingFirstOnHigh,
};
// clang-format on

}  // namespace

const InterstitialWaterfall::Format& InterstitialWaterfall::Set2() { return kSet2; }

bool AdmobAdsManager::IsInterstitial_Set2AdReady() {
  LoadedInterstitialvalue_Set2 = W::TierNumber(W::ReadyTier(*this, kSet2));
  return LoadedInterstitialvalue_Set2 != 0;
}
void AdmobAdsManager::LoadInterstitial_Set2() { W::Request(*this, kSet2, IsInterstitial_Set2AdReady()); }
void AdmobAdsManager::ShowInterstitial_Set2() { W::Show(*this, kSet2); }
void AdmobAdsManager::BindIntertitialEvents_Set2() { W::Bind(*this, kSet2, kHigh); }
void AdmobAdsManager::BindIntertitial2Events_Set2() { W::Bind(*this, kSet2, kMedium); }
void AdmobAdsManager::BindIntertitial3Events_Set2() { W::Bind(*this, kSet2, kLow); }
