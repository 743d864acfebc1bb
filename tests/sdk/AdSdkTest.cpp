/*
 * Checks three pieces the ad objects share: the text of errors, the hand-over of actions to the
 * main thread, and the pointer to the network in use. The executor and that pointer are
 * process-wide, so each test leaves them cleared; a callback left behind would refer to locals
 * that are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/RandomStream.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/SandboxNetwork.h"

namespace {

// Response info is added only when there is some, and only when the object is read as a
// `LoadAdError`: through an `AdError` reference the plain text comes out. `withInfo` never sets a
// domain, so "sandbox" is the default.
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
  std::thread sdkThread([&] {
    ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(1); });
    ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(2); });
  });
  // Joined before `ran` is read, so the two threads never touch the vector at once.
  sdkThread.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the SDK's thread";

  std::vector<std::function<void()>> queue;
  ads::MainThreadExecutor::Use(
      [&](std::function<void()> action) { queue.push_back(std::move(action)); });
  ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(3); });
  // `Use` passed on 1 and 2 as soon as it was called, and 3 went straight to the queue, hence the
  // order 1, 2, 3.
  for (auto& action : queue) action();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

  ads::MainThreadExecutor::ResetForProcessStart();
  ads::MainThreadExecutor::ExecuteInUpdate([&] { ran.push_back(4); });
  // Removes the three actions already run, so the emptiness check below speaks of action 4 alone.
  queue.clear();
  ads::MainThreadExecutor::ResetForProcessStart();
  ads::MainThreadExecutor::Use(
      [&](std::function<void()> action) { queue.push_back(std::move(action)); });
  EXPECT_TRUE(queue.empty()) << "a reset drops what waited";
  ads::MainThreadExecutor::ResetForProcessStart();
}

// The inner scope ends the network while `random`, which it points to, is still alive. Its
// destructor must clear the global pointer, or `Network()` would dangle.
TEST(AdSdkTest, ANetworkInUseIsUnsetWhenItGoes) {
  RandomStream random(7);
  ads::SandboxNetwork::Options options;
  options.random = &random;
  {
    ads::SandboxNetwork network(options);
    ads::UseNetwork(&network);
    EXPECT_EQ(ads::Network(), &network);
  }
  EXPECT_EQ(ads::Network(), nullptr);
}

}  // namespace
