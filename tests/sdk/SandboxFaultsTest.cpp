/*
 * Turns on the sandbox network's deliberate faults and checks what a game would then hear: doubled
 * events, rewards after closing, answers to destroyed objects and an initialization that stays
 * open. Each case builds a new network from a small scenario, brings an ad to the point of
 * interest and compares the log that `Frame` returns. Most tables include a case without the
 * fault, to show that the odd behaviour comes from it alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SandboxFixture.h"

namespace {

using ads::AdKind;
using Log = std::vector<std::string>;

// A rate of 1 or `true` makes a fault certain, so the logs can be exact. Normally the reward comes
// before the closing event; `rewardAfterClose` swaps them and `duplicateEvents` repeats each in
// its place, so both together give closed, closed, reward, reward. Kinds that present by callback
// log "dismissed" where the others log "closed".
TEST_F(SandboxTest, FaultsChangeWhatAViewRaisesWhenItCloses) {
  struct Case {
    const char* name;
    AdKind kind;
    const char* faults;
    Log closed;  // after Close(true)
  };
  // clang-format off
  const Case cases[] = {
      {"no fault", AdKind::Rewarded, "{}", {"reward coins 1", "closed"}},
      {"twice", AdKind::Rewarded, R"({"duplicateEvents": 1})", {"reward coins 1", "reward coins 1", "closed", "closed"}},
      {"twice, no reward", AdKind::Interstitial, R"({"duplicateEvents": true})", {"closed", "closed"}},
      {"twice, by callback", AdKind::RewardedInterstitial, R"({"duplicateEvents": 1})",
       {"reward coins 1", "reward coins 1", "dismissed", "dismissed"}},
      {"reward late", AdKind::Rewarded, R"({"rewardAfterClose": 1})", {"closed", "reward coins 1"}},
      {"reward late, by callback", AdKind::RewardedInterstitial, R"({"rewardAfterClose": true})",
       {"dismissed", "reward coins 1"}},
      {"both", AdKind::Rewarded, R"({"duplicateEvents": 1, "rewardAfterClose": 1})",
       {"closed", "closed", "reward coins 1", "reward coins 1"}},
      {"no reward to move", AdKind::AppOpen, R"({"rewardAfterClose": 1})", {"dismissed"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(std::string(R"({"units": {"*": {"faults": )") + c.faults + "}}}");
    LoadedAd(c.kind, "u")();
    // Takes away what showing the ad logged, so the next `Frame` holds only the events of closing.
    Frame();
    ASSERT_EQ(net().Close(true), "") << c.name;
    EXPECT_EQ(Frame(), c.closed) << c.name;
  }
}

TEST_F(SandboxTest, DuplicatedEventsStrikeTheirShareOfViews) {
  Make(R"({"units": {"*": {"faults": {"duplicateEvents": 0.25}}}})");
  int doubled = 0;
  for (int view = 0; view < 60; ++view) {
    LoadedAd(AdKind::Interstitial, "i")();
    Frame();
    net().Close(false);
    const Log closed = Frame();
    ASSERT_TRUE(closed == Log{"closed"} || closed == (Log{"closed", "closed"})) << "view " << view;
    doubled += closed.size() == 2;
  }
  // A rate of 0.25 over 60 views gives about 15 doubled ones. The bounds are wide because the
  // draws are random, though the fixture's fixed seed makes them repeat from run to run.
  EXPECT_GT(doubled, 5);
  EXPECT_LT(doubled, 30);
}

TEST_F(SandboxTest, OnlyWithTheFaultDoesADestroyedObjectStillHearItsAnswer) {
  struct Case {
    const char* name;
    const char* unit;  // the "u" entry
    bool manual;
    bool hears;
  };
  // clang-format off
  const Case cases[] = {
      {"held answer, no fault", R"({"manual": true})", true, false},
      {"held answer, fault", R"({"manual": true, "faults": {"eventsAfterDestroy": true}})", true, true},
      {"timed answer, no fault", R"({"latency": 5})", false, false},
      {"timed answer, fault", R"({"latency": 5, "faults": {"eventsAfterDestroy": 1}})", false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(std::string(R"({"units": {"u": )") + c.unit + "}}");
    auto ad = Watch(net().CreateInterstitial("u"));
    ad->LoadAd({});
    // One second is short of the 5 s latency, so the timed request is still under way when the ad
    // is destroyed. The later `Frame(10)` reaches 11 s, past its answer.
    Frame(1);
    ad->Destroy();
    if (c.manual) {
      // A held request can still be completed after its ad is destroyed. Its number is 1 because
      // `Make` starts a new network for each case.
      ASSERT_EQ(net().Complete(1, true), "") << c.name;
    }
    EXPECT_EQ(Frame(10), c.hears ? Log{"loaded"} : Log{}) << c.name;
    EXPECT_FALSE(ad->IsLoaded()) << c.name << ": destroyed all the same";
    EXPECT_EQ(net().History()[0].outcome, ads::RequestOutcome::Filled)
        << c.name << ": the network answered";
  }
}

TEST_F(SandboxTest, AnInitializationThatNeverCompletesIsReleasedOnlyWhenToldTo) {
  Make(R"({"initialization": {"complete": false}})");
  std::vector<std::string> got;
  int completions = 0;
  // Writes to the test's locals directly instead of through `Post`. They are read only after
  // `Frame`, which waits for the delivery.
  net().Initialize([&](const ads::AdapterStatusMap& statuses) {
    for (const auto& [name, s] : statuses) got.push_back(name + " " + s.description);
    ++completions;
  });
  Frame(100000);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(net().InitializeCalls(), 1);

  net().SetInitialization({{"MobileAds", false, "Timeout"}}, false);
  Frame(10);
  EXPECT_EQ(completions, 0) << "still held";
  // Releases the call made at the start, with no second `Initialize`. The callback gets the
  // statuses set last, so the earlier "Timeout" never reaches it.
  net().SetInitialization({{"MobileAds", true, "Ready"}, {"Other", false, "Missing"}}, true);
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"MobileAds Ready", "Other Missing"}));
}

}  // namespace
