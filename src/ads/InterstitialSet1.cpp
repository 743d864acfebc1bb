// Interstitial set 1: the in-game interstitial's first set of three units, loaded from start-up
// on and reloaded after every close. Its handlers are HandleOnAdLoaded, HandleOnAdFailedToLoad,
// HandleOnAdOpened and HandleOnAdClosed for High, the same ending in 2 and 3 for Medium and Low:
// the shared steps of InterstitialWaterfall on the rows below, every one of them. Its
// readiness check keeps the tier it saw, for the show that chooses between the sets.
#include "ads/InterstitialWaterfall.h"
#include "ads/VRK_AdIDs.h"

namespace {

using W = InterstitialWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// Handed to the table as policyAllows and run anew by each Request and Show, so a switch changed
// at run time counts from the next call. Readiness doesn't ask it: an ad can be ready while Show
// still refuses.
bool InsideGamePlay() { return VRK_AdIDs::IfUseInetstitial && VRK_AdIDs::IfUseInterinsidegameplay; }

// clang-format off
const W::Format kSet1{
    .status = &MediationHandler::iAdStatus,
    .tiers = {
        {.flag = &M::Interstitial_High, .object = &M::interstitial, .unit = &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
         .bind = &M::BindIntertitialEvents, .hook = &M::mediumECPM,
         .load = {"GG >> Admob:iad:LoadRequest_H_Ecpm", E::LoadInterstitialHighAd},
         .loaded = {"GG >> Admob:iad:Loaded_H_Ecpm", E::InterstitialAdLoadedHigh},
         .failed = {"GG >> Admob:iad:NoInventory_H_Ecpm :: ", E::InterstitialAdNoInventoryHigh},
         .displayed = {"GG >> Admob:iad:Displayed_H_Ecpm", E::InterstitialAdDisplayedHigh},
         .closed = {"GG >> Admob:iad:Closed_H_Ecpm", E::InterstitialAdClosed_High_ECPM},
         .showCall = {"GG >> Admob:iad:ShowCall_H_Ecpm"},
         .willDisplay = {"GG >> Admob:iad:WillDisplay"}},
        {.flag = &M::Interstitial_Medium, .object = &M::interstitial2, .unit = &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
         .bind = &M::BindIntertitial2Events, .hook = &M::lowEcpm,
         .load = {"GG >> Admob:iad:LoadRequest_M_Ecpm", E::LoadInterstitialMediumAd},
         .loaded = {"GG >> Admob:iad:Loaded_M_Ecpm", E::InterstitialAdLoadedMedium},
         .failed = {"GG >> Admob:iad:NoInventory_M_Ecpm :: ", E::InterstitialAdNoInventoryMedium},
         .displayed = {"GG >> Admob:iad:Displayed_M_Ecpm", E::InterstitialAdDisplayedMedium},
         .closed = {"GG >> Admob:iad:Closed_M_Ecpm", E::InterstitialAdClosed_Medium_ECPM},
         .showCall = {"GG >> Admob:iad:ShowCall_M_Ecmp"},
         .willDisplay = {"GG >> Admob:iad:WillDisplay_M_Ecpm"}},
        {.flag = &M::Interstitial_Low, .object = &M::interstitial3, .unit = &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM,
         .bind = &M::BindIntertitial3Events, .hook = nullptr,
         .load = {"GG >> Admob:iad:LoadRequest_L_Ecpm", E::LoadInterstitialLowAd},
         .loaded = {"GG >> Admob:iad:Loaded_L_Ecpm", E::InterstitialAdLoadedLow},
         .failed = {"GG >> Admob:iad:NoInventory_L_Ecpm :: ", E::InterstitialAdNoInventorylow},
         .displayed = {"GG >> Admob:iad:Displayed_L_Ecpm", E::InterstitialAdDisplayedLow},
         .closed = {"GG >> Admob:iad:Closed_L_Ecpm", E::InterstitialAdClosed_Low_ECPM},
         .showCall = {"GG >> Admob:iad:ShowCall_L_Ecmp"},
         .willDisplay = {"GG >> Admob:iad:WillDisplay"}},
    },
    .loadOperation = "LoadInterstitial",
    .load = &M::LoadInterstitial,
    .policyAllows = InsideGamePlay,
    // Reported nowhere: the set's shows report nothing.
    .offlineShow = {"GG >> Admob:iad:ShowCall:Offline"},
    .loaded = W::Loaded,
    .failedToLoad = W::FailedToLoad,
    .opening = W::Opening,
    .closed = W::Closed,
};
// clang-format on

}  // namespace

// Handlers attached by Bind keep a pointer to this table, so it has to outlive every ad object; at
// namespace scope it does.
const InterstitialWaterfall::Format& InterstitialWaterfall::Set1() { return kSet1; }

bool AdmobAdsManager::IsInterstitialAdReady() {
  LoadedInterstitialvalue = W::TierNumber(W::ReadyTier(*this, kSet1));
  return LoadedInterstitialvalue != 0;
}
void AdmobAdsManager::LoadInterstitial() { W::Request(*this, kSet1, IsInterstitialAdReady()); }
void AdmobAdsManager::ShowInterstitial_Set1() { W::Show(*this, kSet1); }
void AdmobAdsManager::BindIntertitialEvents() { W::Bind(*this, kSet1, kHigh); }
void AdmobAdsManager::BindIntertitial2Events() { W::Bind(*this, kSet1, kMedium); }
void AdmobAdsManager::BindIntertitial3Events() { W::Bind(*this, kSet1, kLow); }
