// The formats whose waterfalls are not built yet: they answer "not ready" and ignore loads and
// shows, so every screen that asks for them already works and simply gets no ad.
#include "ads/AdmobAdsManager.h"

bool AdmobAdsManager::IsRewardedInterstitialAdReady() const { return false; }
bool AdmobAdsManager::IsSmallAdaptiveBannerReady() const { return false; }
bool AdmobAdsManager::IsSmallSmartBannerReady() const { return false; }
void AdmobAdsManager::LoadSmallAdaptiveBanner() {}
void AdmobAdsManager::LoadRewardedInterstitial() {}
void AdmobAdsManager::LoadAppOpenAd() {}
void AdmobAdsManager::ShowSmallBanner(ads::AdPosition) {}
void AdmobAdsManager::ShowSmallAdaptiveBanner(ads::AdPosition) {}
void AdmobAdsManager::ShowSmallSmartBanner(ads::AdPosition) {}
void AdmobAdsManager::ShowMediumBanner(ads::AdPosition) {}
void AdmobAdsManager::HideSmallBannerEvent() {}
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() {}
void AdmobAdsManager::HideSmallSmartBannerEvent() {}
void AdmobAdsManager::HideMediumBannerEvent() {}
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate) {}
void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate) {}
void AdmobAdsManager::ShowAppOpenAd() {}
