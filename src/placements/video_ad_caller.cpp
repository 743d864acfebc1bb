#include "placements/video_ad_caller.h"

#include "ads/AdmobAdsManager.h"
#include "engine/core/FieldTable.h"

void video_ad_caller::OnEnable() {
  AdmobAdsManager* ads = AdmobAdsManager::Instance;
  if (!ads) return;
  if (!vid_ad)
    ads->ShowInterstitial();
  else
    ads->showRewardedVideoAd([] {});
}

const FieldTable& video_ad_caller::Fields() {
  using C = video_ad_caller;
  static const FieldsOf<C> table = FieldsOf<C>().Field("vid_ad", &C::vid_ad);
  return table;
}
