/*
 * Shows, closes and raises events on sandbox ads under a stepped clock, and compares the log of
 * what their handlers heard with the expected entries. A test calls Make for a new network, loads
 * through LoadedAd or Watch so that handlers log, acts on the ad, then reads the log from Frame.
 * Frame empties the log as it returns it, so an expectation covers just what came in since the
 * previous Frame, and a bare Frame() discards entries that would otherwise spill into the next
 * check. Showing and Cover are asked directly and change at the show or close itself, before the
 * events are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SandboxFixture.h"

namespace {

using ads::AdKind;
using Log = std::vector<std::string>;

// These values differ from the defaults seen further down ("coins 1", "1000 USD"), so a match
// proves that the scenario's own values arrived.
constexpr const char* kPaidAndReward =
    R"({"units": {"*": {"reward": {"type": "gems", "amount": 5}, "paid": {"micros": 2500, "currency": "EUR"}}}})";

TEST_F(SandboxTest, AShownAdRaisesItsEventsInTheOrderOfARealNetwork) {
  // `opened` is the log of the frame after the show, `closed` that of the frame after
  // Close(withReward). The interstitial and app-open rows that pass true expect no reward entry:
  // asking for one is accepted and has no effect on those kinds.
  struct Case {
    AdKind kind;
    bool withReward;
    Log opened, closed;
  };
  // clang-format off
  const Case cases[] = {
      {AdKind::Interstitial, false, {"opening", "paid 2500 EUR"}, {"closed"}},
      {AdKind::Interstitial, true, {"opening", "paid 2500 EUR"}, {"closed"}},  // it has no reward
      {AdKind::Rewarded, false, {"opening", "paid 2500 EUR"}, {"closed"}},
      {AdKind::Rewarded, true, {"opening", "paid 2500 EUR"}, {"reward gems 5", "closed"}},
      {AdKind::RewardedInterstitial, false, {"presented", "impression", "paid 2500 EUR"}, {"dismissed"}},
      {AdKind::RewardedInterstitial, true, {"presented", "impression", "paid 2500 EUR"}, {"reward gems 5", "dismissed"}},
      {AdKind::AppOpen, true, {"presented", "impression", "paid 2500 EUR"}, {"dismissed"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string row =
        std::string(ToString(c.kind)) + (c.withReward ? " with reward" : " without reward");
    // A new network for each row, so no ad or view of the previous row can be showing when this
    // one starts.
    Make(kPaidAndReward);
    const auto show = LoadedAd(c.kind, "unit");
    // LoadedAd has already read the "loaded" entry, so the next Frame holds the show's events
    // alone.
    show();
    EXPECT_EQ(Frame(), c.opened) << row;
    const ads::OnScreen open = net().Showing();
    ASSERT_TRUE(open.fullscreen) << row;
    EXPECT_EQ(open.fullscreen->unit, "unit") << row;
    EXPECT_EQ(open.fullscreen->kind, c.kind) << row;
    EXPECT_FALSE(open.fullscreen->rewardEarned) << row;
    // The network isn't headless here, so nothing closes the view by itself. An hour is also the
    // default life of a loaded ad, which must not end a view that has begun.
    EXPECT_EQ(Frame(3600), Log{}) << row << ": stays open until closed";

    EXPECT_EQ(net().Close(c.withReward), "") << row;
    EXPECT_FALSE(net().Showing().fullscreen) << row;
    EXPECT_EQ(Frame(), c.closed) << row;
    EXPECT_EQ(net().Close(false), "no full-screen ad is showing") << row;
  }
}

TEST_F(SandboxTest, WithoutPaidEventsAShownAdOnlyOpens) {
  Make(R"({"units": {"*": {"paid": false}}})");
  LoadedAd(AdKind::Rewarded, "r")();
  EXPECT_EQ(Frame(), Log{"opening"});
  net().Close(true);
  EXPECT_EQ(Frame(), (Log{"reward coins 1", "closed"}));
  // The first view has to be closed by now, or this show would be refused because another ad is on
  // screen.
  LoadedAd(AdKind::AppOpen, "a")();
  EXPECT_EQ(Frame(), (Log{"presented", "impression"}));
}

TEST_F(SandboxTest, AnAdThatCannotBeShownFailsToShowAndLeavesTheScreenAsItWas) {
  Make();
  auto never = Watch(net().CreateInterstitial("never"), "never ");
  never->Show();
  EXPECT_EQ(Frame(), Log{"never failedToShow: The ad is not ready to be shown."});

  // Both ads load before either is shown, so the second is refused for the occupied screen and not
  // for being unloaded. The tags tell whose entry it is.
  const auto showFirst = LoadedAd(AdKind::Rewarded, "first", "first ");
  const auto showSecond = LoadedAd(AdKind::AppOpen, "second", "second ");
  showFirst();
  // Discards the first ad's opening and paid entries, leaving the refusal alone in the next check.
  Frame();
  showSecond();
  EXPECT_EQ(Frame(), Log{"second failedToShow: Another full-screen ad is showing."});
  EXPECT_EQ(net().Showing().fullscreen->unit, "first");
  net().Close(false);
  Frame();
  // The view used up the load, so this ad is refused with the same words as one that was never
  // loaded.
  showFirst();
  EXPECT_EQ(Frame(), Log{"first failedToShow: The ad is not ready to be shown."})
      << "one ad, one view";

  auto gone = Watch(net().CreateInterstitial("gone"), "gone ");
  gone->LoadAd({});
  Frame();
  gone->Destroy();
  gone->Show();
  EXPECT_EQ(Frame(), Log{}) << "a destroyed ad says nothing";
  EXPECT_FALSE(gone->IsLoaded());
}

// The end of the life counts as expired: at 3599.9 s the ad can still be shown, at 3600 s it
// can't. The load is answered at time 0, so `waited` is the ad's age.
TEST_F(SandboxTest, ALoadedAdExpires) {
  struct Case {
    const char* name;
    const char* scenario;
    double waited;
    bool loaded;
  };
  // clang-format off
  const Case cases[] = {
      {"an hour by default, just before", "{}", 3599.9, true},
      {"an hour by default, at the hour", "{}", 3600, false},
      {"shortened, just before", R"({"units": {"*": {"expiry": 60}}})", 59.9, true},
      {"shortened, at its end", R"({"units": {"*": {"expiry": 60}}})", 60, false},
      {"switched off", R"({"units": {"*": {"expiry": false}}})", 100000, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(c.scenario);
    auto ad = Watch(net().CreateRewarded("r"));
    ad->LoadAd({});
    ASSERT_EQ(Frame(), Log{"loaded"}) << c.name;
    Frame(c.waited);
    // IsLoaded turns false as the clock passes the expiry, without a Show to find it out. Show
    // then gives expiry as the reason, not the "not ready" text of an ad that was never loaded.
    EXPECT_EQ(ad->IsLoaded(), c.loaded) << c.name;
    ad->Show();
    EXPECT_EQ(Frame(), c.loaded ? (Log{"opening", "paid 1000 USD"})
                                : Log{"failedToShow: The ad has expired."})
        << c.name;
  }
}

// This kind is handed over by a load callback and has no LoadAd call of its own, yet its hour runs
// from delivery in the same way.
TEST_F(SandboxTest, ADeliveredAdExpiresToo) {
  Make();
  const auto show = LoadedAd(AdKind::RewardedInterstitial, "ri");
  Frame(3600);
  show();
  EXPECT_EQ(Frame(), Log{"failedToShow: The ad has expired."});
  EXPECT_FALSE(net().Showing().fullscreen);
}

TEST_F(SandboxTest, HeadlessAShownVideoClosesItselfAfterItsLengthWithItsReward) {
  struct Case {
    const char* name;
    const char* scenario;
    bool headless;
    // Seconds from the show to the automatic close. It takes both a headless network and a video
    // length; with either one missing the view stays.
    double closesAfter;  // 0: stays open
  };
  // clang-format off
  const Case cases[] = {
      {"headless with a length", R"({"units": {"*": {"videoLength": 30}}})", true, 30},
      {"headless without a length", "{}", true, 0},
      {"with a window", R"({"units": {"*": {"videoLength": 30}}})", false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    Make(c.scenario, c.headless);
    LoadedAd(AdKind::Rewarded, "r")();
    Frame();
    if (c.closesAfter > 0) {
      // The Frame() above moved the clock by nothing, so this reaches 29.99 s of a 30 s video and
      // the next step completes it.
      EXPECT_EQ(Frame(c.closesAfter - 0.01), Log{}) << c.name;
      EXPECT_EQ(Frame(0.01), (Log{"reward coins 1", "closed"})) << c.name;
      EXPECT_FALSE(net().Showing().fullscreen) << c.name;
    } else {
      EXPECT_EQ(Frame(7200), Log{}) << c.name;
      EXPECT_TRUE(net().Showing().fullscreen) << c.name;
    }
  }
}

// The first video starts at 0 s and would end at 30 s, but is closed at 10 s. The second starts at
// 10 s and would end at 40 s. Stepping 25 s reaches 35 s, past the first end and before the
// second, so a timer that closed whatever is on screen would show up here.
TEST_F(SandboxTest, ClosingBeforeTheVideoEndsLeavesNothingForItsTimerToClose) {
  Make(R"({"units": {"*": {"videoLength": 30}}})", true);
  const auto first = LoadedAd(AdKind::Interstitial, "i");
  first();
  Frame(10);
  net().Close(false);
  EXPECT_EQ(Frame(), Log{"closed"});
  const auto second = LoadedAd(AdKind::Rewarded, "r");
  second();
  EXPECT_EQ(Frame(25), (Log{"opening", "paid 1000 USD"}))
      << "the first video's end must not close the second";
  EXPECT_EQ(net().Showing().fullscreen->unit, "r");
}

TEST_F(SandboxTest, ShowingListsTheFullScreenAdAndEveryBannerNotDestroyed) {
  Make(R"({"units": {"fails": {"fill": false}}})");
  auto top =
      net().CreateBanner("small", ads::AdSize::AnchoredAdaptiveFullWidth(), ads::AdPosition::Top);
  auto rect =
      net().CreateBanner("medium", ads::AdSize::MediumRectangle(), ads::AdPosition::BottomLeft);
  // Its unit has no fill, so the load fails and the banner stays empty even after Show.
  auto empty = net().CreateBanner("fails", ads::AdSize::Banner(), ads::AdPosition::Bottom);
  auto gone = net().CreateBanner("gone", ads::AdSize::Banner(), ads::AdPosition::Top);
  for (auto& b : {top, rect, empty, gone}) b->LoadAd({});
  Frame();
  top->Show();
  rect->Show();
  rect->Hide();
  rect->SetPosition(ads::AdPosition::TopRight);
  empty->Show();
  gone->Destroy();
  const auto showVideo = LoadedAd(AdKind::Rewarded, "video");
  showVideo();
  Frame();
  // Raising the reward marks the view as having earned it, which is what rewardEarned reports
  // below.
  ASSERT_EQ(net().Raise("video", "reward"), "");

  const ads::OnScreen screen = net().Showing();
  ASSERT_TRUE(screen.fullscreen);
  EXPECT_EQ(screen.fullscreen->unit, "video");
  EXPECT_EQ(screen.fullscreen->kind, AdKind::Rewarded);
  EXPECT_TRUE(screen.fullscreen->rewardEarned);
  std::vector<std::string> banners;
  for (const ads::ShownBanner& b : screen.banners)
    banners.push_back(b.unit + " " + ToString(b.kind) + " at " + std::to_string(b.position) +
                      (b.visible ? " visible" : " hidden") + (b.loaded ? " loaded " : " empty ") +
                      std::to_string(b.width) + "x" + std::to_string(b.height));
  // Banners come in creation order and the destroyed one is left out. A full-width banner reports
  // width -1, the position is the one set last (TopRight is 3), and the empty banner counts as
  // hidden although Show was called on it.
  EXPECT_EQ(banners, (std::vector<std::string>{"small banner at 0 visible loaded -1x50",
                                               "medium banner at 3 hidden loaded 300x250",
                                               "fails banner at 1 hidden empty 320x50"}));
  EXPECT_EQ(screen.banners[0].size, ads::AdSize::Kind::AnchoredAdaptive);
  EXPECT_EQ(Frame(), Log{"reward coins 1"});
  // Close(true) would normally add a reward, but this view has had its one already, so just
  // "closed" follows.
  net().Close(true);
  EXPECT_EQ(Frame(), Log{"closed"}) << "the raised reward was the view's reward";
}

TEST_F(SandboxTest, ARaisedEventReachesTheNewestObjectOfItsUnit) {
  Make();
  auto older = Watch(net().CreateInterstitial("i"), "older ");
  auto newer = Watch(net().CreateInterstitial("i"), "newer ");
  auto video = Watch(net().CreateRewarded("r"));
  // Raise needs no load or show first. Its third argument is the failure's message and its fourth
  // the number: micros for "paid", the amount for "reward". Currency and reward type still come
  // from the scenario's defaults.
  EXPECT_EQ(net().Raise("i", "closed"), "");
  EXPECT_EQ(net().Raise("i", "failedToLoad", "Timeout."), "");
  EXPECT_EQ(net().Raise("r", "paid", "", 4200), "");
  EXPECT_EQ(net().Raise("r", "reward", "", 30), "");
  EXPECT_EQ(Frame(), (Log{"newer closed", "newer failedToLoad: Timeout.", "paid 4200 USD",
                          "reward coins 30"}));
  // Destroying the newest object doesn't make the older one the target: the event still goes to
  // "newer".
  newer->Destroy();
  EXPECT_EQ(net().Raise("i", "opening"), "");
  EXPECT_EQ(Frame(), Log{"newer opening"}) << "asked for by name, it arrives even so";
  // Raise was called on the test's thread, yet no handler ran there.
  EXPECT_FALSE(handlerOnCaller());
}

TEST_F(SandboxTest, ARaiseThatCannotBeDoneSaysWhy) {
  Make();
  auto inter = net().CreateInterstitial("i");
  auto banner = net().CreateBanner("b", ads::AdSize::Banner(), ads::AdPosition::Top);
  // Delivered but never shown. The reward callback of this kind is passed to Show, so until then a
  // raised reward has nobody to call, as the last row expects.
  auto ri = Delivered<ads::RewardedInterstitialAd>("ri");
  auto ao = Delivered<ads::AppOpenAd>("ao");
  struct Case {
    const char* unit;
    const char* event;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"i", "clicked", "unknown event \"clicked\" (known: loaded, failedToLoad, opening, closed, failedToShow, "
                       "reward, paid, presented, dismissed, impression)"},
      {"nobody", "loaded", "no ad object of unit \"nobody\" exists"},
      {"i", "reward", "interstitial ads have no \"reward\" event"},
      {"i", "presented", "interstitial ads have no \"presented\" event"},
      {"b", "failedToShow", "banner ads have no \"failedToShow\" event"},
      {"ao", "loaded", "appOpen ads have no \"loaded\" event"},
      {"ao", "reward", "appOpen ads have no \"reward\" event"},
      {"ri", "reward", "the rewarded interstitial of unit \"ri\" was not shown, so no reward callback waits for it"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(net().Raise(c.unit, c.event), c.expected) << c.unit << " " << c.event;
  EXPECT_EQ(Frame(), Log{}) << "nothing was raised";
}

}  // namespace

namespace {

// The every-frame question the app asks: each view counts once when it starts, a refused show
// counts nothing, and the cover goes with a close or with the object's destruction.
TEST_F(SandboxTest, TheCoverCountsEachViewAndSaysWhileItIsOnScreen) {
  Make();
  // The first value counts the views started so far, the second says whether one is on screen now.
  EXPECT_EQ(net().Cover(), (ads::ScreenCover{0, false}));
  const auto showFirst = LoadedAd(AdKind::Interstitial, "first");
  const auto showSecond = LoadedAd(AdKind::AppOpen, "second");
  showFirst();
  EXPECT_EQ(net().Cover(), (ads::ScreenCover{1, true})) << "at the show, before any event";
  showSecond();
  Frame();
  EXPECT_EQ(net().Cover(), (ads::ScreenCover{1, true})) << "a refused show is no view";
  net().Close(false);
  // Closing clears the flag and keeps the count, so a caller that compares counts can notice a
  // view that came and went between two looks.
  EXPECT_EQ(net().Cover(), (ads::ScreenCover{1, false}));
  Frame();

  auto ad = net().CreateRewarded("third");
  ad->LoadAd({});
  Frame();
  ad->Show();
  EXPECT_EQ(net().Cover(), (ads::ScreenCover{2, true}));
  // Destroyed while showing and without a Close: the cover goes, the count stays at 2.
  ad->Destroy();
  EXPECT_EQ(net().Cover(), (ads::ScreenCover{2, false})) << "a destroyed ad leaves the screen";
}

}  // namespace
