#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Units = std::vector<std::string>;
using Lines = std::vector<std::string>;
using ads::AdKind;

const Units kUnits = {"ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM",
                      "ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM",
                      "ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM"};
const std::string kVideoHigh = "ADMOB_REWARDED_AD_ID_High_ECPM";

bool M::*const kHeld[3] = {&M::rewardedInterstitialHighECPMLoaded,
                           &M::rewardedInterstitialMediumECPMLoaded,
                           &M::rewardedInterstitialLowECPMLoaded};
std::shared_ptr<ads::RewardedInterstitialAd> M::*const kSlot[3] = {
    &M::rewardedInterstitialAdHighECPM, &M::rewardedInterstitialAdMediumECPM,
    &M::rewardedInterstitialAdLowECPM};

constexpr const char* kPresented = "Rewarded interstitial ad has presented.";
constexpr const char* kPaidArrival = "Rewarded interstitial ad has received a paid event.";
constexpr const char* kDismissed = "Rewarded interstitial ad has dismissed presentation.";
constexpr const char* kFailedArrival = "Rewarded interstitial ad has failed to present.";

class RewardedInterstitialTest : public SandboxManagerTest {
 protected:
  static MediationHandler::RewardUserDelegate Counting(int& runs) {
    return [&runs] { ++runs; };
  }
  // A load from High; the tiers above `tier` fail and `tier` delivers.
  void HeldAt(int tier) {
    manager->LoadRewardedInterstitial();
    for (int t = 0; t < tier; ++t) Answer(kUnits[t], false);
    Answer(kUnits[tier], true);
  }
  static void FlagsTo(int tier) {
    M::RewardInterstitial_High_ECPM = tier == 0;
    M::RewardInterstitial_Medium_Ecpm = tier == 1;
    M::RewardInterstitial_Low_Ecpm = tier == 2;
  }
  static bool FlagsOn(int tier) {
    return M::RewardInterstitial_High_ECPM == (tier == 0) &&
           M::RewardInterstitial_Medium_Ecpm == (tier == 1) &&
           M::RewardInterstitial_Low_Ecpm == (tier == 2);
  }
};

TEST_F(RewardedInterstitialTest,
       NothingLoadsItAtStartUpAndAShowWithNoneReadyOnlyAsksAndDropsTheCallback) {
  EXPECT_TRUE(Pending(AdKind::RewardedInterstitial).empty());
  int runs = 0;
  Forget();
  manager->showRewardedVideoAd(Counting(runs));
  manager->showRewardedVideoAd(Counting(runs));
  EXPECT_EQ(NewRequests(AdKind::RewardedInterstitial), Units{kUnits[0]})
      << "two calls, one request";
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:riad:LoadRequest_H_Ecpm"});
  EXPECT_EQ(NewReports(), std::vector{E::LoadRewardedInterstitialAd_H_ECPM});
  EXPECT_FALSE(M::NotifyReward) << "the callback is dropped, not kept";
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::Loading);

  Answer(kUnits[0], true);
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::Loading)
      << "a delivery leaves the status";
  int shownRuns = 0;
  manager->showRewardedVideoAd(Counting(shownRuns));
  Frame();
  CloseAd();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(shownRuns, 1);
}

// Each failure writes the network's reason twice, the second time after the tier's own line;
// after Low the flags rest on High and nothing is asked until a caller does.
TEST_F(RewardedInterstitialTest, FailuresWalkTheTiersAndRestOnHigh) {
  struct Step {
    const char* line;
    std::vector<E> reported;
    Units asksNext;
    int flagsAfter;
  };
  const Step steps[] = {
      {"GG >> Admob:riad:NoInventory_H_Ecpm :: ",
       {E::RewardedInterstitialNoInventory_H_ECPM, E::LoadRewardedInterstitialAd_M_ECPM},
       {kUnits[1]},
       1},
      {"GG >> Admob:riad:NoInventory_M_Ecpm :: ",
       {E::RewardedInterstitialNoInventory_M_ECPM, E::LoadRewardedInterstitialAd_L_ECPM},
       {kUnits[2]},
       2},
      {"GG >> Admob:riad:NoInventory_L_Ecpm :: ",
       {E::RewardedInterstitialNoInventory_L_ECPM},
       {},
       0},
  };
  manager->LoadRewardedInterstitial();
  for (int tier = 0; tier < 3; ++tier) {
    const Step& s = steps[tier];
    SCOPED_TRACE(kUnits[tier]);
    Forget();
    Answer(kUnits[tier], false, "Out of ads.");
    const Lines lines = NewLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Failed to load the ad. (reason: Out of ads.)");
    EXPECT_EQ(
        lines[1].rfind(std::string(s.line) + "Code: 3, Domain: sandbox, Message: Out of ads.", 0),
        0u)
        << lines[1];
    EXPECT_EQ(NewReports(), s.reported);
    EXPECT_EQ(NewRequests(AdKind::RewardedInterstitial), s.asksNext);
    EXPECT_TRUE(FlagsOn(s.flagsAfter));
  }
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NoInventory);
  Frame(10);
  EXPECT_TRUE(NewRequests(AdKind::RewardedInterstitial).empty());
  manager->LoadRewardedInterstitial();
  EXPECT_EQ(NewRequests(AdKind::RewardedInterstitial), Units{kUnits[0]});
}

TEST_F(RewardedInterstitialTest, AHighFailureWithAnEmptyHookMovesToMediumAndTheNextCallAsksMedium) {
  manager->LoadRewardedInterstitial();
  M::RewardInterstitialMediumECPM.Clear();
  NewRequests(AdKind::RewardedInterstitial);
  Answer(kUnits[0], false);
  EXPECT_TRUE(FlagsOn(1));
  EXPECT_TRUE(NewRequests(AdKind::RewardedInterstitial).empty());
  manager->LoadRewardedInterstitial();
  EXPECT_EQ(NewRequests(AdKind::RewardedInterstitial), Units{kUnits[1]});
}

// An answer is taken whatever the flags say. A High ad delivered while the flags name Medium
// makes the format ready, but a show takes the current tier, finds nothing there and only keeps
// the callback.
TEST_F(RewardedInterstitialTest,
       ADeliveryForAnotherTierIsKeptButTheShowFindsNothingInTheCurrentOne) {
  manager->LoadRewardedInterstitial();
  FlagsTo(1);  // as a later failure of High would leave them
  Forget();
  Answer(kUnits[0], true);
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:riad:Loaded_H_ECPM"});
  EXPECT_TRUE(NewReports().empty()) << "a delivery reports nothing";
  EXPECT_TRUE(manager->rewardedInterstitialAdHighECPM);
  EXPECT_TRUE(manager->rewardedInterstitialHighECPMLoaded);
  EXPECT_TRUE(FlagsOn(1));
  EXPECT_TRUE(manager->IsRewardedInterstitialAdReady());

  int runs = 0;
  manager->showRewardedVideoAd(Counting(runs));
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:riad:ShowCall_M_ECPM"});
  EXPECT_EQ(NewReports(), std::vector{E::ShowRewardedInterstitialAd_M_ECPM});
  EXPECT_TRUE(M::NotifyReward);
  EXPECT_FALSE(manager->ForeGroundedAD);
  Frame();
  EXPECT_EQ(OnScreen(), "");
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(NewRequests(AdKind::RewardedInterstitial).empty());
}

// Every tier's view, with its paid event before its dismissal as the network sends them: the
// paid step pays nothing and leaves the flags, so the dismissal still finds its tier and pays
// exactly once, then asks High again.
TEST_F(RewardedInterstitialTest, EachTierPaysOnceOnItsDismissalEvenAfterItsPaidEvent) {
  struct Case {
    int tier;
    Lines show, opened;
    const char* closed;
    std::vector<E> reported;
  };
  const Case cases[] = {
      {0,
       {"GG >> Admob:riad:ShowCall_H_ECPM", "GG >> Admob:riad:WillDisplay_H_ECPM"},
       {"GG >> Admob:riad:Displayed_H_Ecpm",
        "GG >> give reward to user after watching riAd_H_Ecpm"},
       "GG >> Admob:riad:Closed_H_Ecpm",
       {E::ShowRewardedInterstitialAd_H_ECPM, E::RewardedInterstitialAdWillDisplay_H_ECPM,
        E::RewardedInterstitialAdDisplayed_H_ECPM, E::RewardedInterstitialAdReward_H_ECPM,
        E::RewardedInterstitialAdClosed_H_ECPM, E::LoadRewardedInterstitialAd_H_ECPM}},
      {1,
       {"GG >> Admob:riad:ShowCall_M_ECPM", "GG >> Admob:riad:WillDisplay_M_ECPM"},
       {"GG >> Admob:riad:Displayed_M_Ecpm",
        "GG >> give reward to user after watching riAd_M_Ecpm"},
       "GG >> Admob:riad:Closed_M_Ecpm",
       {E::ShowRewardedInterstitialAd_M_ECPM, E::RewardedInterstitialAdWillDisplay_M_ECPM,
        E::RewardedInterstitialAdDisplayed_M_ECPM, E::RewardedInterstitialAdReward_M_ECPM,
        E::RewardedInterstitialAdClosed_M_ECPM, E::LoadRewardedInterstitialAd_H_ECPM}},
      {2,
       {"GG >> Admob:riad:ShowCall_L_ECPM", "GG >> Admob:riad:WillDisplay_L_ECPM"},
       {"GG >> Admob:riad:Displayed_L_Ecpm",
        "GG >> give reward to user after watching riAd_L_Ecpm"},
       "GG >> Admob:riad:Closed_L_Ecpm",
       {E::ShowRewardedInterstitialAd_L_ECPM, E::RewardedInterstitialAdWillDisplay_L_ECPM,
        E::RewardedInterstitialAdDisplayed_L_ECPM, E::RewardedInterstitialAdReward_L_ECPM,
        E::RewardedInterstitialAdClosed_L_ECPM, E::LoadRewardedInterstitialAd_H_ECPM}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kUnits[c.tier]);
    // Each row starts from rest: the last row's close asked High, and this one fails it.
    if (c.tier == 0) {
      HeldAt(0);
    } else {
      for (int t = 0; t < c.tier; ++t) Answer(kUnits[t], false);
      Answer(kUnits[c.tier], true);
    }
    int runs = 0;
    Forget();
    manager->ShowRewardedInterstitialAd(Counting(runs));
    network->Flush();  // the arrival lines are written on the network's thread, at once
    Lines shown = c.show;
    shown.insert(shown.end(), {kPresented, kPaidArrival});
    EXPECT_EQ(NewLines(), shown);
    EXPECT_TRUE(manager->ForeGroundedAD);
    EXPECT_EQ(OnScreen(), kUnits[c.tier]);
    Frame();
    EXPECT_EQ(NewLines(), c.opened);
    EXPECT_EQ(runs, 0) << "the paid event pays nothing";
    EXPECT_TRUE(FlagsOn(c.tier)) << "and leaves the flags on the tier shown";
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
    ASSERT_EQ(network->Close(true), "");
    Frame();
    EXPECT_EQ(NewLines(), (Lines{kDismissed, c.closed, "GG >> Admob:riad:LoadRequest_H_Ecpm"}));
    EXPECT_EQ(NewReports(), c.reported);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(manager->*kHeld[c.tier]);
    EXPECT_TRUE(FlagsOn(0));
    EXPECT_EQ(NewRequests(AdKind::RewardedInterstitial), Units{kUnits[0]});
    EXPECT_EQ(M::RewardInterstitialMediumECPM.Count(), 1u) << "only the new High request's entry";
    EXPECT_EQ(M::RewardInterstitialLowECPM.Count(), 0u);
    Frame(10);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(RewardedInterstitialTest, TheDismissalPaysWhetherOrNotTheNetworkSaidTheRewardWasEarned) {
  for (const bool earned : {true, false}) {
    SCOPED_TRACE(earned);
    if (earned) {
      HeldAt(0);
    } else {
      Answer(kUnits[0], true);  // the last view's dismissal asked again
    }
    int runs = 0;
    manager->ShowRewardedInterstitialAd(Counting(runs));
    Frame();
    ASSERT_EQ(network->Close(earned), "");
    Frame();
    EXPECT_EQ(runs, 1);
  }
}

// The paid step left the flags alone; only something else moving them (here by hand, as a newer
// request's answer would) makes a Medium dismissal late: it writes its arrival line and nothing
// more, so no callback runs and no request goes out.
TEST_F(RewardedInterstitialTest, AMediumDismissalAfterTheFlagsWentBackToHighDoesNothing) {
  HeldAt(1);
  int runs = 0;
  manager->ShowRewardedInterstitialAd(Counting(runs));
  Frame();
  FlagsTo(0);
  Forget();
  CloseAd();
  EXPECT_EQ(NewLines(), Lines{kDismissed});
  EXPECT_TRUE(NewReports().empty());
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(NewRequests(AdKind::RewardedInterstitial).empty());
  EXPECT_TRUE(manager->rewardedInterstitialMediumECPMLoaded)
      << "the late dismissal cleared nothing";
}

// Showing while the rewarded video is on screen fails to present. Only Medium and Low write an
// arrival line for it; every tier keeps its ad, and the next show presents that same ad.
TEST_F(RewardedInterstitialTest, AFailedPresentationKeepsTheAdForTheNextShow) {
  struct Case {
    int tier;
    Lines arrival;
    const char* work;
  };
  const Case cases[] = {
      {0, {}, "GG >> Admob:riad:FailedToShow:HECPM"},
      {1, {kFailedArrival}, "GG >> Admob:riad:FailedToShow:MECPM"},
      {2, {kFailedArrival}, "GG >> Admob:riad:FailedToShow:LECPM"},
  };
  Answer(kVideoHigh, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(kUnits[c.tier]);
    if (c.tier == 0) {
      HeldAt(0);
    } else {
      for (int t = 0; t < c.tier; ++t) Answer(kUnits[t], false);
      Answer(kUnits[c.tier], true);
    }
    manager->ShowRewardedVideo([] {});
    Frame();
    ASSERT_EQ(OnScreen(), kVideoHigh);
    int runs = 0;
    Forget();
    manager->ShowRewardedInterstitialAd(Counting(runs));
    network->Flush();  // the arrival line is written on the network's thread, at once
    const Lines lines = NewLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), c.arrival)
        << "after the show call and will-display lines";
    Forget();
    Frame();
    EXPECT_EQ(NewLines(), Lines{c.work});
    EXPECT_TRUE(NewReports().empty());
    EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_TRUE(manager->*kHeld[c.tier]);
    EXPECT_TRUE(FlagsOn(c.tier));
    EXPECT_TRUE(NewRequests(AdKind::RewardedInterstitial).empty());
    const auto kept = manager->*kSlot[c.tier];

    CloseAd();  // the video; it asks for the next one
    Answer(kVideoHigh, true);
    manager->ShowRewardedInterstitialAd(Counting(runs));
    EXPECT_EQ(OnScreen(), kUnits[c.tier]);
    EXPECT_EQ(manager->*kSlot[c.tier], kept);
    Frame();
    CloseAd();
    EXPECT_EQ(runs, 1);
  }
}

// One slot serves both rewarded formats: each show replaces the callback the other stored, and
// a payment runs whichever was stored last.
TEST_F(RewardedInterstitialTest, EitherRewardedFormatsShowReplacesTheOthersCallback) {
  int video = 0, interstitial = 0, laterVideo = 0;
  manager->ShowRewardedVideo(Counting(video));  // no video loaded yet: only kept
  HeldAt(0);
  manager->ShowRewardedInterstitialAd(Counting(interstitial));
  Frame();
  CloseAd();
  EXPECT_EQ(video, 0);
  EXPECT_EQ(interstitial, 1);

  HeldAt(0);  // after the dismissal a High request is out already; this call adds none
  manager->ShowRewardedInterstitialAd(Counting(interstitial));
  Frame();
  manager->ShowRewardedVideo(Counting(laterVideo));  // no video loaded: only kept
  CloseAd();
  EXPECT_EQ(interstitial, 1);
  EXPECT_EQ(laterVideo, 1) << "the interstitial's dismissal ran the video's newer callback";

  Answer(kVideoHigh, true);
  manager->ShowRewardedVideo(Counting(video));
  Frame();
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_EQ(video, 1);
  EXPECT_EQ(interstitial, 1);
  EXPECT_EQ(laterVideo, 1);
}

}  // namespace
