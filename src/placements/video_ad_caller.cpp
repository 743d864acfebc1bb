/*
 * Requests a full-screen ad at each enabling, with vid_ad choosing the kind.
 */
#include "placements/video_ad_caller.h"

#include "ads/AdmobAdsManager.h"
#include "engine/core/FieldTable.h"

void video_ad_caller::OnEnable() {
  if (!vid_ad) {
    if (auto* ads = Ask("ShowInterstitial")) ads->ShowInterstitial();
  } else if (auto* ads = Ask("showRewardedVideoAd")) {
    // The reward callback is empty, so a finished ad changes no state.
    ads->showRewardedVideoAd([] {});
  }
}

const FieldTable& video_ad_caller::Fields() {
  using C = video_ad_caller;
  static const FieldsOf<C> table = FieldsOf<C>().Field("vid_ad", &C::vid_ad);
  return table;
}
