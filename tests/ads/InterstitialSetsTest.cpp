/*
 * Drives the manager's two interstitial sets through the sandbox network, from the first request
 * to the close. Each set walks from High to Medium to Low as its requests fail, and static flags
 * name the tier it stands on. A readiness check keeps the loaded tier as a number, and the show
 * compares the two sets' numbers to pick one. Set 1 already has a High request pending when a test
 * starts, while set 2 must be asked for first. Most tests call Forget before the step they check,
 * so that only its lines, reports and requests are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/InterstitialWaterfall.h"

namespace {

using M = AdmobAdsManager;
using W = InterstitialWaterfall;
using Units = std::vector<std::string>;

// The index in these lists is the tier: 0 is High, 1 Medium, 2 Low. The manager's kept value is
// one more, which leaves 0 for nothing loaded.
const Units kSet1 = {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", "ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM",
                     "ADMOB_INTERTITIAL_AD_ID_LOW_ECPM"};
const Units kSet2 = {"ADMOB_INTERTITIAL_Set2_AD_ID_HIGH_ECPM", "ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM",
                     "ADMOB_INTERTITIAL_Set2_AD_ID_LOW_ECPM"};
// Matches no index in Hold's loop, so each of the three answers is a failure.
constexpr int kNone = -1;

class ManagerInterstitialTest : public SandboxManagerTest {
 protected:
  // The set's pending request fails down to `tier`, whose request fills (kNone: none fills,
  // down to Low).
  void Hold(const Units& set, int tier) {
    // The set needs a High request pending, because each failure is what makes the next tier's
    // request. With tier 1, High is refused, the Medium request that follows is filled, and the
    // loop returns before Low.
    for (int i = 0; i < 3; ++i) {
      Answer(set[i], i == tier);
      if (i == tier) return;
    }
  }
  void Set2FromHigh() { manager->LoadInterstitial_Set2(); }
};

// ---- The waterfall ---------------------------------------------------------------------------

TEST_F(ManagerInterstitialTest, EachFailureMovesTheSetOneTierDownAndLowStartsOverWithoutAsking) {
  Set2FromHigh();
  struct Step {
    const Units* set;
    int tier;
    const char* line;  // the failure line; set 1 appends the network's text
    bool withText;
    std::vector<AdmobGAEvents> reported;
    std::vector<std::string> asksNext;
    bool* flagAfter;  // the one flag set afterwards
  };
  // The order matters: each row answers the request made by the row before it in the same set, so
  // rows can't be moved or run alone.
  const Step steps[] = {
      {&kSet1, 0, "GG >> Admob:iad:NoInventory_H_Ecpm :: ", true,
       {AdmobGAEvents::InterstitialAdNoInventoryHigh, AdmobGAEvents::LoadInterstitialMediumAd}, {kSet1[1]},
       &M::Interstitial_Medium},
      {&kSet1, 1, "GG >> Admob:iad:NoInventory_M_Ecpm :: ", true,
       {AdmobGAEvents::InterstitialAdNoInventoryMedium, AdmobGAEvents::LoadInterstitialLowAd}, {kSet1[2]},
       &M::Interstitial_Low},
      // Low gives up: back on High, and nothing is asked until someone asks.
      {&kSet1, 2, "GG >> Admob:iad:NoInventory_L_Ecpm :: ", true, {AdmobGAEvents::InterstitialAdNoInventorylow}, {},
       &M::Interstitial_High},
      // Set 2 reports nothing and logs its failures bare, in its own spelling.
      {&kSet2, 0, "Admob:iad_Set2:NoInventory_H_Ecpm :: ", false, {}, {kSet2[1]}, &M::Interstitial_Medium_Set2},
      {&kSet2, 1, "Admob:iad_Set2 :NoInventory_M_Ecpm :: ", false, {}, {kSet2[2]}, &M::Interstitial_Low_Set2},
      {&kSet2, 2, "iad_Set2:NoInventory_L_Ecpm :: ", false, {}, {}, &M::Interstitial_High_Set2},
  };
  for (const Step& s : steps) {
    Forget();
    Answer((*s.set)[s.tier], false, "Out of ads.");
    const std::string row = (*s.set)[s.tier];
    const auto lines = NewLines();
    ASSERT_FALSE(lines.empty()) << row;
    // The network's text is matched only from the start of the line, so whatever follows the
    // message is free to change. Set 2's line must match whole.
    if (s.withText)
      EXPECT_EQ(lines.front().rfind(std::string(s.line) + "Code: 3, Domain: sandbox, Message: Out of ads.", 0), 0u)
          << row << ": " << lines.front();
    else
      EXPECT_EQ(lines.front(), s.line) << row;
    EXPECT_EQ(NewReports(), s.reported) << row;
    EXPECT_EQ(NewRequests(), s.asksNext) << row;
    EXPECT_TRUE(*s.flagAfter) << row;
  }
  // The last failure leaves the status at NoInventory although the flags are back on High. That
  // status does not block the next load.
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NoInventory);
  EXPECT_EQ(MediationHandler::iAdSet2Status, AdLoadingStatus::NoInventory);
  manager->LoadInterstitial();
  EXPECT_EQ(NewRequests(), Units{kSet1[0]}) << "the next request starts again from High";
}

TEST_F(ManagerInterstitialTest, AHighFailureWithTwoMediumEntriesAsksForMediumOnce) {
  // All three tiers fail, so the set rests on High with nothing pending. The load below then adds
  // a second entry to the one left over, which makes the count 2.
  Hold(kSet1, kNone);  // the start-up request's entry stays on the Medium hook
  manager->LoadInterstitial();
  ASSERT_EQ(M::mediumECPM.Count(), 2u);
  Forget();
  Answer(kSet1[0], false);
  // Two entries on the hook must not turn into two Medium requests, in the record or still waiting
  // for an answer.
  EXPECT_EQ(NewRequests(), Units{kSet1[1]});
  EXPECT_EQ(Pending(), Units{kSet1[1]});
}

TEST_F(ManagerInterstitialTest, ALoadedTierHoldsTheFlagsAndTakesItsEntryBack) {
  Forget();
  Hold(kSet1, 1);
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> Admob:iad:LoadRequest_M_Ecpm", "GG >> Admob:iad:Loaded_M_Ecpm"}));
  EXPECT_TRUE(M::Interstitial_Medium && !M::Interstitial_High && !M::Interstitial_Low);
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
  // The Medium request put an entry on the Low hook, and its delivery removed it. The High
  // request's entry on the Medium hook stays because that request failed.
  EXPECT_EQ(M::lowEcpm.Count(), 0u);
  EXPECT_EQ(M::mediumECPM.Count(), 1u) << "a failure never takes its entry back";
  EXPECT_TRUE(manager->IsInterstitialAdReady());
  EXPECT_EQ(M::LoadedInterstitialvalue, 2);
  // Throws away the requests made on the way down, so the check below sees only what the next load
  // does.
  NewRequests();
  manager->LoadInterstitial();
  EXPECT_TRUE(NewRequests().empty()) << "an ad is held";
}

// ---- Readiness -------------------------------------------------------------------------------

TEST_F(ManagerInterstitialTest, TheReadinessQueryWritesNothingAndEachSetsCheckKeepsTheTierItSaw) {
  // The sets hold different tiers, Medium and High, so a check that wrote the other set's value
  // would show up: the expected numbers are 2 and 1.
  Hold(kSet1, 1);
  Set2FromHigh();
  Hold(kSet2, 0);
  struct Case {
    const char* set;
    const W::Format& format;
    // A reference to the manager's static, so resetting it here and reading it back goes straight
    // to the value the check writes.
    int& kept;
    bool (M::*check)();
    void (M::*load)();
    InterstitialTier holds;
  };
  const Case cases[] = {
      {"set 1", W::Set1(), M::LoadedInterstitialvalue, &M::IsInterstitialAdReady, &M::LoadInterstitial, kMedium},
      {"set 2", W::Set2(), M::LoadedInterstitialvalue_Set2, &M::IsInterstitial_Set2AdReady,
       &M::LoadInterstitial_Set2, kHigh},
  };
  // Asking through a const reference also proves at compile time that the query needs no write
  // access to the manager.
  const M& asked = *manager;
  for (const Case& c : cases) {
    c.kept = -1;  // a value no check writes
    EXPECT_EQ(W::ReadyTier(asked, c.format), c.holds) << c.set;
    EXPECT_EQ(c.kept, -1) << c.set << ": the query writes nothing";
    EXPECT_TRUE((manager->*c.check)()) << c.set;
    EXPECT_EQ(c.kept, c.holds + 1) << c.set;
    // The load runs the check first, so a load asked from the console keeps the tier too.
    c.kept = -1;
    (manager->*c.load)();
    // Both sets already hold an ad, so these loads have nothing to request, yet the kept value is
    // still refreshed.
    EXPECT_EQ(c.kept, c.holds + 1) << c.set;
  }
  // Set 1 back on High, whose object failed: nothing ready, and the check keeps 0.
  M::Interstitial_High = true, M::Interstitial_Medium = false;
  // The Medium ad is still loaded, but readiness looks only at the tier the flags name.
  EXPECT_EQ(W::ReadyTier(asked, W::Set1()), std::nullopt);
  EXPECT_FALSE(manager->IsInterstitialAdReady());
  EXPECT_EQ(M::LoadedInterstitialvalue, 0);
}

// ---- Choosing the set ------------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  // These are list indexes, while the expected log lines show the kept values: a set holding tier
  // 1 is logged as 2.
  int set1, set2;  // the tier each holds (kNone: nothing)
  std::string shows;
  std::vector<std::string> lines;
};

class ManagerInterstitialChoiceTest : public ManagerInterstitialTest,
                                      public ::testing::WithParamInterface<ChoiceCase> {};

// The lower kept value wins, except that 0 means empty and loses to any loaded tier. Medium
// against High compares 2 with 1, so set 2 shows.
TEST_P(ManagerInterstitialChoiceTest, TheBetterTierShowsAndAWinOnTierKeepsTheTurn) {
  const ChoiceCase& c = GetParam();
  Hold(kSet1, c.set1);
  Set2FromHigh();
  Hold(kSet2, c.set2);
  Forget();
  manager->ShowInterstitial();
  EXPECT_TRUE(InOrder(NewLines(), c.lines));
  EXPECT_EQ(OnScreen(), c.shows);
  // The turn passes only on a tie, so set 1 is still first in line even after it has won on tier.
  EXPECT_TRUE(M::firstInerstitial_Set_priority);
  EXPECT_TRUE(manager->ForeGroundedAD);
  EXPECT_TRUE(M::interShowCheck);
  EXPECT_FALSE(Constantss::isAdPlaying) << "not before the network says it opened";
  // The opening arrives with the next frame, and only then does the game count an ad as playing.
  Frame();
  EXPECT_TRUE(Constantss::isAdPlaying);
}

// Each row's name becomes part of the test's name, so it must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Sets, ManagerInterstitialChoiceTest,
    ::testing::Values(
        ChoiceCase{"Set1MediumAgainstSet2High", 1, 0, kSet2[0],
                   {"Set2 1 is showing and  Set1 2 is loaded", "Interstitial Set2 Showing-------------------------",
                    "Admob:iad_Set2:ShowCall_H_Ecpm", "Admob:iad_Set2:WillDisplay"}},
        ChoiceCase{"Set1HighAgainstSet2Low", 0, 2, kSet1[0],
                   {"Set1 1 is showing and  Set2 3 is loaded", "Set2 L_Ecpm Loaded", "Set1 H_Ecpm Showing",
                    "Interstitial Set1 Showing-------------------------", "GG >> Admob:iad:ShowCall_H_Ecpm",
                    "GG >> Admob:iad:WillDisplay"}},
        ChoiceCase{"Set1LowAgainstSet2Medium", 2, 1, kSet2[1],
                   {"Set2 2 is showing and  Set1 3 is loaded", "Admob:iad_Set2:ShowCall_M_Ecmp",
                    "Admob_Set2:iad:WillDisplay_M_Ecpm"}},
        // Set 1 is checked first: with it empty, V1 reads 0.
        ChoiceCase{"OnlySet2High", kNone, 0, kSet2[0],
                   {"Set2 1 is showing and  Set1 0 is Not Loaded", "Interstitial Set2 Showing-------------------------"}},
        ChoiceCase{"OnlySet1Medium", 1, kNone, kSet1[1],
                   {"Set1 2 is showing and  Set2 0 is Not Loaded", "Interstitial Set1 Showing-------------------------",
                    "GG >> Admob:iad:ShowCall_M_Ecmp", "GG >> Admob:iad:WillDisplay_M_Ecpm"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Both sets hold High each time, so the tier can't decide and the priority flag does. It starts
// true, which means set 1, and flips on each show: false, true, false.
TEST_F(ManagerInterstitialTest, ThreeTiedShowsTakeTurnsStartingWithSet1) {
  Hold(kSet1, 0);
  Set2FromHigh();
  Hold(kSet2, 0);
  const std::string expected[] = {kSet1[0], kSet2[0], kSet1[0]};
  const char* tieLines[] = {"Set1 1 and  Set2 1 is Have Same Value--- Set1 is older so showing",
                            "Set1 1 and  Set2 1 is Have Same Value--- Set2 is older so showing",
                            "Set1 1 and  Set2 1 is Have Same Value--- Set1 is older so showing"};
  for (int i = 0; i < 3; ++i) {
    Forget();
    manager->ShowInterstitial();
    EXPECT_TRUE(InOrder(NewLines(), {tieLines[i]})) << i;
    EXPECT_EQ(OnScreen(), expected[i]) << i;
    EXPECT_EQ(M::firstInerstitial_Set_priority, i % 2 == 0 ? false : true) << i;
    Frame();
    CloseAd();
    // The closed set asked again at once; its ad comes.
    ASSERT_EQ(NewRequests(), Units{expected[i]}) << i;
    // Refilling the set that was just shown restores the tie. Without it the other set would win
    // the next round on tier, and the turn would not move.
    Answer(expected[i], true);
  }
}

TEST_F(ManagerInterstitialTest, NeitherSetHoldingAnAdStartsBothOverSet2EightSecondsLater) {
  Hold(kSet1, kNone);
  // Moves set 2 off High by hand, so that the reset to High can be seen before its delayed request
  // goes out.
  M::Interstitial_High_Set2 = false;
  M::Interstitial_Low_Set2 = true;
  Forget();
  manager->ShowInterstitial();
  EXPECT_EQ(NewLines().front(), "Interstitial Not loaded-----------Not a Single One--------------");
  EXPECT_TRUE(M::Interstitial_High_Set2 && !M::Interstitial_Low_Set2);
  EXPECT_EQ(NewRequests(), Units{kSet1[0]}) << "set 1 asks at once";
  EXPECT_EQ(OnScreen(), "");
  // Frames run at 60 a second. The first show's delayed call is due at frame 480 and this second
  // show's at frame 720.
  Frame(240);  // 4 s: a second show finds nothing either and schedules a second call
  manager->ShowInterstitial();
  EXPECT_TRUE(NewRequests().empty()) << "set 1 is loading already";
  Frame(230);
  EXPECT_TRUE(NewRequests().empty()) << "7.8 s: set 2 waits";
  // Frame 490 in total, just past the first delay of 8 s. The 250 frames further down reach 740,
  // past the second one.
  Frame(20);
  EXPECT_EQ(NewRequests(), Units{kSet2[0]});
  Frame(250);  // the second delayed call stops at the Loading guard
  EXPECT_TRUE(NewRequests().empty());
  EXPECT_EQ(MediationHandler::iAdSet2Status, AdLoadingStatus::Loading);
}

// A show that finds nothing resets set 1 to High even though its Medium request is unanswered.
// From then on two requests are open, and only the High answer may count.
TEST_F(ManagerInterstitialTest, ASetToldToStartOverWhileWaitingOnMediumAsksHighAtOnce) {
  Answer(kSet1[0], false);
  ASSERT_EQ(Pending(), Units{kSet1[1]});
  Forget();
  manager->ShowInterstitial();
  EXPECT_EQ(NewRequests(), Units{kSet1[0]}) << "the Medium wait is given up with its tier";
  Answer(kSet1[1], true);  // the late Medium answer changes nothing
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
  EXPECT_TRUE(M::Interstitial_High && !M::Interstitial_Medium);
  // The Medium object did get its ad, but the flags name High, whose request is still open, so the
  // set is not ready.
  EXPECT_FALSE(manager->IsInterstitialAdReady());
  Answer(kSet1[0], true);
  EXPECT_TRUE(manager->IsInterstitialAdReady());
  EXPECT_EQ(M::LoadedInterstitialvalue, 1);
}

// ---- Showing, opening and closing ----------------------------------------------------------

TEST_F(ManagerInterstitialTest, ALowOpeningCountsEvenWhenTheFlagsMovedOnToHigh) {
  // Set 1's own show is called directly, which leaves the choice between the sets out of this
  // test.
  Hold(kSet1, 2);
  manager->ShowInterstitial_Set1();
  ASSERT_EQ(OnScreen(), kSet1[2]);
  M::Interstitial_High = true, M::Interstitial_Low = false;  // moved on before the opening arrives
  Forget();
  Frame();
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:iad:Displayed_L_Ecpm"});
  EXPECT_EQ(NewReports(), std::vector{AdmobGAEvents::InterstitialAdDisplayedLow});
  EXPECT_TRUE(Constantss::isAdPlaying);
  // An opened ad is used up, so the status drops to NotLoaded before the close.
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
}

// Unlike Low, a Medium opening logs and reports only while its flag is still set. The playing mark
// and the status must change either way, as the ad really is on screen.
TEST_F(ManagerInterstitialTest, AMediumOpeningAfterTheFlagsMovedOnOnlyMarksTheAdOnScreen) {
  Hold(kSet1, 1);
  manager->ShowInterstitial_Set1();
  M::Interstitial_High = true, M::Interstitial_Medium = false;
  Forget();
  Frame();
  EXPECT_TRUE(NewLines().empty());
  EXPECT_TRUE(NewReports().empty());
  EXPECT_TRUE(Constantss::isAdPlaying);
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(M::lowEcpm.Count(), 0u);
}

TEST_F(ManagerInterstitialTest, AfterAMediumCloseTheHighObjectIsAskedAgainWithItsOneSetOfHandlers) {
  Answer(kSet1[0], false);
  // Holding the pointer lets the test tell later whether the manager kept this object or made a
  // new one.
  const auto high = manager->interstitial;
  ASSERT_EQ(high->OnAdLoaded.Count(), 1u);
  Answer(kSet1[1], true);
  const auto medium = manager->interstitial2;
  manager->ShowInterstitial();
  Frame();
  EXPECT_TRUE(Constantss::isAdPlaying);
  Forget();
  CloseAd();
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> Admob:iad:Closed_M_Ecpm", "GG >> Admob:iad:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(NewReports(), (std::vector{AdmobGAEvents::InterstitialAdClosed_Medium_ECPM,
                                       AdmobGAEvents::LoadInterstitialHighAd}));
  EXPECT_EQ(NewRequests(), Units{kSet1[0]});
  EXPECT_EQ(manager->interstitial, high);
  // The High object was never shown, so it is reused. Hooking it up again for the new request
  // would raise the count to 2 and run the loaded step twice.
  EXPECT_EQ(high->OnAdLoaded.Count(), 1u);
  EXPECT_EQ(high->OnAdClosed.Count(), 1u);
  EXPECT_NE(manager->interstitial2, medium) << "a shown object is replaced";
  EXPECT_EQ(manager->interstitial2->OnAdLoaded.Count(), 0u) << "it hears us from its first request on";
  EXPECT_TRUE(M::Interstitial_High && !M::Interstitial_Medium);
  // The High ad arrives once: one set of handlers, one loaded step.
  Forget();
  Answer(kSet1[0], true);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:iad:Loaded_H_Ecpm"});
}

// The expected lines are compared whole and in order, so swapping the log and the new request in
// either close handler fails the test.
TEST_F(ManagerInterstitialTest, Set2sHighCloseAsksAgainBeforeItLogsAndItsMediumCloseAfter) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {0, {"Admob:iad_Set2:LoadRequest_H_Ecpm", "Admob:iad_Set2:Closed_H_Ecpm"}},
      {1, {"Admob:iad_Set2 :Closed_M_Ecpm", "Admob:iad_Set2:LoadRequest_H_Ecpm"}},
  };
  for (const auto& [tier, lines] : cases) {
    if (tier == 1) Hold(kSet2, kNone);  // the High request the close made fails, so Medium can fill
    else Set2FromHigh();
    // The three failures above left set 2 resting on High with nothing pending, so it has to be
    // asked again before Hold can walk it down to Medium.
    if (tier == 1) manager->LoadInterstitial_Set2();
    Hold(kSet2, tier);
    manager->ShowInterstitial_Set2();
    Frame();
    Forget();
    CloseAd();
    EXPECT_EQ(NewLines(), lines) << tier;
    EXPECT_TRUE(NewReports().empty()) << tier;
    EXPECT_TRUE(M::Interstitial_High_Set2) << tier;
  }
}

// Being offline changes the show's log line but not the show itself, because the ad is already on
// the device. Only the request that normally follows a close is skipped.
TEST_F(ManagerInterstitialTest, AnOfflineShowStillShowsTheLoadedAd) {
  Hold(kSet1, 0);
  Device::SetReachable(false);
  Forget();
  manager->ShowInterstitial();
  EXPECT_TRUE(InOrder(NewLines(), {"Set1 1 is showing and  Set2 0 is Not Loaded", "GG >> Admob:iad:ShowCall:Offline",
                                   "GG >> Admob:iad:WillDisplay"}));
  EXPECT_FALSE(Logging::Contains("GG >> Admob:iad:ShowCall_H_Ecpm"));
  EXPECT_TRUE(NewReports().empty()) << "the sets' shows report nothing";
  EXPECT_EQ(OnScreen(), kSet1[0]);
  Frame();
  CloseAd();
  EXPECT_TRUE(NewRequests().empty()) << "offline, the close asks for nothing";
  // The set still stands on High, so a later load would begin at the top tier.
  EXPECT_TRUE(M::Interstitial_High);
}

}  // namespace
