#include "placements/MediumBannerHandler.h"

#include "ads/AdmobAdsManager.h"

void MediumBannerHandler::OnEnable() {
  if (AdmobAdsManager* ads = AdmobAdsManager::Instance)
    ads->ShowMediumBanner(ads::AdPosition::BottomLeft);
}

void MediumBannerHandler::OnDisable() {
  if (AdmobAdsManager* ads = AdmobAdsManager::Instance) ads->HideMediumBannerEvent();
}
