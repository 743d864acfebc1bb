/*
 * Checks the parts of the ad SDK layer that belong to no single network: the text of errors, the
 * hand-over of actions to the main thread, the filter that passes one close and one reward per
 * show, and the pointer to the network in use. Events enter through the interface's Raise
 * functions, and the filter sits between those and the handlers. The executor and the network
 * pointer are shared by the whole process, so a test that sets one has to leave it cleared.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/log/Logging.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/SandboxNetwork.h"

namespace {

// The response info is appended only when it is set. Which ToString runs depends on the static
// type: the same object read through a reference to its base stops after the message. withInfo
// sets no domain, so its text shows the default, "sandbox".
TEST(AdSdkTest, ErrorsReadAsCodeDomainAndMessage) {
  ads::LoadAdError withInfo;
  withInfo.code = 3;
  withInfo.message = "No fill.";
  withInfo.responseInfo = "request 4 (banner) for unit b: no ad";
  ads::LoadAdError withoutInfo;
  withoutInfo.code = 2;
  withoutInfo.domain = "network";
  withoutInfo.message = "Timeout.";
  struct Case {
    const char* name;
    std::string text, expected;
  };
  // clang-format off
  const Case cases[] = {
      {"show error", ads::AdError{4, "sandbox", "The ad is not ready to be shown."}.ToString(),
       "Code: 4, Domain: sandbox, Message: The ad is not ready to be shown."},
      {"load error with what was tried", withInfo.ToString(),
       "Code: 3, Domain: sandbox, Message: No fill. Response info: request 4 (banner) for unit b: no ad"},
      {"load error without", withoutInfo.ToString(), "Code: 2, Domain: network, Message: Timeout."},
      {"load error read as a plain error", static_cast<const ads::AdError&>(withInfo).ToString(),
       "Code: 3, Domain: sandbox, Message: No fill."},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(AdSdkTest, ActionsQueuedBeforeTheExecutorIsWiredAreHandedOverFirstAndInOrder) {
  ads::MainThreadExecutor::ResetForProcessStart();
  std::vector<int> ran;
  // Joining before `ran` is read rules out a data race, and one thread queueing both actions fixes
  // their order as 1, then 2.
  std::thread sdkThread([&] {
    ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(1); });
    ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(2); });
  });
  sdkThread.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the SDK's thread";

  std::vector<std::function<void()>> queue;
  // Use passes on the two waiting actions at once, so `queue` holds 1 and 2 before 3 is added. The
  // callback refers to the local `queue`, which is why the test ends with a reset: the executor
  // must not keep it beyond this function.
  ads::MainThreadExecutor::Use(
      [&](std::function<void()> action) { queue.push_back(std::move(action)); });
  ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(3); });
  for (auto& action : queue) action();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

  // The reset unhooks `queue`, so action 4 waits inside the executor and the second reset drops
  // it. clear() removes the three actions already run, so that the check for an empty queue sees
  // only what the new Use hands over.
  ads::MainThreadExecutor::ResetForProcessStart();
  ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(4); });
  queue.clear();
  ads::MainThreadExecutor::ResetForProcessStart();
  ads::MainThreadExecutor::Use(
      [&](std::function<void()> action) { queue.push_back(std::move(action)); });
  EXPECT_TRUE(queue.empty()) << "a reset drops what waited";
  ads::MainThreadExecutor::ResetForProcessStart();
}

// A network's rewarded video with nothing of its own beyond raising its events: the one close
// and one reward per show come with the interface.
class BareRewarded : public ads::RewardedAd {
 public:
  const std::string& unit() const override { return unit_; }
  void LoadAd(const ads::AdRequest&) override {}
  bool IsLoaded() const override { return true; }
  void Destroy() override {}
  void CloseFromNetwork() { RaiseClosed(); }
  void RewardFromNetwork() { RaiseEarnedReward({"coins", 1}); }
  std::atomic<int> shows{0};

 private:
  // Callers use Show() of the base, which allows one more close and reward and leads here. Calling
  // this directly would not renew them.
  void ShowAd() override { ++shows; }
  const std::string unit_ = "bare";
};

// In each show 6 threads raise 5 rewards and 5 closes, 30 of each. One passes and 29 are dropped,
// so two shows leave 58 log lines of each sort.
TEST(AdSdkTest, RepeatsRaisedFromManyThreadsAtOnceReachTheHandlersOncePerShow) {
  BareRewarded ad;
  std::atomic<int> closes{0}, rewards{0};
  ad.OnAdClosed += [&] { ++closes; };
  ad.OnUserEarnedReward += [&](const ads::Reward&) { ++rewards; };
  // Only lines logged after this mark are counted, whatever earlier tests wrote.
  const std::size_t mark = Logging::LineCount();
  constexpr int kThreads = 6, kEach = 5;
  for (int show = 1; show <= 2; ++show) {
    ad.Show();
    std::vector<std::thread> network;
    for (int t = 0; t < kThreads; ++t) {
      network.emplace_back([&] {
        for (int i = 0; i < kEach; ++i) {
          ad.RewardFromNetwork();
          ad.CloseFromNetwork();
        }
      });
    }
    // All threads have to end before the next Show(), or a late repeat of the first show could use
    // up the one close of the second.
    for (std::thread& t : network) t.join();
    EXPECT_EQ(ad.shows, show);
    EXPECT_EQ(closes, show) << "one close for each show";
    EXPECT_EQ(rewards, show) << "one reward for each show";
  }
  int closeLines = 0, rewardLines = 0;
  for (const std::string& line : Logging::Lines(mark)) {
    closeLines += line == "ads sdk: dropped a repeated close of unit bare";
    rewardLines += line == "ads sdk: dropped a repeated reward of unit bare";
  }
  EXPECT_EQ(closeLines, 2 * (kThreads * kEach - 1));
  EXPECT_EQ(rewardLines, 2 * (kThreads * kEach - 1));
}

TEST(AdSdkTest, ANetworkInUseIsUnsetWhenItGoes) {
  RandomStream random(7);
  ads::SandboxNetwork::Options options;
  options.random = &random;
  {
    ads::SandboxNetwork network(options);
    ads::UseNetwork(&network);
    EXPECT_EQ(ads::Network(), &network);
  }
  // The network's own destructor has to clear the pointer, since nothing here calls
  // UseNetwork(nullptr). Otherwise Network() would return the address of a destroyed object.
  EXPECT_EQ(ads::Network(), nullptr);
}

}  // namespace
