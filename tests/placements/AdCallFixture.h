#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobAdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/StoredKeys.h"

// An ad manager that starts no SDK and only writes down what the placements ask of it, as
// "Operation" or "Operation(position code)". Its rewarded show behaves as the real one does
// towards a placement: it keeps the reward and stores in "LoadReward" whether a video showed,
// which is the next entry of `videoAtShow` (none left: no video).
class RecordingManager : public AdmobAdsManager {
 public:
  std::vector<std::string> calls;
  std::vector<bool> videoAtShow;
  bool rewardedInterstitialReady = false;
  RewardUserDelegate reward;  // the last reward handed to a show

  void Start() override {}

  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  bool IsRewardedInterstitialAdReady() const override { return rewardedInterstitialReady; }
  void LoadSmallBanner() override { calls.push_back("LoadSmallBanner"); }
  void LoadMediumBanner() override { calls.push_back("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { calls.push_back("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void LoadInterstitial_Set2() override { calls.push_back("LoadInterstitial_Set2"); }
  void LoadStaticInterstitial() override { calls.push_back("LoadStaticInterstitial"); }
  void LoadVideo() override { calls.push_back("LoadVideo"); }
  void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { calls.push_back("LoadRewardedInterstitial"); }
  void LoadAppOpenAd() override { calls.push_back("LoadAppOpenAd"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void ShowInterstitial_Set2() override { calls.push_back("ShowInterstitial_Set2"); }
  void ShowStaticInterstitial() override { calls.push_back("ShowStaticInterstitial"); }
  void ShowVideo() override { calls.push_back("ShowVideo"); }
  void ShowSmallBanner(ads::AdPosition p) override { calls.push_back(At("ShowSmallBanner", p)); }
  void ShowSmallAdaptiveBanner(ads::AdPosition p) override {
    calls.push_back(At("ShowSmallAdaptiveBanner", p));
  }
  void ShowSmallSmartBanner(ads::AdPosition p) override {
    calls.push_back(At("ShowSmallSmartBanner", p));
  }
  void ShowMediumBanner(ads::AdPosition p) override { calls.push_back(At("ShowMediumBanner", p)); }
  void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { calls.push_back("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { calls.push_back("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { calls.push_back("HideMediumBannerEvent"); }
  void ShowRewardedVideo(RewardUserDelegate r) override {
    calls.push_back("ShowRewardedVideo");
    reward = std::move(r);
    const bool shown = !videoAtShow.empty() && videoAtShow.front();
    if (!videoAtShow.empty()) videoAtShow.erase(videoAtShow.begin());
    PlayerPrefs::SetInt(StoredKeys::LoadReward, shown ? 1 : 0);
  }
  void ShowRewardedInterstitialAd(RewardUserDelegate r) override {
    calls.push_back("ShowRewardedInterstitialAd");
    reward = std::move(r);
  }
  void ShowAppOpenAd() override { calls.push_back("ShowAppOpenAd"); }

 private:
  static std::string At(const char* name, ads::AdPosition p) {
    return std::string(name) + "(" + std::to_string(static_cast<int>(p)) + ")";
  }
};

// A fresh launch with an empty in-memory store and one scene: the recording manager, and what
// `Place` puts beside it before the boot, each placement on its own object, left inactive (a
// closed panel) until the test opens it.
class AdCallTest : public ::testing::Test {
 protected:
  using Calls = std::vector<std::string>;
  static constexpr double kFrame = 1.0 / 60;

  AdCallTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store_.get());
  }
  ~AdCallTest() override { PlayerPrefs::Use(nullptr); }

  // A closed panel named `name` carrying a placement of type T.
  template <class T>
  T* Place(const std::string& name) {
    GameObject* panel = scene_->CreateRoot(name);
    panel->SetActive(false);
    return panel->AddComponent<T>();
  }
  // Builds the scene: the manager first, then `place` adds the placements.
  void Boot(std::function<void()> place = nullptr) {
    engine.AddScene("MainMenu", [this, place](Scene& s) {
      scene_ = &s;
      manager = s.CreateRoot("AdmobAdsManager")->AddComponent<RecordingManager>();
      if (place) place();
    });
    engine.Boot();
    engine.Step(kFrame);
    manager->Take();
    linesSeen_ = Logging::LineCount();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Whole frames until at least `seconds` of real time have passed.
  void Seconds(double seconds) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) engine.Step(kFrame);
  }
  static void Open(Component* placement, bool open = true) {
    placement->gameObject().SetActive(open);
  }
  std::vector<std::string> NewLines() { return Logging::Lines(linesSeen_, &linesSeen_); }

  Engine engine;
  RecordingManager* manager = nullptr;

 private:
  std::unique_ptr<PrefsStore> store_ = PrefsStore::OpenInMemory();
  Scene* scene_ = nullptr;
  std::size_t linesSeen_ = 0;
};
