// The static interstitial: its own three units and waterfall, for the moments before game play.
// It follows set 1's steps, with one difference, its own close step below: a close leaves a
// fresh object and the flags on High but asks for nothing, so the format reloads only when a
// caller asks. Nothing loads it at start-up, and its readiness check keeps nothing. Handlers:
// HandleOnAdLoadedStatic ... HandleOnAdClosedStatic, the same ending in Static2 and Static3.
#include "ads/InterstitialWaterfall.h"
#include "ads/VRK_AdIDs.h"

namespace {

using W = InterstitialWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// Both switches must be on. The table stores this function and not its result, so a switch changed
// at run time counts from the next time it is asked.
bool BeforeGamePlay() { return VRK_AdIDs::IfUseInetstitial && VRK_AdIDs::IfUseInterbeforegameplay; }

// The static close writes its line and asks for nothing: the format waits for a caller.
void ClosedWaitingForACaller(M& m, const W::Format& f, InterstitialTier tier) {
  if (W::SettleClose(m, f, tier)) W::Log(f.tiers[tier].closed);
}

// clang-format off
const W::Format kStatic{
    .status = &MediationHandler::iAdStatusStatic,
    .tiers = {
        {.flag = &M::StaticInterstitial_High, .object = &M::interstitialStatic, .unit = &AdmobId::ADMOB_STATIC_INTERTITIAL_AD_ID_HIGH_ECPM,
         .bind = &M::BindIntertitialEventsStatic, .hook = &M::mediumECPMStatic,
         .load = {"GG >> Admob:iadStatic:LoadRequest_H_Ecpm", E::LoadStaticInterstitialHighAd},
         .loaded = {"GG >> Admob:iadStatic:Loaded_H_Ecpm", E::StaticInterstitialAdLoadedHigh},
         .failed = {"GG >> Admob:iadStatic:NoInventory_H_Ecpm :: ", E::StaticInterstitialAdNoInventoryHigh},
         .displayed = {"GG >> Admob:iadStatic:Displayed_H_Ecpm", E::StaticInterstitialAdDisplayedHigh},
         .closed = {"GG >> Admob:iadStatic:Closed_H_Ecpm", E::StaticInterstitialAdClosed_High_ECPM},
         .showCall = {"GG >> Admob:iadStatic:ShowCall_H_Ecpm", E::ShowStaticInterstitialAdHigh},
         .willDisplay = {"GG >> Admob:iadStatic:WillDisplay", E::StaticInterstitialAdWillDisplayHigh}},
        {.flag = &M::StaticInterstitial_Medium, .object = &M::interstitialStatic2, .unit = &AdmobId::ADMOB_STATIC_INTERTITIAL_AD_ID_MEDIUM_ECPM,
         .bind = &M::BindIntertitial2EventsStatic, .hook = &M::lowEcpmStatic,
         .load = {"GG >> Admob:iadStatic:LoadRequest_M_Ecpm", E::LoadStaticInterstitialMediumAd},
         .loaded = {"GG >> Admob:iadStatic:Loaded_M_Ecpm", E::StaticInterstitialAdLoadedMedium},
         .failed = {"GG >> Admob:iadStatic:NoInventory_M_Ecpm :: ", E::StaticInterstitialAdNoInventoryMedium},
         .displayed = {"GG >> Admob:iadStatic:Displayed_M_Ecpm", E::StaticInterstitialAdDisplayedMedium},
         .closed = {"GG >> Admob:iadStatic:Closed_M_Ecpm", E::StaticInterstitialAdClosed_Medium_ECPM},
         .showCall = {"GG >> Admob:iadStatic:ShowCall_M_Ecmp", E::ShowStaticInterstitialAdMedium},
         .willDisplay = {"GG >> Admob:iadStatic:WillDisplay_M_Ecpm", E::StaticInterstitialAdWillDisplayMedium}},
        {.flag = &M::StaticInterstitial_Low, .object = &M::interstitialStatic3, .unit = &AdmobId::ADMOB_STATIC_INTERTITIAL_AD_ID_LOW_ECPM,
         .bind = &M::BindIntertitial3EventsStatic, .hook = nullptr,
         .load = {"GG >> Admob:iadStatic:LoadRequest_L_Ecpm", E::LoadStaticInterstitialLowAd},
         .loaded = {"GG >> Admob:iadStatic:Loaded_L_Ecpm", E::StaticInterstitialAdLoadedLow},
         .failed = {"GG >> Admob:iadStatic:NoInventory_L_Ecpm :: ", E::StaticInterstitialAdNoInventorylow},
         .displayed = {"GG >> Admob:iadStatic:Displayed_L_Ecpm", E::StaticInterstitialAdDisplayedLow},
         .closed = {"GG >> Admob:iadStatic:Closed_L_Ecpm", E::StaticInterstitialAdClosed_Low_ECPM},
         .showCall = {"GG >> Admob:iadStatic:ShowCall_L_Ecmp", E::ShowStaticInterstitialAdLow},
         .willDisplay = {"GG >> Admob:iadStatic:WillDisplay", E::StaticInterstitialAdWillDisplayLow}},
    },
    .loadOperation = "LoadStaticInterstitial",
    .load = &M::LoadStaticInterstitial,
    .policyAllows = BeforeGamePlay,
    .offlineShow = {"GG >> Admob:iadStatic:ShowCall:Offline", E::StaticInterstialOffline},
    .loaded = W::Loaded,
    .failedToLoad = W::FailedToLoad,
    .opening = W::Opening,
    .closed = ClosedWaitingForACaller,
};
// clang-format on

}  // namespace

bool AdmobAdsManager::IsStaticInterstitialAdReady() const { return W::ReadyTier(*this, kStatic).has_value(); }
void AdmobAdsManager::LoadStaticInterstitial() { W::Request(*this, kStatic, IsStaticInterstitialAdReady()); }
void AdmobAdsManager::ShowStaticInterstitial() { W::Show(*this, kStatic); }
void AdmobAdsManager::BindIntertitialEventsStatic() { W::Bind(*this, kStatic, kHigh); }
void AdmobAdsManager::BindIntertitial2EventsStatic() { W::Bind(*this, kStatic, kMedium); }
void AdmobAdsManager::BindIntertitial3EventsStatic() { W::Bind(*this, kStatic, kLow); }
