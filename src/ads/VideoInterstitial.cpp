// The video interstitial: an interstitial served from three video units, with a waterfall of
// its own that only ever moves down. A success keeps the flags where they are, a close neither
// resets them nor asks again, and a Low failure stays on Low, so the next LoadVideo asks the
// same tier again. Only High tests its flag in every step; the rows say which steps of Medium
// and Low do. A closed object is replaced and hears its events at once. Handlers:
// Video_HandleOnAdLoaded ... Video_HandleOnAdClosed, the same ending in 2 and 3.
#include "ads/InterstitialWaterfall.h"
#include "game/Constantss.h"

namespace {

using W = InterstitialWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// No placement switch applies; the remote setting turns every video format off.
bool VideoOn() { return Constantss::adsRemoteConfigStatus != "0"; }

// clang-format off
const W::Format kVideo{
    .status = &MediationHandler::vAdStatus,
    .tiers = {
        {.flag = &M::Video_High_Ecpm, .object = &M::videoAd, .unit = &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM,
         .bind = &M::BindVideoEvents, .hook = &M::videomediumEcpm,
         .load = {"GG >> Admob:vad:LoadRequest_H_ECPM", E::LoadVideoAd_High_ECPM},
         .loaded = {"GG >> Admob:vad:Loaded", E::VideoAdLoaded_H_ECPM},
         .failed = {"GG >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_H_ECPM},
         .displayed = {"GG >> Admob:vad:Displayed_H_ECPM", E::VideoAdDisplayed_H_ECPM},
         .closed = {"GG >> Admob:vad:Closed", E::VideoAdClosed_High_ECPM},
         .showCall = {"GG >> Admob:vad:ShowCall_H_Ecpm", E::ShowVideoAd_H_ECPM},
         .willDisplay = {"GG >> Admob:vad:WillDisplay", E::VideoAdWillDisplay_H_ECPM},
         .afterFailure = kMedium,
         .tests = {.loaded = true, .failed = true, .opening = true, .closed = true}},
        {.flag = &M::Video_Medium_Ecpm, .object = &M::videoAd2, .unit = &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
         .bind = &M::BindVideo2Events, .hook = &M::videoLowEcpm,
         .load = {"GG >> Admob:vad:LoadRequest_M_ECPM", E::LoadVideoAd_Medium_ECPM},
         .loaded = {"GG >> Admob:vad:Loaded", E::VideoAdLoaded_M_ECPM},
         .failed = {"GG >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_M_ECPM},
         .displayed = {"GG >> Admob:vad:Displayed", E::VideoAdDisplayed_M_ECPM},
         .closed = {"GG >> Admob:vad:Closed", E::VideoAdClosed_Medium_ECPM},
         .showCall = {"GG >> Admob:vad:ShowCall_M_Ecpm", E::ShowVideoAd_M_ECPM},
         .willDisplay = {"GG >> Admob:vad:WillDisplay_M_Ecpm", E::VideoAdWillDisplay_M_ECPM},
         .afterFailure = kLow,
         .tests = {.loaded = false, .failed = true, .opening = false, .closed = true}},
        {.flag = &M::Video_Low_Ecpm, .object = &M::videoAd3, .unit = &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM,
         .bind = &M::BindVideo3Events, .hook = nullptr,
         .load = {"GG >> Admob:vad:LoadRequest_L_ECPM", E::LoadVideoAd_Low_ECPM},
         .loaded = {"GG >> Admob:vad:Loaded", E::VideoAdLoaded_L_ECPM},
         .failed = {"GG >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_L_ECPM},
         .displayed = {"GG >> Admob:vad:Displayed", E::VideoAdDisplayed_L_ECPM},
         .closed = {"GG >> Admob:vad:Closed", E::VideoAdClosed_Low_ECPM},
         .showCall = {"GG >> Admob:vad:ShowCall_L_Ecpm", E::ShowVideoAd_L_ECPM},
         .willDisplay = {"GG >> Admob:vad:WillDisplay_L_Ecpm", E::VideoAdWillDisplay_L_ECPM},
         .afterFailure = std::nullopt,  // stays on Low
         .tests = {.loaded = false, .failed = false, .opening = false, .closed = false}},
    },
    .loadOperation = "LoadVideo",
    .load = &M::LoadVideo,
    .policyAllows = VideoOn,
    .offlineShow = std::nullopt,
    .plainShow = true,
    .loadedMovesFlags = false,
    .openingTakesEntryBack = false,
    .openingFlagTestCoversAll = true,
    .closeResetsFlags = false,
    .closeReloads = false,
    .closeBindsNewObject = true,
    .closedLogTestsFlag = false,
};
// clang-format on

}  // namespace

bool AdmobAdsManager::IsVideoAdReady() const { return W::Ready(*this, kVideo); }
void AdmobAdsManager::LoadVideo() { W::Request(*this, kVideo, IsVideoAdReady()); }
void AdmobAdsManager::ShowVideo() { W::Show(*this, kVideo); }
void AdmobAdsManager::BindVideoEvents() { W::Bind(*this, kVideo, kHigh); }
void AdmobAdsManager::BindVideo2Events() { W::Bind(*this, kVideo, kMedium); }
void AdmobAdsManager::BindVideo3Events() { W::Bind(*this, kVideo, kLow); }
