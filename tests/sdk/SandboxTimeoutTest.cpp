/*
 * Checks when an unanswered ad request fails, which answers still count, and how a banner's
 * reloads go on after a failure. Request sends one load for unit "u" and logs its outcome; the
 * tests step the clock to just before the expected moment, find the log empty, then step onto it.
 * Pending and History show the same request from the network's side. Make starts a new network, so
 * request numbers begin at 1 again for each table row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SandboxFixture.h"

namespace {

using ads::AdKind;
using ads::RequestOutcome;
using Log = std::vector<std::string>;

// Adds to the fixture a single way to load any kind of ad, so one table can cover them all.
class SandboxTimeoutTest : public SandboxTest {
 protected:
  // Makes one request of `kind` for unit "u"; its answer logs "loaded" or "failed: <the error
  // as the game writes it>".
  void Request(AdKind kind) {
    // Logs the whole error, response info included, where Watch logs just its message; the
    // expected texts depend on that.
    const auto failed = [this](const ads::LoadAdError& e) { Post("failed: " + e.ToString()); };
    // Generic because the two loads by unit hand over different ad types. An answer brings an ad
    // or an error, and one entry is logged for whichever it is.
    const auto byUnit = [this, failed](auto ad, const ads::LoadAdError* error) {
      if (ad) Post("loaded");
      if (error) failed(*error);
    };
    switch (kind) {
      case AdKind::Interstitial: {
        // Keep holds the object for the rest of the test. The local pointer goes at the end of
        // this block, long before a late answer or a time-out arrives.
        auto ad = Keep(net().CreateInterstitial("u"));
        ad->OnAdLoaded += Says("loaded");
        ad->OnAdFailedToLoad += failed;
        ad->LoadAd({});
        break;
      }
      case AdKind::Rewarded: {
        auto ad = Keep(net().CreateRewarded("u"));
        ad->OnAdLoaded += Says("loaded");
        ad->OnAdFailedToLoad += failed;
        ad->LoadAd({});
        break;
      }
      case AdKind::Banner: {
        auto view = Keep(net().CreateBanner("u", ads::AdSize::Banner(), ads::AdPosition::Top));
        view->OnAdLoaded += Says("loaded");
        view->OnAdFailedToLoad += failed;
        view->LoadAd({});
        break;
      }
      case AdKind::RewardedInterstitial:
        net().LoadRewardedInterstitial("u", {}, byUnit);
        break;
      case AdKind::AppOpen:
        net().LoadAppOpen("u", {}, byUnit);
        break;
    }
  }
};

TEST_F(SandboxTimeoutTest,
       ARequestNotAnsweredInTimeFailsAtItsUnitsTimeOutAndItsLateAnswerIsDropped) {
  struct Case {
    const char* name;
    AdKind kind;
    const char* unit;  // the "u" entry
    // Seconds from the request to its failure. It is 30 where the entry sets no time-out or sets
    // it to true.
    double failsAt;
    std::string error;
  };
  // The part of the error that all rows share; each row adds its ad kind and its limit in seconds.
  const std::string timeout =
      "Code: 2, Domain: sandbox, Message: Timeout. Response info: request 1 ";
  // clang-format off
  const Case cases[] = {
      {"the default time-out", AdKind::Interstitial, R"({"latency": 100})", 30,
       timeout + "(interstitial) for unit u: no answer within 30 s"},
      {"a short time-out", AdKind::Rewarded, R"({"latency": 5, "timeout": 1.5})", 1.5,
       timeout + "(rewarded) for unit u: no answer within 1.5 s"},
      {"a latency drawn past it", AdKind::Banner, R"({"latency": [40, 50]})", 30,
       timeout + "(banner) for unit u: no answer within 30 s"},
      {"a load by unit", AdKind::RewardedInterstitial, R"({"latency": 100, "timeout": 10})", 10,
       timeout + "(rewardedInterstitial) for unit u: no answer within 10 s"},
      {"an app-open load", AdKind::AppOpen, R"({"latency": 3600, "timeout": true})", 30,
       timeout + "(appOpen) for unit u: no answer within 30 s"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Wraps the row's settings as unit "u", for example {"units": {"u": {"latency": 100}}}.
    Make(std::string(R"({"units": {"u": )") + c.unit + "}}");
    Request(c.kind);
    // For the 1.5 s row this stops at 1.49 s with the request still pending, and the next 0.01 s
    // brings the failure.
    EXPECT_EQ(Frame(c.failsAt - 0.01), Log{}) << c.name;
    EXPECT_EQ(net().Pending().size(), 1u) << c.name;
    EXPECT_EQ(Frame(0.01), Log{"failed: " + c.error}) << c.name;
    EXPECT_EQ(net().History()[0].outcome, RequestOutcome::Failed) << c.name;
    // Goes past the longest latency in the table: the app-open answer is due at 3600 s and the
    // clock ends at 3630 s.
    EXPECT_EQ(Frame(3600), Log{}) << c.name << ": the answer that comes after is dropped";
    // A request is answered once, and the time-out was that answer, so completing it by hand is
    // refused.
    EXPECT_EQ(net().Complete(1, true), "request 1 was answered already (failed)") << c.name;
  }
}

// When the answer and the time-out fall on the same moment, 30 s in the first row, the answer
// wins. A manual unit isn't timed at all while it is held: its limit is 1 s, yet it can still be
// filled at 3000 s.
TEST_F(SandboxTimeoutTest, WhatIsAnsweredInTimeOrWaitsByDesignNeverTimesOut) {
  struct Case {
    const char* name;
    const char* unit;   // the "u" entry
    double completeAt;  // > 0: Complete answers the request then, with a fill
    double loadedAt;    // when the game hears "loaded"
  };
  // clang-format off
  const Case cases[] = {
      {"an answer just at the time-out", R"({"latency": 30})", 0, 30},
      {"no time-out", R"({"latency": 100, "timeout": 0})", 0, 100},
      {"no time-out, as false", R"({"latency": 100, "timeout": false})", 0, 100},
      {"answered by hand first", R"({"latency": 100})", 10, 10},
      {"a manual unit waits for Complete", R"({"manual": true, "timeout": 1})", 3000, 3000},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(std::string(R"({"units": {"u": )") + c.unit + "}}");
    Request(AdKind::Interstitial);
    if (c.completeAt > 0) {
      EXPECT_EQ(Frame(c.completeAt), Log{}) << c.name;
      ASSERT_EQ(net().Complete(1, true), "") << c.name;
      EXPECT_EQ(Frame(), Log{"loaded"}) << c.name;
    } else {
      EXPECT_EQ(Frame(c.loadedAt - 0.01), Log{}) << c.name;
      EXPECT_EQ(Frame(0.01), Log{"loaded"}) << c.name;
    }
    // For the request answered by hand at 10 s this passes both its time-out at 30 s and its own
    // answer at 100 s, and neither may add an entry.
    EXPECT_EQ(Frame(3600), Log{}) << c.name << ": no failure after it";
    EXPECT_EQ(net().History()[0].outcome, RequestOutcome::Filled) << c.name;
  }
}

// The time-out counts from when the network starts on a request: for a held request, from the
// moment its unit stops being manual.
TEST_F(SandboxTimeoutTest, AHeldRequestReleasedLaterTimesOutFromItsRelease) {
  Make(R"({"units": {"u": {"manual": true, "latency": 100, "timeout": 5}}})");
  Request(AdKind::Interstitial);
  EXPECT_EQ(Frame(50), Log{});
  // Released at 50 s with a limit of 5 s, so the failure is due at 55 s, well before the answer at
  // 150 s. Counted from the request it would have come at 5 s, inside the frame above.
  net().SetManual("u", false);
  EXPECT_EQ(Frame(4.99), Log{});
  const Log failed = Frame(0.01);
  ASSERT_EQ(failed.size(), 1u);
  // rfind from position 0 matches at the start alone, so this compares the beginning and leaves
  // the response info open.
  EXPECT_EQ(failed[0].rfind("failed: Code: 2, Domain: sandbox, Message: Timeout.", 0), 0u)
      << failed[0];
}

// A banner that delivered an ad keeps reloading; a reload that times out fails like any other
// and the cycle goes on from it.
TEST_F(SandboxTimeoutTest, ABannerReloadThatTimesOutFailsAndTheViewReloadsAgain) {
  Make(R"({"units": {"u": {"latency": 0, "timeout": 10, "refresh": 30}}})");
  Request(AdKind::Banner);
  EXPECT_EQ(Frame(), Log{"loaded"});
  // Set after the first load was answered, so it slows the reload: asked at 30 s, it can't be
  // answered within 10 s and fails at 40 s.
  net().SetLatency("u", 100);
  EXPECT_EQ(Frame(39.99), Log{}) << "the reload was asked at 30 s";
  const Log failed = Frame(0.01);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0],
            "failed: Code: 2, Domain: sandbox, Message: Timeout. Response info: request 2 "
            "(banner) for unit u: no answer within 10 s");
  // Has to come before the next reload is asked at 70 s, or that one would time out as well.
  net().SetLatency("u", 0);
  EXPECT_EQ(Frame(30), Log{"loaded"}) << "the next reload, 30 s after the failure";
  const std::vector<ads::RequestRecord> history = net().History();
  // The requests of 0 s, 30 s and 70 s, oldest first.
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[1].outcome, RequestOutcome::Failed);
  EXPECT_EQ(history[2].outcome, RequestOutcome::Filled);
}

}  // namespace
