// The formats whose waterfalls are not built yet: they answer "not ready" and ignore loads and
// shows, so every screen that asks for them already works and simply gets no ad.
#include "ads/AdmobAdsManager.h"

bool AdmobAdsManager::IsRewardedInterstitialAdReady() const { return false; }
void AdmobAdsManager::LoadRewardedInterstitial() {}
void AdmobAdsManager::LoadAppOpenAd() {}
void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate) {}
void AdmobAdsManager::ShowAppOpenAd() {}
