/*
 * Opens and closes panels that carry banner and full-screen ad placements, and checks what they
 * ask of a recording manager, what they log and what tools can read of them. Panels are placed
 * closed, so opening one is what sets its placement off. Take and NewLines hand over what has
 * gathered since their last call, so a check covers only the steps since then. Gameplay_MB also
 * keeps a count shared by its panels, which moves on at each opening and runs 0, 1, 2, 0.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AdCallFixture.h"
#include "engine/core/StateRegistry.h"
#include "placements/PlacementFields.h"
#include "placements/Gameplay_MB.h"
#include "placements/MediumBannerHandler.h"
#include "placements/video_ad_caller.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(AdCallTest, AVideoCallerAsksForItsFullScreenAdAtEveryOpening) {
  struct Case {
    const char* name;
    bool vid_ad;
    bool rewardedReady;
    Calls asked;
  };
  // vid_ad picks the kind of ad; whether a rewarded one is ready matters only when it is true, as
  // the first two rows show.
  const Case cases[] = {
      {"interstitial", false, false, {"ShowInterstitial"}},
      {"interstitial, a rewarded one ready", false, true, {"ShowInterstitial"}},
      {"rewarded interstitial ready", true, true, {"ShowRewardedInterstitialAd"}},
      {"rewarded interstitial not ready: fetched for next time",
       true,
       false,
       {"LoadRewardedInterstitial"}},
  };
  video_ad_caller* caller = nullptr;
  Boot([&] { caller = Place<video_ad_caller>("VideoPanel"); });
  for (const Case& c : cases) {
    // Both flags are set while the panel is closed, since the caller acts on them as it opens.
    caller->vid_ad = c.vid_ad;
    manager->rewardedInterstitialReady = c.rewardedReady;
    for (int opening = 0; opening < 2; ++opening) {
      Open(caller);
      EXPECT_EQ(manager->Take(), c.asked) << c.name << ", opening " << opening;
      Open(caller, false);
      EXPECT_TRUE(manager->Take().empty()) << c.name << ": closing asks nothing";
    }
  }
}

TEST_F(AdCallTest, ARewardedInterstitialFromAVideoCallerPaysNothing) {
  video_ad_caller* caller = nullptr;
  Boot([&] { caller = Place<video_ad_caller>("VideoPanel"); });
  caller->vid_ad = true;
  manager->rewardedInterstitialReady = true;
  // Both balances start at a known amount, so a payment made by the callback would show as a
  // change from 100.
  PlayerPrefs::SetInt(StoredKeys::LevelScore, 100);
  PlayerPrefs::SetInt(StoredKeys::TotalCash, 100);
  Open(caller);
  ASSERT_TRUE(manager->reward) << "the manager gets a callback, as it requires";
  manager->reward();
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LevelScore), 100);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::TotalCash), 100);
}

TEST_F(AdCallTest, AMediumBannerHandlerHoldsTheBannerUpWhileItsPanelIsOpen) {
  MediumBannerHandler* handler = nullptr;
  Boot([&] { handler = Place<MediumBannerHandler>("BannerPanel"); });
  for (int opening = 0; opening < 2; ++opening) {
    Open(handler);
    EXPECT_EQ(manager->Take(), Calls{"ShowMediumBanner(4)"}) << "bottom left, opening " << opening;
    Frames(3);
    EXPECT_TRUE(manager->Take().empty());
    Open(handler, false);
    EXPECT_EQ(manager->Take(), Calls{"HideMediumBannerEvent"}) << "closing " << opening;
  }
}

// Three mission panels, opened one after another and then the first again: the count is shared,
// so only the first and the fourth opening freshen the banners.
TEST_F(AdCallTest, GameplayBannersFreshenOnTheFirstAndFourthOpeningOfAnyPanel) {
  const Lines freshen = {".....Notification_Enable.....", ".....Notification_0000.....",
                         ".....Notification_Before.....", ".....Notification_Destroy.....",
                         ".....Notification_Call.....",   ".....Notification_After....."};
  struct Case {
    int panel;
    Lines logged;
    int countAfter;
  };
  // The panels differ but the count carries on: 0 to 1 on the first opening, 1 to 2 on the second,
  // 2 back to 0 on the third, so the fourth finds 0 and freshens again.
  const Case cases[] = {
      {0, freshen, 1},
      {1, {".....Notification_Enable.....", ".....Notification_1111....."}, 2},
      {2, {".....Notification_Enable.....", ".....Notification_2222....."}, 0},
      {0, freshen, 1},
      {1, {".....Notification_Enable.....", ".....Notification_1111....."}, 2},
  };
  std::vector<Gameplay_MB*> panels;
  Boot([&] {
    for (int k = 0; k < 3; ++k)
      panels.push_back(Place<Gameplay_MB>("missionPanel" + std::to_string(k)));
  });
  int opening = 0;
  for (const Case& c : cases) {
    ++opening;
    // Read before the opening moves the shared count on, because val keeps the value the panel
    // found: 2 on the third opening, although the count is 0 afterwards.
    const int before = Gameplay_MB::dsty_MRban;
    Open(panels[c.panel]);
    EXPECT_EQ(NewLines(), c.logged) << "opening " << opening;
    EXPECT_EQ(panels[c.panel]->val, before) << "opening " << opening;
    EXPECT_EQ(Gameplay_MB::dsty_MRban, c.countAfter) << "opening " << opening;
    Open(panels[c.panel], false);
    // The delayed banner call comes 6 s after a freshening; waiting 7 s and then emptying both
    // records keeps it out of the next case.
    Seconds(7);  // any freshening has finished
    NewLines();
    manager->Take();
  }
}

// The banner comes back 6 s of game time after a freshening, not while the game is frozen, and
// also when the panel has closed meanwhile.
TEST_F(AdCallTest, TheSmallBannerComesBackAtTheTopSixSecondsAfterAFreshening) {
  Gameplay_MB* panel = nullptr;
  Boot([&] { panel = Place<Gameplay_MB>("missionPanel"); });
  Open(panel);
  NewLines();
  EXPECT_TRUE(manager->Take().empty()) << "no banner is shown or hidden yet";
  Seconds(2);
  // The 10 frozen seconds add no game time: 2 + 0 + 3.95 gives 5.95 s, and the next 0.1 s carries
  // it past 6. Seconds counts real time, so it still returns while the game is frozen.
  Time::timeScale = 0.f;
  Seconds(10);
  Time::timeScale = 1.f;
  Open(panel, false);
  Seconds(3.95);
  EXPECT_TRUE(manager->Take().empty()) << "5.95 s of game time in";
  EXPECT_TRUE(NewLines().empty());
  Seconds(0.1);
  EXPECT_EQ(manager->Take(), (Calls{"HideSmallBannerEvent", "ShowSmallBanner(0)"}));
  EXPECT_EQ(NewLines(), Lines{".....Notification_Done....."});
  Seconds(10);
  EXPECT_TRUE(manager->Take().empty()) << "once";
}

TEST_F(AdCallTest, AFreshLaunchStartsTheGameplayBannerCycleAgain) {
  Gameplay_MB* panel = nullptr;
  Boot([&] { panel = Place<Gameplay_MB>("missionPanel"); });
  Open(panel);
  // Only a change from closed to open counts as an opening, so the panel is closed in between to
  // bring the count to 2.
  Open(panel, false);
  Open(panel);
  ASSERT_EQ(Gameplay_MB::dsty_MRban, 2);
  const std::vector<std::string> holders = ProcessStart::Holders();
  EXPECT_NE(std::find(holders.begin(), holders.end(), "Game:Gameplay_MB"), holders.end());
  // Stands for a relaunch inside one process, where a static would otherwise keep its 2.
  ProcessStart::ResetAll();
  EXPECT_EQ(Gameplay_MB::dsty_MRban, 0);
}

TEST_F(AdCallTest, ToolsReadThePlacementsFieldsByName) {
  Gameplay_MB* panel = nullptr;
  video_ad_caller* caller = nullptr;
  Boot([&] {
    panel = Place<Gameplay_MB>("missionPanel");
    caller = Place<video_ad_caller>("VideoPanel");
  });
  RegisterPlacementFields();
  // The shared count is static and can be read with no panel open, while val belongs to a single
  // panel.
  EXPECT_EQ(StateRegistry::Answer("Gameplay_MB.dsty_MRban").value, StateValue{0LL});
  EXPECT_NE(StateRegistry::Answer("Gameplay_MB.val").refusal, "")
      << "no live copy before its panel opened";
  // Two openings give the two fields different values: the second finds the count at 1, which val
  // keeps, and moves it on to 2.
  Open(panel);
  Open(panel, false);
  Open(panel);
  caller->vid_ad = true;
  Open(caller);
  EXPECT_EQ(StateRegistry::Answer("Gameplay_MB.dsty_MRban").value, StateValue{2LL});
  EXPECT_EQ(StateRegistry::Answer("Gameplay_MB.val").value, StateValue{1LL});
  EXPECT_EQ(StateRegistry::Answer("video_ad_caller.vid_ad").value, StateValue{true});
  EXPECT_NE(StateRegistry::Answer("new_AD_Call.Bann").refusal, "") << "none placed";
}

}  // namespace
