#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "ads/MediationHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdSdk.h"

// One request a placement made of the manager: its operation ("ShowMediumBanner(4)" with a
// banner position's code) and the game time it came at.
struct AskedOf {
  std::string what;
  double at;
};

// An ad manager that starts no SDK and shows nothing: it writes down each request it is given,
// with the game time. On AdmobAdsManager it also stands as the manager's static Instance, as the
// real one does; on MediationHandler it is a manager only its base type can find.
template <class Base>
class Recording : public Base {
 public:
  std::vector<AskedOf> asked;

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const AskedOf& a : asked) names.push_back(a.what);
    return names;
  }

  void Awake() override {
    if constexpr (std::is_same_v<Base, AdmobAdsManager>) AdmobAdsManager::Instance = this;
  }
  void Start() override {}

  bool IsRewardedAdReady() const override { return false; }
  bool IsRewardedInterstitialAdReady() const override { return false; }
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
  void ShowRewardedVideo(MediationHandler::RewardUserDelegate) override {
    Note("ShowRewardedVideo");
  }
  void ShowRewardedInterstitialAd(MediationHandler::RewardUserDelegate) override {
    Note("ShowRewardedInterstitialAd");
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

// A fresh launch with a build list the test fills, stepped in fixed frames.
class AdTriggerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AdTriggerTest() { ProcessStart::ResetAll(); }

  void Scene(std::string name, std::function<void(::Scene&)> build = nullptr) {
    engine.AddScene(std::move(name), std::move(build));
  }
  // Boots the first scene and runs its first frame.
  void Boot() {
    engine.Boot();
    engine.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Whole frames until at least `seconds` of real time have passed; `eachFrame` looks after each.
  void Seconds(double seconds, const std::function<void()>& eachFrame = nullptr) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) {
      engine.Step(kFrame);
      if (eachFrame) eachFrame();
    }
  }

  Engine engine;
};
