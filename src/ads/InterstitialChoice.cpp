// The one interstitial show callers use: of the two sets, the one holding the better-priced
// tier shows; on a tie they take turns, set 1 first. With neither holding an ad, both start
// over from High: set 1 asks at once, set 2 eight seconds of game time later.
#include <string>

#include "ads/InterstitialWaterfall.h"
#include "ads/VRK_AdIDs.h"
#include "engine/log/Logging.h"

namespace {

using W = InterstitialWaterfall;
using M = AdmobAdsManager;

constexpr float kSet2Delay = 8;  // seconds of scaled time
constexpr const char* kSet1Showing = "Interstitial Set1 Showing-------------------------";
constexpr const char* kSet2Showing = "Interstitial Set2 Showing-------------------------";

const char* TierName(int loadedTier) { return loadedTier == 1 ? "H" : loadedTier == 2 ? "M" : "L"; }

std::string Num(int value) { return std::to_string(value); }

// A set told to start over from High while it waits on a lower tier would wait for ever: that
// answer is for a tier whose flag has gone, so it changes nothing, and the Loading status would
// turn every later request away. The wait is given up with the tier; the late answer still
// changes nothing.
void StartOverFromHigh(const W::Format& f) {
  if (*f.status == AdLoadingStatus::Loading && !*f.tiers[kHigh].flag) *f.status = AdLoadingStatus::NotLoaded;
  W::FlagsTo(f, kHigh);
}

}  // namespace

void AdmobAdsManager::ShowInterstitial() {
  if (!isAdmobInitialized || !VRK_AdIDs::IfUseInetstitial || !VRK_AdIDs::IfUseInterinsidegameplay) return;
  // Each set's check keeps the tier it saw in its static, and the lines below read the statics
  // as the checks left them: set 2 is checked here only when set 1 holds an ad, and again below
  // only when set 1 holds none.
  const int& v1 = LoadedInterstitialvalue;
  const int& v2 = LoadedInterstitialvalue_Set2;
  const bool set1 = IsInterstitialAdReady();
  const bool both = set1 && IsInterstitial_Set2AdReady();
  if (both) {
    if (v1 < v2) {
      Logging::Log("Set1 " + Num(v1) + " is showing and  Set2 " + Num(v2) + " is loaded");
      Logging::Log(std::string("Set2 ") + TierName(v2) + "_Ecpm Loaded");
      Logging::Log(std::string("Set1 ") + TierName(v1) + "_Ecpm Showing");
      Logging::Log(kSet1Showing);
      ShowInterstitial_Set1();
    } else if (v1 > v2) {
      Logging::Log("Set2 " + Num(v2) + " is showing and  Set1 " + Num(v1) + " is loaded");
      Logging::Log(kSet2Showing);
      ShowInterstitial_Set2();
    } else if (firstInerstitial_Set_priority) {
      Logging::Log("Set1 " + Num(v1) + " and  Set2 " + Num(v2) + " is Have Same Value--- Set1 is older so showing");
      Logging::Log(kSet1Showing);
      ShowInterstitial_Set1();
      firstInerstitial_Set_priority = false;
    } else {
      Logging::Log("Set1 " + Num(v1) + " and  Set2 " + Num(v2) + " is Have Same Value--- Set2 is older so showing");
      Logging::Log(kSet2Showing);
      ShowInterstitial_Set2();
      firstInerstitial_Set_priority = true;
    }
    return;
  }
  if (IsInterstitialAdReady()) {
    Logging::Log("Set1 " + Num(v1) + " is showing and  Set2 " + Num(v2) + " is Not Loaded");
    Logging::Log(kSet1Showing);
    ShowInterstitial_Set1();
  } else if (IsInterstitial_Set2AdReady()) {
    Logging::Log("Set2 " + Num(v2) + " is showing and  Set1 " + Num(v1) + " is Not Loaded");
    Logging::Log(kSet2Showing);
    ShowInterstitial_Set2();
  } else {
    Logging::Log("Interstitial Not loaded-----------Not a Single One--------------");
    StartOverFromHigh(W::Set1());
    StartOverFromHigh(W::Set2());
    LoadInterstitial();
    Invoke("LoadInterstitial_Set2", kSet2Delay);
  }
}
