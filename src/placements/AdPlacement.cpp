/*
 * Keeps a per-placement record of one frame's ad requests: the first note in a new frame clears
 * the list, later ones in that frame append.
 */
#include "placements/AdPlacement.h"

#include "ads/AdmobAdsManager.h"
#include "engine/core/Time.h"

AdmobAdsManager* AdPlacement::Ask(std::string_view request) {
  AdmobAdsManager* ads = AdmobAdsManager::Instance;
  if (ads) Note(request);
  return ads;
}

void AdPlacement::Note(std::string_view request) {
  if (asked_.frame != Time::frameCount) {
    asked_.requests.clear();
    asked_.frame = Time::frameCount;
    asked_.realtime = Time::unscaledTime;
  }
  asked_.requests.emplace_back(request);
}
