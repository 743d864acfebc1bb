// The video interstitial: an interstitial served from three video units, with a waterfall of
// its own that only ever moves down. It shares the request, the subscription and the small
// steps, and its handler steps and show are its own, below: a success keeps the flags where
// they are, a close neither resets them nor asks again, and a Low failure stays on Low, so the
// next LoadVideo asks the same tier again. Only High waits for its flag in every step; kWaits
// says which steps of Medium and Low do. A closed object is replaced and hears its events at
// once. Handlers: Video_HandleOnAdLoaded ... Video_HandleOnAdClosed, the same ending in 2, 3.
#include "ads/InterstitialWaterfall.h"
#include "game/Constantss.h"

namespace {

using W = InterstitialWaterfall;
using M = AdmobAdsManager;
using E = AdmobGAEvents;

// No placement switch applies; the remote setting turns every video format off.
bool VideoOn() { return Constantss::adsRemoteConfigStatus != "0"; }

// Which of a tier's steps act only while the tier's flag is still set.
struct WaitsForFlag {
  bool loaded, failed, opening, closed;
};
constexpr WaitsForFlag kWaits[3] = {
    {.loaded = true, .failed = true, .opening = true, .closed = true},
    {.loaded = false, .failed = true, .opening = false, .closed = true},
    {.loaded = false, .failed = false, .opening = false, .closed = false},
};

bool Late(bool waits, const W::Tier& t) { return waits && !*t.flag; }

// A success keeps the flags where they are; the entry still comes back.
void Loaded(M& m, const W::Format& f, InterstitialTier tier) {
  const W::Tier& t = f.tiers[tier];
  if (Late(kWaits[tier].loaded, t)) return;
  *f.status = AdLoadingStatus::Loaded;
  W::Say(t.loaded);
  W::TakeEntryBack(m, f, t);
}

// The flags only move down, never back to High: a Low failure stays on Low.
void FailedToLoad(M&, const W::Format& f, InterstitialTier tier, const std::string& failure) {
  const W::Tier& t = f.tiers[tier];
  if (Late(kWaits[tier].failed, t)) return;
  *f.status = AdLoadingStatus::NoInventory;
  W::Say(t.failed, failure);
  if (tier != kLow) W::FlagsTo(f, W::Next(tier));
  if (t.hook) t.hook->Invoke();
}

// A late opening changes nothing at all, not even the status; no entry comes back.
void Opening(M&, const W::Format& f, InterstitialTier tier) {
  const W::Tier& t = f.tiers[tier];
  if (Late(kWaits[tier].opening, t)) return;
  *f.status = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  W::Say(t.displayed);
}

// In every case the ad is off the screen and the line is written; while the flag holds, the
// spent object is replaced by one that hears its events at once. The flags stay, and nothing is
// asked.
void Closed(M& m, const W::Format& f, InterstitialTier tier) {
  const W::Tier& t = f.tiers[tier];
  W::Report(t.closed);
  Constantss::isAdPlaying = false;
  *f.status = AdLoadingStatus::NotLoaded;
  W::Log(t.closed);
  if (Late(kWaits[tier].closed, t)) return;
  W::Recreate(m, t);
  (m.*t.bind)();
  W::TakeEntryBack(m, f, t);
}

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
         .willDisplay = {"GG >> Admob:vad:WillDisplay", E::VideoAdWillDisplay_H_ECPM}},
        {.flag = &M::Video_Medium_Ecpm, .object = &M::videoAd2, .unit = &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
         .bind = &M::BindVideo2Events, .hook = &M::videoLowEcpm,
         .load = {"GG >> Admob:vad:LoadRequest_M_ECPM", E::LoadVideoAd_Medium_ECPM},
         .loaded = {"GG >> Admob:vad:Loaded", E::VideoAdLoaded_M_ECPM},
         .failed = {"GG >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_M_ECPM},
         .displayed = {"GG >> Admob:vad:Displayed", E::VideoAdDisplayed_M_ECPM},
         .closed = {"GG >> Admob:vad:Closed", E::VideoAdClosed_Medium_ECPM},
         .showCall = {"GG >> Admob:vad:ShowCall_M_Ecpm", E::ShowVideoAd_M_ECPM},
         .willDisplay = {"GG >> Admob:vad:WillDisplay_M_Ecpm", E::VideoAdWillDisplay_M_ECPM}},
        {.flag = &M::Video_Low_Ecpm, .object = &M::videoAd3, .unit = &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM,
         .bind = &M::BindVideo3Events, .hook = nullptr,
         .load = {"GG >> Admob:vad:LoadRequest_L_ECPM", E::LoadVideoAd_Low_ECPM},
         .loaded = {"GG >> Admob:vad:Loaded", E::VideoAdLoaded_L_ECPM},
         .failed = {"GG >> Admob:vad:NoInventory :: ", E::VideoAdNoInventory_L_ECPM},
         .displayed = {"GG >> Admob:vad:Displayed", E::VideoAdDisplayed_L_ECPM},
         .closed = {"GG >> Admob:vad:Closed", E::VideoAdClosed_Low_ECPM},
         .showCall = {"GG >> Admob:vad:ShowCall_L_Ecpm", E::ShowVideoAd_L_ECPM},
         .willDisplay = {"GG >> Admob:vad:WillDisplay_L_Ecpm", E::VideoAdWillDisplay_L_ECPM}},
    },
    .loadOperation = "LoadVideo",
    .load = &M::LoadVideo,
    .policyAllows = VideoOn,
    .offlineShow = {},  // its show is its own and tests no network
    .loaded = Loaded,
    .failedToLoad = FailedToLoad,
    .opening = Opening,
    .closed = Closed,
};
// clang-format on

}  // namespace

bool AdmobAdsManager::IsVideoAdReady() const { return W::ReadyTier(*this, kVideo).has_value(); }
void AdmobAdsManager::LoadVideo() { W::Request(*this, kVideo, IsVideoAdReady()); }

// No initialisation, switch or network test, and ForeGroundedAD and interShowCheck stay as they
// are: the return from a video counts as an ordinary return to the foreground.
void AdmobAdsManager::ShowVideo() {
  const std::optional<InterstitialTier> tier = W::Flagged(kVideo);
  if (!tier) return;
  const W::Tier& t = kVideo.tiers[*tier];
  W::Say(t.showCall);
  ads::InterstitialAd* ad = W::HeldAd(*this, t);
  if (!ad) return;
  W::Say(t.willDisplay);
  ad->Show();
}

void AdmobAdsManager::BindVideoEvents() { W::Bind(*this, kVideo, kHigh); }
void AdmobAdsManager::BindVideo2Events() { W::Bind(*this, kVideo, kMedium); }
void AdmobAdsManager::BindVideo3Events() { W::Bind(*this, kVideo, kLow); }
