/*
 * Ties the medium banner to enabling and disabling; either call is skipped when Ask returns null.
 */
#include "placements/MediumBannerHandler.h"

#include "ads/AdmobAdsManager.h"

void MediumBannerHandler::OnEnable() {
  if (auto* ads = Ask("ShowMediumBanner(BottomLeft)")) ads->ShowMediumBanner(ads::AdPosition::BottomLeft);
}

void MediumBannerHandler::OnDisable() {
  if (auto* ads = Ask("HideMediumBannerEvent")) ads->HideMediumBannerEvent();
}
