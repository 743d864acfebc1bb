/*
 * Stands in for the ad network so a test can see what the ad layer made and asked for without
 * getting an answer. Creating an ad records its format and unit, loading one records the unit
 * alone, and both lists keep call order across formats. Initialisation only stores its callback,
 * which the test later runs through a worker thread.
 */
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/AdSdk.h"

// A network that answers nothing by itself: it records what the ad layer made and asked for,
// and a test decides when (and from which thread) initialisation completes.
class FakeNetwork : public ads::AdNetwork {
 public:
  // Loading writes into the network's list through a reference, so the network must outlive an ad
  // that may still load. No event is raised and `loaded` stays false until a test sets it.
  struct FakeInterstitial : ads::InterstitialAd {
    explicit FakeInterstitial(std::string u, FakeNetwork& n) : unit_(std::move(u)), network(n) {}
    const std::string& unit() const override { return unit_; }
    void LoadAd(const ads::AdRequest&) override { network.requests.push_back(unit_); }
    bool IsLoaded() const override { return loaded; }
    void ShowAd() override {}
    void Destroy() override {}
    std::string unit_;
    FakeNetwork& network;
    bool loaded = false;
  };
  struct FakeRewarded : ads::RewardedAd {
    explicit FakeRewarded(std::string u, FakeNetwork& n) : unit_(std::move(u)), network(n) {}
    const std::string& unit() const override { return unit_; }
    void LoadAd(const ads::AdRequest&) override { network.requests.push_back(unit_); }
    // A rewarded ad here is never ready, whatever was requested.
    bool IsLoaded() const override { return false; }
    void ShowAd() override {}
    void Destroy() override {}
    std::string unit_;
    FakeNetwork& network;
  };
  struct FakeBanner : ads::BannerView {
    explicit FakeBanner(std::string u, FakeNetwork& n) : unit_(std::move(u)), network(n) {}
    const std::string& unit() const override { return unit_; }
    void LoadAd(const ads::AdRequest&) override { network.requests.push_back(unit_); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void SetPosition(ads::AdPosition) override {}
    void Destroy() override {}
    std::string unit_;
    FakeNetwork& network;
    // Starts true, so a banner nobody has hidden counts as visible even without a call to Show.
    bool visible = true;
  };

  // A second call replaces the stored callback while the counter still goes up, so only the latest
  // caller can be completed.
  void Initialize(std::function<void(const ads::AdapterStatusMap&)> onComplete) override {
    ++initializeCalls;
    complete = std::move(onComplete);
  }
  std::shared_ptr<ads::InterstitialAd> CreateInterstitial(const std::string& unit) override {
    created.push_back("interstitial " + unit);
    return std::make_shared<FakeInterstitial>(unit, *this);
  }
  std::shared_ptr<ads::RewardedAd> CreateRewarded(const std::string& unit) override {
    created.push_back("rewarded " + unit);
    return std::make_shared<FakeRewarded>(unit, *this);
  }
  std::shared_ptr<ads::BannerView> CreateBanner(const std::string& unit, ads::AdSize, ads::AdPosition) override {
    created.push_back("banner " + unit);
    auto banner = std::make_shared<FakeBanner>(unit, *this);
    // The list shares ownership, so a test can still read `visible` after the ad layer lets its
    // banner go.
    banners.push_back(banner);
    return banner;
  }
  // The callback is dropped, so this load neither succeeds nor fails.
  void LoadRewardedInterstitial(const std::string& unit, const ads::AdRequest&,
                                ads::LoadCallback<ads::RewardedInterstitialAd>) override {
    requests.push_back(unit);
  }
  void LoadAppOpen(const std::string& unit, const ads::AdRequest&, ads::LoadCallback<ads::AppOpenAd>) override {
    requests.push_back(unit);
  }
  void AppLovinSetHasUserConsent(bool consent) override { consents.push_back(consent); }

  // Completes initialisation from a thread of the network's own, as a real SDK does.
  void CompleteFromWorker(const ads::AdapterStatusMap& adapters) {
    // Initialize must have run first: an empty callback would throw on the worker and end the
    // process. The join means the callback has returned before the test goes on.
    std::thread worker([this, adapters] { complete(adapters); });
    worker.join();
  }

  int initializeCalls = 0;
  std::function<void(const ads::AdapterStatusMap&)> complete;
  std::vector<std::string> created, requests;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<bool> consents;
};

inline ads::AdapterStatusMap Adapters(std::initializer_list<std::pair<const char*, bool>> list) {
  ads::AdapterStatusMap map;
  for (const auto& [name, ready] : list) {
    ads::AdapterStatus s;
    s.initializationState = ready ? ads::AdapterStatus::State::Ready : ads::AdapterStatus::State::NotReady;
    s.description = ready ? "Ready" : "Timeout";
    map.emplace_back(name, s);
  }
  return map;
}
