#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "ads/MediationHandler.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/StoredKeys.h"
#include "sdk/ads/AdSdk.h"

// One request a placement made of the manager: its operation ("ShowMediumBanner(4)" with a
// banner position's code) and the game time it came at.
struct AskedOf {
  std::string what;
  double at;
};

// An ad manager that starts no SDK and shows nothing: it writes down each request it is given,
// as "Operation" or "Operation(position code)", with the game time. On AdmobAdsManager it also
// stands as the manager's static Instance, as the real one does; on MediationHandler it is a
// manager only its base type can find. Its rewarded shows keep the reward, and the video one
// stores in "LoadReward" whether a video showed, as the real one does towards a placement: the
// next entry of `videoAtShow` (none left: no video).
template <class Base>
class Recording : public Base {
 public:
  std::vector<AskedOf> asked;
  std::vector<bool> videoAtShow;
  bool rewardedInterstitialReady = false;
  MediationHandler::RewardUserDelegate reward;  // the last reward handed to a show

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const AskedOf& a : asked) names.push_back(a.what);
    return names;
  }
  // What was asked since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> names = Names();
    asked.clear();
    return names;
  }

  void Awake() override {
    if constexpr (std::is_same_v<Base, AdmobAdsManager>) AdmobAdsManager::Instance = this;
  }
  void Start() override {}

  bool IsRewardedAdReady() const override { return false; }
  bool IsRewardedInterstitialAdReady() const override { return rewardedInterstitialReady; }
  bool IsMediumBannerReady() const override { return false; }
  bool IsSmallBannerReady() const override { return false; }
  bool IsSmallAdaptiveBannerReady() const override { return false; }
  bool IsSmallSmartBannerReady() const override { return false; }
  bool IsVideoAdReady() const override { return false; }
  bool IsInterstitialAdReady() override { return false; }
  bool IsInterstitial_Set2AdReady() override { return false; }
  bool IsStaticInterstitialAdReady() const override { return false; }

  void LoadSmallBanner() override { Note("LoadSmallBanner"); }
  void LoadMediumBanner() override { Note("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { Note("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { Note("LoadInterstitial"); }
  void LoadInterstitial_Set2() override { Note("LoadInterstitial_Set2"); }
  void LoadStaticInterstitial() override { Note("LoadStaticInterstitial"); }
  void LoadVideo() override { Note("LoadVideo"); }
  void LoadRewardedVideo() override { Note("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { Note("LoadRewardedInterstitial"); }
  void LoadAppOpenAd() override { Note("LoadAppOpenAd"); }
  void ShowInterstitial() override { Note("ShowInterstitial"); }
  void ShowInterstitial_Set2() override { Note("ShowInterstitial_Set2"); }
  void ShowStaticInterstitial() override { Note("ShowStaticInterstitial"); }
  void ShowVideo() override { Note("ShowVideo"); }
  void ShowSmallBanner(ads::AdPosition p) override { Note("ShowSmallBanner", p); }
  void ShowSmallAdaptiveBanner(ads::AdPosition p) override { Note("ShowSmallAdaptiveBanner", p); }
  void ShowSmallSmartBanner(ads::AdPosition p) override { Note("ShowSmallSmartBanner", p); }
  void ShowMediumBanner(ads::AdPosition p) override { Note("ShowMediumBanner", p); }
  void HideSmallBannerEvent() override { Note("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { Note("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { Note("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { Note("HideMediumBannerEvent"); }
  void ShowRewardedVideo(MediationHandler::RewardUserDelegate r) override {
    Note("ShowRewardedVideo");
    reward = std::move(r);
    const bool shown = !videoAtShow.empty() && videoAtShow.front();
    if (!videoAtShow.empty()) videoAtShow.erase(videoAtShow.begin());
    PlayerPrefs::SetInt(StoredKeys::LoadReward, shown ? 1 : 0);
  }
  void ShowRewardedInterstitialAd(MediationHandler::RewardUserDelegate r) override {
    Note("ShowRewardedInterstitialAd");
    reward = std::move(r);
  }
  void ShowAppOpenAd() override { Note("ShowAppOpenAd"); }
  void showLoading() override { Note("showLoading"); }

 private:
  void Note(std::string what) { asked.push_back({std::move(what), Time::time}); }
  void Note(const char* name, ads::AdPosition p) {
    Note(std::string(name) + "(" + std::to_string(static_cast<int>(p)) + ")");
  }
};

using RecordingManager = Recording<AdmobAdsManager>;
using RecordingHandler = Recording<MediationHandler>;
