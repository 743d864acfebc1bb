/*
 * Runs the ad network from several threads at once and checks that no callback is lost and that
 * none comes after the network is destroyed. Handlers count a post on the thread that calls them
 * and hand a second step to the main-thread queue, which counts a run when it is drained. Equal
 * counts at the end mean that each action handed over ran once. The order at the end matters: join
 * the threads, destroy the network, drain the queue, then compare.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/content/ContentFile.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RandomStream.h"
#include "sdk/ads/AdScenario.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/SandboxNetwork.h"

// The network from many threads at once, on its real clock. Run under ThreadSanitizer by
// scripts/test: what these check by value is little next to what the sanitizer checks.

namespace {

using namespace std::chrono_literals;

ads::AdScenario ScenarioOf(std::string_view json) {
  const ContentFile file = ContentFile::Parse(json, "scenario.json");
  ads::AdScenario scenario = ads::ReadAdScenario(file.Root());
  // Ok is asked after ReadAdScenario, so problems recorded while the scenario is read count as
  // well. EXPECT is needed because the ASSERT macros return without a value, which a function with
  // a result does not allow.
  EXPECT_TRUE(file.Ok());
  return scenario;
}

// What the ad layer's handlers do: count, hand one action to the main thread, return.
struct Handlers {
  std::atomic<int> posted{0};
  std::atomic<int> ran{0};

  // The returned function keeps a pointer to this object, so Handlers must outlive every ad it is
  // attached to. posted rises before the action is queued, so ran cannot overtake it.
  std::function<void()> Post() {
    return [this] {
      ++posted;
      ads::MainThreadExecutor::ExecuteInUpdate([this] { ++ran; });
    };
  }
  template <class Ad>
  void Attach(Ad& ad) {
    ad.OnAdLoaded += Post();
    // Events with an argument wrap a copy of the plain counter and drop the argument; only the
    // number of calls matters here.
    ad.OnAdFailedToLoad += [p = Post()](const ads::LoadAdError&) { p(); };
    ad.OnAdOpening += Post();
    ad.OnAdClosed += Post();
    ad.OnPaidEvent += [p = Post()](const ads::AdValue&) { p(); };
  }
};

class SandboxThreadsTest : public ::testing::Test {
 protected:
  // The executor is shared by the whole process. It is reset first to drop what an earlier test
  // left, then pointed at this fixture's queue.
  SandboxThreadsTest() {
    ads::MainThreadExecutor::ResetForProcessStart();
    ads::MainThreadExecutor::Use(
        [this](std::function<void()> a) { mainThread.Post(std::move(a)); });
  }
  // The sink set in the constructor captures this fixture, so it has to be removed before the
  // queue is destroyed.
  ~SandboxThreadsTest() override { ads::MainThreadExecutor::ResetForProcessStart(); }

  // Watched and kept alive by the thread that made it.
  template <class Ad>
  std::shared_ptr<Ad> Kept(std::vector<std::shared_ptr<void>>& kept, std::shared_ptr<Ad> ad) {
    // Handlers are attached before the caller can load the ad, so no answer can slip by uncounted.
    // The void pointer in kept holds ads of different types and still destroys each one correctly.
    handlers.Attach(*ad);
    kept.push_back(ad);
    return ad;
  }
  // A load callback as the ad layer writes it: the ad goes to the main thread, which shows it.
  template <class Ad>
  ads::LoadCallback<Ad> ShowOnMainThread() {
    return [this](std::shared_ptr<Ad> ad, const ads::LoadAdError*) {
      ++handlers.posted;
      // The ad is captured by value, which keeps it alive until the main thread gets to it. A
      // failed load brings a null ad: it is counted on both sides before the early return, so the
      // totals still match.
      ads::MainThreadExecutor::ExecuteInUpdate([this, ad] {
        ++handlers.ran;
        if (!ad) return;
        if constexpr (std::is_same_v<Ad, ads::AppOpenAd>) {
          ad->Show();
        } else {
          ad->Show([](const ads::Reward&) {});
        }
      });
    };
  }

  MainThreadQueue mainThread;
  RandomStream random{99};  // the network's own: the game's "ads" stream is main-thread only
  Handlers handlers;
};

TEST_F(SandboxThreadsTest, ManyThreadsCreateLoadShowCompleteRaiseAndReadAtOnce) {
  ads::SandboxNetwork::Options options;
  options.scenario = ScenarioOf(R"({"units": {
      "*": {"fill": 0.7, "latency": [0, 0.002], "videoLength": 0.001, "refresh": 30,
            "faults": {"duplicateEvents": 0.2, "eventsAfterDestroy": 0.3, "rewardAfterClose": 0.2}},
      "held-0": {"manual": true}, "held-1": {"manual": true}}})");
  options.random = &random;
  options.headless = true;
  auto network = std::make_unique<ads::SandboxNetwork>(std::move(options));
  ads::SandboxNetwork& net = *network;
  const char* units[] = {"timed-0", "timed-1", "held-0", "held-1"};
  // Must equal the number of create threads started below. With a larger value the other loops
  // would not end, with a smaller one they would stop while objects are still being made.
  std::atomic<int> creating{3};  // the other threads go on until the creators are done

  // Makes objects of every kind, loads, shows and destroys some, as the ad layer would.
  const auto create = [&](RandomStream& pick) {
    std::vector<std::shared_ptr<void>> kept;
    for (int i = 0; i < 150; ++i) {
      // The upper end of Range is exclusive, so Range(0, 4) gives an index from 0 to 3 for the
      // four units.
      const std::string unit = units[pick.Range(0, 4)];
      const int kind = pick.Range(0, 5);
      if (kind == 0) {
        auto ad = Kept(kept, net.CreateInterstitial(unit));
        ad->LoadAd({});
        if (ad->IsLoaded()) ad->Show();
      } else if (kind == 1) {
        auto ad = Kept(kept, net.CreateRewarded(unit));
        ad->OnUserEarnedReward += [p = handlers.Post()](const ads::Reward&) { p(); };
        ad->LoadAd({});
        // Shown without asking whether it is loaded, so the refusal path also runs under load.
        ad->Show();
        if (pick.Range(0, 2) == 0) ad->Destroy();
      } else if (kind == 2) {
        auto banner =
            Kept(kept, net.CreateBanner(unit, ads::AdSize::Banner(), ads::AdPosition::Bottom));
        banner->LoadAd({});
        banner->Show();
        banner->SetPosition(ads::AdPosition::Top);
        if (pick.Range(0, 3) == 0) banner->Destroy();
      } else if (kind == 3) {
        net.LoadRewardedInterstitial(unit, {}, ShowOnMainThread<ads::RewardedInterstitialAd>());
      } else {
        net.LoadAppOpen(unit, {}, ShowOnMainThread<ads::AppOpenAd>());
      }
      if (i % 16 == 0) std::this_thread::sleep_for(100us);
    }
    --creating;
  };
  // Answers what is held.
  const auto answer = [&](RandomStream& pick) {
    while (creating > 0) {
      // Other threads may answer a request between the listing and this call. Complete reports
      // that as text, which is ignored on purpose.
      for (const ads::RequestRecord& r : net.Pending())
        net.Complete(r.id, pick.Range(0, 2) == 0, "Timeout.");
      net.CompleteOldest(units[pick.Range(0, 4)], true);
      std::this_thread::sleep_for(50us);
    }
  };
  // Raises events by hand and closes what is shown.
  const auto raise = [&](RandomStream& pick) {
    const std::string events[] = {"loaded",       "failedToLoad", "opening", "closed",
                                  "failedToShow", "reward",       "paid",    "presented",
                                  "dismissed",    "impression"};
    while (creating > 0) {
      // Many of these pairs are refused, such as a reward for an interstitial; the replies do not
      // matter, only that the calls may overlap.
      net.Raise(units[pick.Range(0, 4)], events[pick.Range(0, 10)], "by hand", 5);
      net.Close(pick.Range(0, 2) == 0);
      std::this_thread::sleep_for(50us);
    }
  };
  // The console: reads and changes the network.
  const auto console = [&](RandomStream& pick) {
    std::size_t since = 0;
    while (creating > 0) {
      net.Showing();
      // since is both the start and the result, so each pass reads only the records added after
      // the previous one.
      for (const ads::RequestRecord& r : net.History(since, &since)) EXPECT_GT(r.id, 0u);
      net.Pending();
      net.SettingsOf("timed-0");
      net.AppLovinConsentCalls();
      net.SetFill(units[pick.Range(0, 4)], pick.value());
      net.SetManual("held-1", pick.Range(0, 2) == 0);
      net.SetInitialization({{"MobileAds", true, "Ready"}}, pick.Range(0, 2) == 0);
      net.Initialize([p = handlers.Post()](const ads::AdapterStatusMap&) { p(); });
      net.AppLovinSetHasUserConsent(true);
      std::this_thread::sleep_for(50us);
    }
  };

  std::atomic<int> working{0};
  std::vector<std::thread> threads;
  const auto start = [&](const std::function<void(RandomStream&)>& body, std::uint64_t seed) {
    // Counted before the thread exists. Inside the thread, the count could still be 0 when the
    // main loop first looks, and that loop would stop too early.
    ++working;
    // body and seed are copied because start returns while the thread runs. What the bodies
    // capture by reference stays valid, as the threads are joined before this function ends.
    threads.emplace_back([&working, body, seed] {
      RandomStream choices(seed);  // each thread's own
      body(choices);
      --working;
    });
  };
  for (std::uint64_t seed = 1; seed <= 3; ++seed) start(create, seed);
  start(answer, 10);
  start(raise, 11);
  start(console, 12);
  while (working > 0) mainThread.Drain();  // the game's frames
  for (std::thread& t : threads) t.join();

  net.Flush();
  const std::vector<ads::RequestRecord> history = net.History();
  // Ids start at 1 and the index at 0, so record 0 must have id 1. A gap, a duplicate or a swap
  // stops the test here.
  for (std::size_t i = 0; i < history.size(); ++i)
    ASSERT_EQ(history[i].id, i + 1) << "ids in the order made, none lost";
  for (const ads::RequestRecord& r : net.Pending())
    EXPECT_EQ(r.outcome, ads::RequestOutcome::Pending);
  // Three creators make 150 loads each, 450 in all, so the limit of 300 leaves room and still
  // proves that real work was done.
  EXPECT_GT(history.size(), 300u);

  // The network goes first, so no handler can post any more and one Drain empties the queue. net
  // refers to the destroyed object from here on and must not be used.
  network.reset();
  mainThread.Drain();
  const int posted = handlers.posted;
  EXPECT_EQ(handlers.ran.load(), posted) << "everything handed over ran once";
  // Twenty milliseconds is ten times the longest latency of 2 ms, enough for a late answer to show
  // itself.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(handlers.posted.load(), posted) << "nothing after the network is gone";
}

TEST_F(SandboxThreadsTest, TheDestructorWaitsForARunningHandlerAndNothingRunsAfterIt) {
  ads::SandboxNetwork::Options options;
  options.scenario =
      ScenarioOf(R"({"units": {"*": {"latency": [0, 0.05]}, "first": {"latency": 0}}})");
  options.random = &random;
  auto network = std::make_unique<ads::SandboxNetwork>(std::move(options));

  // inside is true only while the handler runs, whereas entered stays true. The wait below uses
  // entered, which is set second, so inside is already set when the wait ends.
  std::atomic<bool> inside{false};
  std::atomic<bool> entered{false};
  auto slow = network->CreateInterstitial("first");
  slow->OnAdLoaded += [&] {
    inside = true;
    entered = true;
    std::this_thread::sleep_for(30ms);
    inside = false;
  };
  std::vector<std::shared_ptr<ads::RewardedAd>> ads;
  for (int i = 0; i < 40; ++i) {
    auto ad = network->CreateRewarded("later");
    handlers.Attach(*ad);
    ad->LoadAd({});
    ads.push_back(ad);
  }
  // Asked last, when 40 requests with latencies of up to 50 ms are already under way, so the
  // network is destroyed with answers possibly outstanding.
  slow->LoadAd({});
  while (!entered) std::this_thread::yield();
  // The handler sleeps for 30 ms, so the destructor is expected to start while it runs. Returning
  // without waiting would leave inside true.
  network.reset();
  EXPECT_FALSE(inside) << "the destructor returned while a handler ran";

  const int posted = handlers.posted;
  // The ads outlive their network. Calls on them must do nothing: no load, no event and no use of
  // the destroyed network.
  for (auto& ad : ads) {
    ad->LoadAd({});
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    ad->Destroy();
  }
  std::this_thread::sleep_for(80ms);  // past every latency the requests had
  EXPECT_EQ(handlers.posted.load(), posted);
}

}  // namespace
