/*
 * Drives the manager's rewarded video through a sandbox network and checks what each step logs,
 * reports, requests and stores. A typical test answers the outstanding High request, passes
 * failures down to Medium and Low, shows the delivered video, closes it and steps a frame so that
 * the network's events reach the manager. Tier flags, load status, hooks and the kept reward
 * callback are static on the manager classes, while the ad objects belong to the manager instance.
 * The New... helpers give what came since the last look, so a test calls Forget just before the
 * part it wants to judge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/StoredKeys.h"

namespace {

using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Units = std::vector<std::string>;
using Lines = std::vector<std::string>;
using ads::AdKind;

// The index is the tier: 0 High, 1 Medium, 2 Low. kObject and the tier numbers in the tests use
// the same order, which is also the order in which failures move on.
const Units kRewarded = {"ADMOB_REWARDED_AD_ID_High_ECPM", "ADMOB_REWARDED_AD_ID_Medium_ECPM",
                         "ADMOB_REWARDED_AD_ID_Low_ECPM"};

// Pointers to members rather than to objects, because the manager puts a fresh object in a slot
// after a view. Reading manager->*kObject[tier] again gives the one that is there now.
std::shared_ptr<ads::RewardedAd> M::*const kObject[3] = {
    &M::rewardBasedVideoHighEcpm, &M::rewardBasedVideoMediumEcpm, &M::rewardBasedVideoLowEcpm};

// The reward panels read what a show did from the stored settings, so the manager gets a store.
class RewardedVideoTest : public SandboxManagerTest {
 protected:
  // Members are initialised before the constructor body runs, so store_ already holds the store
  // here. PlayerPrefs gets a raw pointer and the fixture stays the owner.
  RewardedVideoTest() { PlayerPrefs::Use(store_.get()); }
  // The destructor body runs before store_ is destroyed, so PlayerPrefs lets go of the pointer
  // while the store still exists.
  ~RewardedVideoTest() override { PlayerPrefs::Use(nullptr); }

  // A reward callback that counts its runs in `runs`.
  static MediationHandler::RewardUserDelegate Counting(int& runs) {
    // Captures by reference, and the manager keeps the callback after the show returns, so `runs`
    // must live until the last reward that can reach it. Where a loop declares its own count, the
    // next round's show replaces the callback before another reward comes.
    return [&runs] { ++runs; };
  }
  // The start-up High request, and the tiers above `tier`, fail; `tier` delivers a video.
  void LoadedAt(int tier) {
    // Needs a High request to be outstanding. For tier 2, High and Medium fail, each failure
    // sending the next tier's request, and then Low delivers; for tier 0 the loop does nothing.
    for (int t = 0; t < tier; ++t) Answer(kRewarded[t], false);
    Answer(kRewarded[tier], true);
  }
  // Compares all three flags, so two tiers on at once, or none, fails as well as the wrong one.
  static bool FlagsAre(bool high, bool medium, bool low) {
    return M::RewardVideo_High_ECPM == high && M::RewardVideo_Medium_Ecpm == medium &&
           M::RewardVideo_Low_Ecpm == low;
  }

 private:
  // In memory and made anew for each test, so stored keys do not carry over from one test to the
  // next.
  std::unique_ptr<PrefsStore> store_ = PrefsStore::OpenInMemory();
};

// The manager has one place for the callback: the second show overwrites the first one's, so a
// single reward leaves first at 0 and second at 1.
TEST_F(RewardedVideoTest, AShowWithNothingLoadedKeepsTheCallbackAndALaterShowsCallbackIsPaid) {
  EXPECT_EQ(Pending(AdKind::Rewarded), Units{kRewarded[0]}) << "start-up asks High";
  // Both keys start at 1 so that the checks below can tell a write from no write: LoadReward must
  // drop to 0, Showing2XRewarded must stay.
  PlayerPrefs::SetInt(StoredKeys::LoadReward, 1);
  PlayerPrefs::SetInt(StoredKeys::Showing2XRewarded, 1);
  int first = 0, second = 0;
  Forget();
  manager->ShowRewardedVideo(Counting(first));
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:rad:ShowCall", "Reward ?????????????????",
                               "Reward 00000000000000000000000"}));
  EXPECT_EQ(NewReports(), std::vector{E::ShowRewardedAd_H_Ecpm});
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LoadReward), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Showing2XRewarded), 1)
      << "no video, the doubled reward is still due";
  EXPECT_TRUE(M::NotifyReward);
  EXPECT_FALSE(manager->ForeGroundedAD);
  Frame();
  EXPECT_EQ(first, 0) << "a show never runs the callback itself";
  EXPECT_TRUE(NewRequests(AdKind::Rewarded).empty()) << "the show starts no load";
  EXPECT_EQ(OnScreen(), "");

  // The start-up High request is still outstanding, since the empty show neither used it nor sent
  // another.
  Answer(kRewarded[0], true);
  manager->ShowRewardedVideo(Counting(second));
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LoadReward), 1);
  EXPECT_EQ(OnScreen(), kRewarded[0]);
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// Every tier's view from the show to the close with the reward: its lines, its reports, the two
// stored keys, a fresh object for the tier and a new request from High at once.
TEST_F(RewardedVideoTest, AViewOfEachTierSaysItsLinesPaysOnceAndAsksHighAgain) {
  // The three line lists follow the view in time: during the show call, on the next frame, and on
  // the frame after the close. Reports are read once at the end, so `reported` covers the whole
  // view and the reload.
  struct Case {
    int tier;
    Lines show, opened, closed;
    std::vector<E> reported;
  };
  // The rows share one manager and depend on their order: each close leaves a High request
  // outstanding, which the next row's LoadedAt answers.
  const Case cases[] = {
      {0,
       {"GG >> Admob:rad:ShowCall", "GG >> Admob:rad:WillDisplay"},
       {"GG >> Admob:rad:Displayed_H_Ecpm"},
       {"GG >> give reward to user after watching rAd_H_Ecpm", "GG >> Admob:rad:Closed_H_Ecpm"},
       {E::ShowRewardedAd_H_Ecpm, E::RewardedAdWillDisplay_H_Ecpm, E::RewardedAdDisplayed_H_Ecpm,
        E::RewardedAdReward_H_ECPM, E::RewardedAdClosed_H_ECPM, E::LoadRewardedAd_H_Ecpm}},
      {1,
       {"GG >> Admob:rad:ShowCall_M_Ecpm", "GG >> Admob:rad:WillDisplay_M_Ecpm"},
       {"GG >> Admob:rad:Displayed_M_Ecpm"},
       {"GG >> give reward to user after watching rAd_M_Ecpm",
        "GG >> Admob:rad:Closed"},  // Medium's close has no suffix
       {E::ShowRewardedAd_M_Ecpm, E::RewardedAdWillDisplay_M_Ecpm, E::RewardedAdDisplayed_M_Ecpm,
        E::RewardedAdReward_M_ECPM, E::RewardedAdClosed_M_ECPM, E::LoadRewardedAd_H_Ecpm}},
      {2,
       {"GG >> Admob:rad:ShowCall_L_Ecpm", "GG >> Admob:rad:WillDisplay_L_Ecpm"},
       {"GG >> Admob:rad:Displayed_L_ecpm"},  // lower-case ecpm
       {"GG >> give reward to user after watching rAd_L_Ecpm", "GG >> Admob:rad:Closed_L_Ecpm"},
       {E::ShowRewardedAd_L_Ecpm, E::RewardedAdWillDisplay_L_Ecpm, E::RewardedAdDisplayed_L_Ecpm,
        E::RewardedAdReward_L_ECPM, E::RewardedAdClosed_L_ECPM, E::LoadRewardedAd_H_Ecpm}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kRewarded[c.tier]);
    LoadedAt(c.tier);  // the start-up request, then the last row's close, asked High
    EXPECT_TRUE(FlagsAre(c.tier == 0, c.tier == 1, c.tier == 2));
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loaded);
    // Set again for each row, because the previous row's show turned it to 0.
    PlayerPrefs::SetInt(StoredKeys::Showing2XRewarded, 1);
    int runs = 0;
    Forget();
    manager->ShowRewardedVideo(Counting(runs));
    Lines show = c.show;
    show.insert(show.end(), {"Reward ?????????????????", "Reward 111111111111111111"});
    EXPECT_EQ(NewLines(), show);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LoadReward), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::Showing2XRewarded), 0);
    EXPECT_TRUE(manager->ForeGroundedAD);
    EXPECT_EQ(OnScreen(), kRewarded[c.tier]);
    Frame();
    EXPECT_EQ(NewLines(), c.opened);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
    // This copy of the shared_ptr keeps the shown object alive. Without it the replacement could
    // land at the same address, and the inequality below would prove nothing.
    const auto shown = manager->*kObject[c.tier];
    ASSERT_EQ(network->Close(true), "");
    Frame();
    Lines closed = c.closed;
    closed.push_back("GG >> Admob:rad:LoadRequest_H_Ecpm");
    EXPECT_EQ(NewLines(), closed);
    EXPECT_EQ(NewReports(), c.reported);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(FlagsAre(true, false, false));
    EXPECT_NE(manager->*kObject[c.tier], shown) << "a shown object is replaced";
    EXPECT_EQ((manager->*kObject[c.tier])->unit(), Unit(kRewarded[c.tier]));
    EXPECT_EQ(NewRequests(AdKind::Rewarded), Units{kRewarded[0]});
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loading);
    // A Medium entry left from an earlier row would make this 2, and a High failure would then
    // call Medium's load twice.
    EXPECT_EQ(M::RewardVideoMediumECPM.Count(), 1u) << "only the new High request's entry";
    EXPECT_EQ(M::RewardVideoLowECPM.Count(), 0u);
  }
}

TEST_F(RewardedVideoTest, AVideoClosedBeforeTheRewardPaysNothingAndAsksHighAtOnce) {
  LoadedAt(0);
  int runs = 0;
  manager->ShowRewardedVideo(Counting(runs));
  Frame();
  Forget();
  CloseAd();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(NewLines(),
            (Lines{"GG >> Admob:rad:Closed_H_Ecpm", "GG >> Admob:rad:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(NewRequests(AdKind::Rewarded), Units{kRewarded[0]});
  // Ten more frames would bring out a reward that was merely late.
  Frame(10);
  EXPECT_EQ(runs, 0);
}

// The reward may come while the video still plays; the callback runs on the main thread, on the
// frame after the network said so, and once for each time it said so.
TEST_F(RewardedVideoTest, TheRewardRunsOnTheFrameAfterEachEarnedRewardEvenBeforeTheClose) {
  // Declared outside the loop so the count runs on: in the second view it is 1 before the frame
  // and 2 after it.
  int runs = 0;
  for (int view = 1; view <= 2; ++view) {
    LoadedAt(0);
    manager->ShowRewardedVideo(Counting(runs));
    Frame();
    Forget();
    // Raises the reward event alone, without closing, which separates payment for the reward from
    // payment for the close.
    ASSERT_EQ(network->Raise(Unit(kRewarded[0]), "reward"), "");
    EXPECT_EQ(runs, view - 1) << "not yet: the network's thread only hands it over";
    Frame();
    EXPECT_EQ(runs, view);
    EXPECT_EQ(NewLines(), Lines{"GG >> give reward to user after watching rAd_H_Ecpm"});
    EXPECT_EQ(NewReports(), std::vector{E::RewardedAdReward_H_ECPM});
    EXPECT_EQ(OnScreen(), kRewarded[0]) << "still playing";
    CloseAd();
    EXPECT_EQ(runs, view) << "the close pays nothing of its own";
  }
}

// An object keeps the manager's handlers it got on its first request: a High object whose load
// failed and that is asked again later hears every event of its video once, and so does a
// Medium object asked twice, which says "GG >>BindRewarded2" on each of its requests.
TEST_F(RewardedVideoTest, AnObjectAskedAgainAfterAFailureHearsEachEventOnce) {
  // Taken before the first failure, to show at the end that both slots still hold the same
  // objects.
  const auto high = manager->rewardBasedVideoHighEcpm;
  const auto medium = manager->rewardBasedVideoMediumEcpm;
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    // The first pass ends with Low failing, after which nothing is requested, so the second pass
    // has to ask for High itself.
    if (pass == 2) manager->LoadRewardedVideo();
    Forget();
    Answer(kRewarded[0], false);
    EXPECT_TRUE(InOrder(NewLines(), {"GG >> Admob:rad:LoadRequest_M_Ecpm", "GG >>BindRewarded2"}));
    EXPECT_EQ(NewRequests(AdKind::Rewarded), Units{kRewarded[1]});
    // The second pass stops with Medium's request outstanding; it is answered after the handler
    // counts are checked.
    if (pass == 1) {
      Answer(kRewarded[1], false);
      Answer(kRewarded[2], false);
    }
  }
  EXPECT_EQ(manager->rewardBasedVideoHighEcpm, high) << "a failed object is asked again";
  EXPECT_EQ(manager->rewardBasedVideoMediumEcpm, medium);
  // Binding again on the second request would make these counts 2. Low is left out because its
  // object is replaced when it fails.
  for (const auto& ad : {high, medium}) {
    EXPECT_EQ(ad->OnAdLoaded.Count(), 1u);
    EXPECT_EQ(ad->OnUserEarnedReward.Count(), 1u);
    EXPECT_EQ(ad->OnAdClosed.Count(), 1u);
  }

  Answer(kRewarded[1], true);
  int runs = 0;
  manager->ShowRewardedVideo(Counting(runs));
  Frame();
  Forget();
  ASSERT_EQ(network->Close(true), "");
  Frame();
  EXPECT_EQ(runs, 1);
  // The exact list matters: a handler bound twice would repeat its line here, and a second close
  // handler could ask High again.
  EXPECT_EQ(NewLines(), (Lines{"GG >> give reward to user after watching rAd_M_Ecpm",
                               "GG >> Admob:rad:Closed", "GG >> Admob:rad:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(NewRequests(AdKind::Rewarded), Units{kRewarded[0]}) << "one close, one request";
}

// Down the tiers on failures, each writing the network's own words; after Low the video rests on
// High with a fresh Low object and asks nothing until a caller does.
TEST_F(RewardedVideoTest, TheWaterfallEndsWithAFreshLowObjectAndRestsOnHigh) {
  // What one tier's failure must leave behind: the start of its line, its reports, the next
  // request if there is one, and the flags afterwards.
  struct Step {
    const char* line;
    std::vector<E> reported;
    Units asksNext;
    bool high, medium, low;
  };
  const Step steps[] = {
      {"GG >> Admob:rad:NoInventory_H_Ecpm :: ",
       {E::RewardedAdNoInventory_H_ECPM, E::LoadRewardedAd_M_Ecpm},
       {kRewarded[1]},
       false,
       true,
       false},
      {"GG >> Admob:rad:NoInventory_M_Ecpm :: ",
       {E::RewardedAdNoInventory_M_ECPM, E::LoadRewardedAd_L_Ecpm},
       {kRewarded[2]},
       false,
       false,
       true},
      {"GG >> Admob:rad:NoInventory_L_Ecpm :: ",
       {E::RewardedAdNoInventory_L_ECPM},
       {},
       true,
       false,
       false},
  };
  // Holding the old Low object keeps its address in use, so the later inequality can hold only for
  // a truly different object.
  const auto low = manager->rewardBasedVideoLowEcpm;
  for (int tier = 0; tier < 3; ++tier) {
    const Step& s = steps[tier];
    SCOPED_TRACE(kRewarded[tier]);
    Forget();
    Answer(kRewarded[tier], false, "Out of ads.");
    const Lines lines = NewLines();
    ASSERT_FALSE(lines.empty());
    // rfind from position 0 finds a match only at the start, so this is a prefix test: the result
    // is 0 when the line begins with the tier's text and the network's words, whatever follows.
    EXPECT_EQ(lines.front().rfind(
                  std::string(s.line) + "Code: 3, Domain: sandbox, Message: Out of ads.", 0),
              0u)
        << lines.front();
    EXPECT_EQ(NewReports(), s.reported);
    EXPECT_EQ(NewRequests(AdKind::Rewarded), s.asksNext);
    EXPECT_TRUE(FlagsAre(s.high, s.medium, s.low));
    // After High and Medium fail, the next tier's request is already out, so the status reads
    // Loading. Low has no next tier, which leaves NoInventory.
    EXPECT_EQ(MediationHandler::rAdStatus,
              tier < 2 ? AdLoadingStatus::Loading : AdLoadingStatus::NoInventory);
  }
  ASSERT_TRUE(manager->rewardBasedVideoLowEcpm);
  EXPECT_NE(manager->rewardBasedVideoLowEcpm, low);
  EXPECT_EQ(manager->rewardBasedVideoLowEcpm->unit(), Unit(kRewarded[2]));
  // Stepping frames shows that no retry goes out by itself in that time; the explicit load after
  // it does send one, to High.
  Frame(10);
  EXPECT_TRUE(NewRequests(AdKind::Rewarded).empty());
  manager->LoadRewardedVideo();
  EXPECT_EQ(NewRequests(AdKind::Rewarded), Units{kRewarded[0]});
}

// Each row spoils one condition and leaves the others good, so a skipped request can be put down
// to that one guard.
TEST_F(RewardedVideoTest, AnyFailingGuardSkipsTheRequestSilentlyAndTwoLoadsAskOnce) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Only the first row
    // needs the manager; the others change static state.
    void (*spoil)(M&);
  };
  const Case cases[] = {
      {"not initialised", [](M& m) { m.isAdmobInitialized = false; }},
      {"remote switch off", [](M&) { Constantss::adsRemoteConfigStatus = "0"; }},
      {"no network", [](M&) { Device::SetReachable(false); }},
      {"still loading", [](M&) { MediationHandler::rAdStatus = AdLoadingStatus::Loading; }},
  };
  // All three tiers fail: the video rests on High and a caller's request would go out.
  Answer(kRewarded[0], false);
  Answer(kRewarded[1], false);
  Answer(kRewarded[2], false);
  for (const Case& c : cases) {
    c.spoil(*manager);
    Forget();
    manager->LoadRewardedVideo();
    EXPECT_TRUE(NewRequests(AdKind::Rewarded).empty()) << c.name;
    EXPECT_TRUE(NewLines().empty()) << c.name;
    // All four conditions are put back after every row, whichever was spoiled. The status matters
    // after the last row too: left at Loading, it would block the two loads below.
    manager->isAdmobInitialized = true;
    Constantss::adsRemoteConfigStatus = "1";
    Device::SetReachable(true);
    MediationHandler::rAdStatus = AdLoadingStatus::NoInventory;
  }
  // The first call sets the status to Loading, which stops the second before it can send a request
  // or add another entry to Medium's hook.
  manager->LoadRewardedVideo();
  manager->LoadRewardedVideo();
  EXPECT_EQ(NewRequests(AdKind::Rewarded), Units{kRewarded[0]});
  EXPECT_EQ(M::RewardVideoMediumECPM.Count(), 1u);
  Answer(kRewarded[0], true);
  EXPECT_TRUE(manager->IsRewardedAdReady());
  manager->LoadRewardedVideo();
  EXPECT_TRUE(NewRequests(AdKind::Rewarded).empty()) << "a loaded video is not asked again";
}

// A failure to show only says so: the object and the flags stay, and nothing is reported or asked.
TEST_F(RewardedVideoTest, AFailureToShowKeepsTheObjectAndAsksNothing) {
  // Medium is used because the flags rest on High: a wrong reset to the resting state would show
  // in the flag check.
  LoadedAt(1);
  const auto medium = manager->rewardBasedVideoMediumEcpm;
  Forget();
  // The event is raised directly, with no show before it, so the single line expected below comes
  // from the failure handler.
  ASSERT_EQ(network->Raise(Unit(kRewarded[1]), "failedToShow"), "");
  Frame();
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:rad:FailedToShow"});
  EXPECT_TRUE(NewReports().empty());
  // The status drops to NotLoaded even though the loaded object stays in its slot.
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(manager->rewardBasedVideoMediumEcpm, medium);
  EXPECT_TRUE(FlagsAre(false, true, false));
  EXPECT_TRUE(NewRequests(AdKind::Rewarded).empty());
}

// This show takes no callback from the caller. The manager's own shows itself by its line, which
// falls between the tier's reward line and its close line.
TEST_F(RewardedVideoTest, TheButtonsShowPaysWithTheManagersOwnLine) {
  LoadedAt(0);
  manager->ShowRewardedVideoBtnEvent();
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::LoadReward), 1);
  Frame();
  Forget();
  ASSERT_EQ(network->Close(true), "");
  Frame();
  // InOrder checks the sequence and lets other lines stand around it, such as the new High
  // request's line after the close.
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> give reward to user after watching rAd_H_Ecpm",
                                   "Reward Successfully Given!", "GG >> Admob:rad:Closed_H_Ecpm"}));
}

}  // namespace
