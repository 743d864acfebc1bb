/*
 * Checks the misbehaviour a scenario can switch on: repeated events, rewards after the close,
 * answers to destroyed objects and an initialization that does not complete. The sandbox raises
 * the faults, and the SDK layer above it stops the repeats, so the tests read two records: Frame()
 * returns what the handlers heard, and Logged() the lines the SDK layer wrote. Both give only what
 * is new since their last call, so a test has to empty them before the step it wants to examine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SandboxFixture.h"

namespace {

using ads::AdKind;
using Log = std::vector<std::string>;

// The sandbox still raises every repeat it is told to; the SDK layer lets one close (or
// dismissal) and one reward of each view through and says what it dropped.
TEST_F(SandboxTest, FaultsChangeWhatAViewRaisesWhenItCloses) {
  struct Case {
    const char* name;
    AdKind kind;
    const char* faults;
    Log closed;   // what the handlers hear after Close(true)
    Log dropped;  // the lines the SDK layer logs
  };
  // Interstitials and rewarded videos report a close, rewarded interstitials and app-open ads a
  // dismissal, and the SDK layer words its line to match.
  const std::string reward = "ads sdk: dropped a repeated reward of unit u";
  const std::string close = "ads sdk: dropped a repeated close of unit u";
  const std::string dismissal = "ads sdk: dropped a repeated dismissal of unit u";
  // clang-format off
  const Case cases[] = {
      {"no fault", AdKind::Rewarded, "{}", {"reward coins 1", "closed"}, {}},
      {"twice", AdKind::Rewarded, R"({"duplicateEvents": 1})", {"reward coins 1", "closed"}, {reward, close}},
      {"twice, no reward", AdKind::Interstitial, R"({"duplicateEvents": true})", {"closed"}, {close}},
      {"twice, by callback", AdKind::RewardedInterstitial, R"({"duplicateEvents": 1})",
       {"reward coins 1", "dismissed"}, {reward, dismissal}},
      {"twice, dismissed", AdKind::AppOpen, R"({"duplicateEvents": 1})", {"dismissed"}, {dismissal}},
      {"reward late", AdKind::Rewarded, R"({"rewardAfterClose": 1})", {"closed", "reward coins 1"}, {}},
      {"reward late, by callback", AdKind::RewardedInterstitial, R"({"rewardAfterClose": true})",
       {"dismissed", "reward coins 1"}, {}},
      {"both", AdKind::Rewarded, R"({"duplicateEvents": 1, "rewardAfterClose": 1})",
       {"closed", "reward coins 1"}, {close, reward}},
      {"both, by callback", AdKind::RewardedInterstitial, R"({"duplicateEvents": 1, "rewardAfterClose": 1})",
       {"dismissed", "reward coins 1"}, {dismissal, reward}},
      {"no reward to move", AdKind::AppOpen, R"({"rewardAfterClose": 1})", {"dismissed"}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The faults are set on "*", so they reach unit "u" without an entry of its own.
    Make(std::string(R"({"units": {"*": {"faults": )") + c.faults + "}}}");
    // LoadedAd returns a function that shows the ad it has loaded, and the second pair of
    // parentheses calls it.
    LoadedAd(c.kind, "u")();
    // This frame and the Logged() after it discard the events and lines of the opening, leaving
    // only those of the close for the checks.
    Frame();
    Logged();
    // Close(true) is used for every kind, and kinds without a reward just close. With both faults
    // on, the close and its repeat come before the reward and its repeat, so the dropped lines
    // change places too.
    ASSERT_EQ(net().Close(true), "") << c.name;
    EXPECT_EQ(Frame(), c.closed) << c.name;
    EXPECT_EQ(Logged(), c.dropped) << c.name;
    // A minute more of game time would bring out a late reward or a repeat that the first frame
    // missed.
    EXPECT_EQ(Frame(60), Log{}) << c.name << ": nothing comes later";
  }
}

// "Per view" is per Show: an interstitial or rewarded video loaded and shown again closes and
// rewards once more; a delivered ad shows once, so its unit's next view is a new object.
TEST_F(SandboxTest, EachShowOfAnAdDeliversItsOwnCloseAndRewardOnceUnderRepeats) {
  struct Case {
    AdKind kind;
    Log opened, closed;
    std::vector<std::string> dropped;  // the repeats of one view, in the order they come
  };
  // clang-format off
  const Case cases[] = {
      {AdKind::Interstitial, {"opening", "paid 1000 USD"}, {"closed"}, {"close"}},
      {AdKind::Rewarded, {"opening", "paid 1000 USD"}, {"reward coins 1", "closed"}, {"reward", "close"}},
      {AdKind::RewardedInterstitial, {"presented", "impression", "paid 1000 USD"},
       {"reward coins 1", "dismissed"}, {"reward", "dismissal"}},
      {AdKind::AppOpen, {"presented", "impression", "paid 1000 USD"}, {"dismissed"}, {"dismissal"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string name = ToString(c.kind);
    Make(R"({"units": {"*": {"faults": {"duplicateEvents": 1}}}})");
    // Interstitials and rewarded videos are shown twice on one object, which is the case where the
    // filter has to start afresh. The other kinds get a new object from LoadedAd for each view.
    std::function<void()> show;
    if (c.kind == AdKind::Interstitial) {
      auto ad = Keep(Watch(net().CreateInterstitial("u")));
      // The lambda copies `ad`, because the local variable ends with this branch while `show` is
      // called later.
      show = [this, ad] {
        ad->LoadAd({});
        EXPECT_EQ(Frame(), Log{"loaded"});
        ad->Show();
      };
    } else if (c.kind == AdKind::Rewarded) {
      auto ad = Keep(Watch(net().CreateRewarded("u")));
      show = [this, ad] {
        ad->LoadAd({});
        EXPECT_EQ(Frame(), Log{"loaded"});
        ad->Show();
      };
    } else {
      show = [this, kind = c.kind] { LoadedAd(kind, "u")(); };
    }
    // If the one allowed close belonged to the object and not to the show, the second view would
    // report no close at all.
    for (int view = 1; view <= 2; ++view) {
      show();
      EXPECT_EQ(Frame(), c.opened) << name << " view " << view;
      Logged();
      ASSERT_EQ(net().Close(true), "") << name << " view " << view;
      EXPECT_EQ(Frame(), c.closed) << name << " view " << view;
      // The table holds only the word that differs, and the complete log line is put together
      // here, in the order the repeats came.
      Log dropped;
      for (const std::string& what : c.dropped)
        dropped.push_back("ads sdk: dropped a repeated " + what + " of unit u");
      EXPECT_EQ(Logged(), dropped) << name << " view " << view;
    }
  }
}

// At a rate of 0.25, 60 views should bring about 15 repeats. The accepted 6 to 29 rule out a fault
// that strikes hardly ever or in half the views or more, without tying the test to an exact series
// of random draws.
TEST_F(SandboxTest, DuplicatedEventsStrikeTheirShareOfViews) {
  Make(R"({"units": {"*": {"faults": {"duplicateEvents": 0.25}}}})");
  int doubled = 0;
  for (int view = 0; view < 60; ++view) {
    LoadedAd(AdKind::Interstitial, "i")();
    Frame();
    Logged();
    net().Close(false);
    ASSERT_EQ(Frame(), Log{"closed"}) << "view " << view << ": a repeat never gets through";
    const Log dropped = Logged();
    ASSERT_TRUE(dropped.empty() || dropped == Log{"ads sdk: dropped a repeated close of unit i"})
        << "view " << view;
    // The comparison adds 1 for a view whose repeat was dropped and 0 for any other.
    doubled += dropped.size() == 1;
  }
  EXPECT_GT(doubled, 5);
  EXPECT_LT(doubled, 30);
}

// The ad is destroyed one second after loading, before any answer. In the timed cases the answer
// is due at 5 seconds and the next frame runs to 11, so it falls inside. In the held cases
// Complete gives the answer after the destruction.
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
    Frame(1);
    ad->Destroy();
    if (c.manual) {
      ASSERT_EQ(net().Complete(1, true), "") << c.name;
    }
    EXPECT_EQ(Frame(10), c.hears ? Log{"loaded"} : Log{}) << c.name;
    EXPECT_FALSE(ad->IsLoaded()) << c.name << ": destroyed all the same";
    // The request counts as filled in all four cases: destroying the ad keeps the answer from its
    // handlers but does not withdraw the request.
    EXPECT_EQ(net().History()[0].outcome, ads::RequestOutcome::Filled)
        << c.name << ": the network answered";
  }
}

TEST_F(SandboxTest, AnInitializationThatNeverCompletesIsReleasedOnlyWhenToldTo) {
  Make(R"({"initialization": {"complete": false}})");
  std::vector<std::string> got;
  int completions = 0;
  // The callback refers to the locals above and is kept until initialization completes, so they
  // have to live as long as it can still be called.
  net().Initialize([&](const ads::AdapterStatusMap& statuses) {
    for (const auto& [name, s] : statuses) got.push_back(name + " " + s.description);
    ++completions;
  });
  // More than a day of game time shows that the callback is held, not just slow.
  Frame(100000);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(net().InitializeCalls(), 1);

  // The second argument decides whether initialization completes. With false the new statuses are
  // stored and the callback goes on waiting.
  net().SetInitialization({{"MobileAds", false, "Timeout"}}, false);
  Frame(10);
  EXPECT_EQ(completions, 0) << "still held";
  // Passing true releases the waiting callback, which is heard in the next frame. It gets the
  // statuses given last, so "Timeout" does not appear in the result.
  net().SetInitialization({{"MobileAds", true, "Ready"}, {"Other", false, "Missing"}}, true);
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"MobileAds Ready", "Other Missing"}));
}

}  // namespace
