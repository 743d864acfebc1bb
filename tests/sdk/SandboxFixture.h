#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/ContentFile.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RandomStream.h"
#include "engine/log/Logging.h"
#include "sdk/ads/AdScenario.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/SandboxNetwork.h"

// A sandbox network on a stepped clock, and handlers that do what the ad layer's do: hand one
// entry to the main thread and return. `Frame` moves the clock, runs what was handed over (as
// the engine does early in a frame) and answers the entries of that frame, so a test reads what
// the game would have seen and when.
class SandboxTest : public ::testing::Test {
 protected:
  SandboxTest() {
    ads::MainThreadExecutor::ResetForProcessStart();
    ads::MainThreadExecutor::Use(
        [this](std::function<void()> a) { mainThread_.Post(std::move(a)); });
  }
  ~SandboxTest() override {
    kept_.clear();
    network_.reset();  // joins the delivery thread before anything it reaches goes
    ads::MainThreadExecutor::ResetForProcessStart();
  }

  static ads::AdScenario Scenario(std::string_view json) {
    const ContentFile file = ContentFile::Parse(json, "scenario.json");
    ads::AdScenario scenario = ads::ReadAdScenario(file.Root());
    EXPECT_TRUE(file.Ok()) << (file.Ok() ? "" : file.Issues().front().ToString());
    return scenario;
  }

  // Answers at once unless the scenario says otherwise.
  ads::SandboxNetwork& Make(std::string_view json = "{}", bool headless = false) {
    ads::SandboxNetwork::Options options;
    options.scenario = Scenario(json);
    if (!options.scenario.defaults.latency) options.scenario.defaults.latency = ads::Latency{0, 0};
    options.steppedClock = true;
    options.headless = headless;
    options.random = &random_;
    network_.reset();
    network_ = std::make_unique<ads::SandboxNetwork>(std::move(options));
    return *network_;
  }
  ads::SandboxNetwork& net() { return *network_; }

  // Moves the clock on, runs what was handed to the main thread and answers what it logged.
  std::vector<std::string> Frame(double seconds = 0) {
    network_->AdvanceTime(seconds);
    return Drain();
  }
  std::vector<std::string> Drain() {
    mainThread_.Drain();
    std::vector<std::string> logged;
    logged.swap(log_);
    return logged;
  }

  // The ad layer's handler shape: one action handed over, nothing done on the SDK's thread.
  void Post(std::string entry) {
    if (std::this_thread::get_id() == testThread_) handlerOnCaller_ = true;
    ads::MainThreadExecutor::ExecuteInUpdate(
        [this, entry = std::move(entry)] { log_.push_back(entry); });
  }
  std::function<void()> Says(std::string entry) {
    return [this, entry = std::move(entry)] { Post(entry); };
  }
  // A handler ran on the thread that called the SDK (a real network never does that).
  bool handlerOnCaller() const { return handlerOnCaller_; }

  // The game's log lines written since the last call (or since the fixture was made), such as
  // the SDK layer's word on a repeat it dropped; written by then if the frame that raised them
  // has returned.
  std::vector<std::string> Logged() { return Logging::Lines(logMark_, &logMark_); }

  // Every event of an object logs "<tag>event" ("<tag>failedToLoad: message" for failures).
  template <class Ad>
  std::shared_ptr<Ad> Watch(std::shared_ptr<Ad> ad, const std::string& tag = "") {
    if constexpr (requires(Ad & a) { a.OnAdLoaded; }) {
      ad->OnAdLoaded += Says(tag + "loaded");
      ad->OnAdFailedToLoad +=
          [this, tag](const ads::LoadAdError& e) { Post(tag + "failedToLoad: " + e.message); };
      ad->OnAdOpening += Says(tag + "opening");
      ad->OnAdClosed += Says(tag + "closed");
    }
    if constexpr (requires(Ad & a) { a.OnAdFailedToShow; })
      ad->OnAdFailedToShow +=
          [this, tag](const ads::AdError& e) { Post(tag + "failedToShow: " + e.message); };
    if constexpr (requires(Ad & a) { a.OnUserEarnedReward; }) {
      ad->OnUserEarnedReward += [this, tag](const ads::Reward& r) {
        Post(tag + "reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
      };
    }
    if constexpr (requires(Ad & a) { a.OnAdDidPresentFullScreenContent; }) {
      ad->OnAdDidPresentFullScreenContent += Says(tag + "presented");
      ad->OnAdFailedToPresentFullScreenContent +=
          [this, tag](const ads::AdError& e) { Post(tag + "failedToShow: " + e.message); };
      ad->OnAdDidDismissFullScreenContent += Says(tag + "dismissed");
      ad->OnAdDidRecordImpression += Says(tag + "impression");
    }
    ad->OnPaidEvent += [this, tag](const ads::AdValue& v) {
      Post(tag + "paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
    };
    return ad;
  }

  // A loaded full-screen ad of any kind, watched; answers the call that shows it (a rewarded
  // interstitial's reward callback logs "<tag>reward <type> <amount>").
  std::function<void()> LoadedAd(ads::AdKind kind, const std::string& unit,
                                 const std::string& tag = "") {
    switch (kind) {
      case ads::AdKind::Interstitial: {
        auto ad = Keep(Watch(net().CreateInterstitial(unit), tag));
        ad->LoadAd({});
        EXPECT_EQ(Frame(), std::vector<std::string>{tag + "loaded"});
        return [ad] { ad->Show(); };
      }
      case ads::AdKind::Rewarded: {
        auto ad = Keep(Watch(net().CreateRewarded(unit), tag));
        ad->LoadAd({});
        EXPECT_EQ(Frame(), std::vector<std::string>{tag + "loaded"});
        return [ad] { ad->Show(); };
      }
      case ads::AdKind::RewardedInterstitial: {
        auto ad = Delivered<ads::RewardedInterstitialAd>(unit, tag);
        return [this, ad, tag] {
          ad->Show([this, tag](const ads::Reward& r) {
            Post(tag + "reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
          });
        };
      }
      case ads::AdKind::AppOpen: {
        auto ad = Delivered<ads::AppOpenAd>(unit, tag);
        return [ad] { ad->Show(); };
      }
      case ads::AdKind::Banner:
        break;
    }
    ADD_FAILURE() << "banners are not shown full screen";
    return [] {};
  }

  // A rewarded interstitial or app-open ad delivered by its load, watched.
  template <class Ad>
  std::shared_ptr<Ad> Delivered(const std::string& unit, const std::string& tag = "") {
    std::shared_ptr<Ad> delivered;
    auto done = [&](std::shared_ptr<Ad> ad, const ads::LoadAdError* error) {
      ASSERT_TRUE(ad) << (error ? error->message : "");
      delivered = Watch(std::move(ad), tag);  // the test waits in Frame for this
    };
    if constexpr (std::is_same_v<Ad, ads::AppOpenAd>) {
      net().LoadAppOpen(unit, {}, done);
    } else {
      net().LoadRewardedInterstitial(unit, {}, done);
    }
    Frame();
    return Keep(delivered);
  }

  template <class T>
  std::shared_ptr<T> Keep(std::shared_ptr<T> object) {
    kept_.push_back(object);
    return object;
  }

  RandomStream random_{0x5a17d};

 private:
  MainThreadQueue mainThread_;
  std::vector<std::string> log_;  // main thread only
  const std::thread::id testThread_ = std::this_thread::get_id();
  std::atomic<bool> handlerOnCaller_{false};
  std::size_t logMark_ = Logging::LineCount();
  std::vector<std::shared_ptr<void>> kept_;
  std::unique_ptr<ads::SandboxNetwork> network_;
};
