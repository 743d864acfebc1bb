/*
 * Drives the manager's static and video interstitials through load, answer, show and close against
 * the sandbox network, where a request waits until the test answers it. A failed tier moves the
 * static flags down and invokes the next tier's hook, which sends the following request. The two
 * kinds differ after a close: static goes back to High, while video stays on the tier it reached.
 * NewRequests, NewLines and NewReports each return what came since their last call, so the order
 * of these reads, and of Forget, decides what a check covers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SandboxManager.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"

namespace {

using M = AdmobAdsManager;
using Units = std::vector<std::string>;
using E = AdmobGAEvents;

// Ordered by tier, so index 0 is High, 1 Medium and 2 Low. The names carry no "live:" prefix
// because the fixture strips it from the units it reports.
const Units kStatic = {"ADMOB_STATIC_INTERTITIAL_AD_ID_HIGH_ECPM", "ADMOB_STATIC_INTERTITIAL_AD_ID_MEDIUM_ECPM",
                       "ADMOB_STATIC_INTERTITIAL_AD_ID_LOW_ECPM"};
const Units kVideo = {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", "ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", "ADMOB_VIDEO_AD_ID_LOW_ECPM"};

using ManagerStaticInterstitialTest = SandboxManagerTest;
using ManagerVideoInterstitialTest = SandboxManagerTest;

// ---- Static ----------------------------------------------------------------------------------

TEST_F(ManagerStaticInterstitialTest, NothingLoadsItUntilACallerAsks) {
  // This read also moves the cursor past the start-up request, leaving the static request alone in
  // the next one.
  EXPECT_TRUE(NewRequests().size() == 1u) << "only set 1 at start-up";
  manager->LoadStaticInterstitial();
  EXPECT_EQ(NewRequests(), Units{kStatic[0]});
  EXPECT_EQ(MediationHandler::iAdStatusStatic, AdLoadingStatus::Loading);
  // The load has placed one entry in the Medium hook, ready for the case that High fails.
  EXPECT_EQ(M::mediumECPMStatic.Count(), 1u);
}

TEST_F(ManagerStaticInterstitialTest, TheBeforeGamePlaySwitchGovernsItNotTheInsideOne) {
  VRK_AdIDs::IfUseInterinsidegameplay = false;
  manager->LoadStaticInterstitial();
  // The start-up request is still unanswered and older, so the static one is looked for at the end
  // of the list.
  EXPECT_EQ(Pending().back(), kStatic[0]);
  VRK_AdIDs::IfUseInterbeforegameplay = false;
  // The ad is filled after the switch went off, so the silent show below is due to the switch and
  // not to a lack of an ad.
  Answer(kStatic[0], true);
  Forget();
  manager->ShowStaticInterstitial();
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(OnScreen(), "");
}

TEST_F(ManagerStaticInterstitialTest, AnOfflineShowLogsThreeLinesAndShows) {
  manager->LoadStaticInterstitial();
  Answer(kStatic[0], true);
  // The connection goes after the fill: the ad is already in hand, and the show reports the
  // offline state and carries on.
  Device::SetReachable(false);
  Forget();
  manager->ShowStaticInterstitial();
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"GG >> Admob:iadStatic:ShowCall:Offline",
                                                  "GG >> Admob_iadStatic_ShowCall_Offline",
                                                  "GG >> Admob:iadStatic:WillDisplay"}));
  EXPECT_EQ(NewReports(), (std::vector{E::StaticInterstialOffline, E::StaticInterstitialAdWillDisplayHigh}));
  EXPECT_EQ(OnScreen(), kStatic[0]);
  EXPECT_TRUE(manager->ForeGroundedAD);
}

TEST_F(ManagerStaticInterstitialTest, AMediumAdClosesWithoutAskingAgainAndRestsOnHigh) {
  manager->LoadStaticInterstitial();
  Answer(kStatic[0], false);
  EXPECT_TRUE(M::StaticInterstitial_Medium);
  // No second load call was made here; the request came from the hook while the High failure was
  // being handled.
  EXPECT_EQ(Pending().back(), kStatic[1]) << "the Medium hook asked";
  Answer(kStatic[1], true);
  EXPECT_TRUE(manager->IsStaticInterstitialAdReady());
  Forget();
  manager->ShowStaticInterstitial();
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"GG >> Admob:iadStatic:ShowCall_M_Ecmp",
                                                  "GG >> Admob:iadStatic:WillDisplay_M_Ecpm"}));
  // WillDisplay is logged inside the show call, but the displayed event reaches the manager a
  // frame later, and isAdPlaying is checked after that.
  Frame();
  EXPECT_TRUE(Constantss::isAdPlaying);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:iadStatic:Displayed_M_Ecpm"});
  const auto shown = manager->interstitialStatic2;
  NewRequests();
  CloseAd();
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:iadStatic:Closed_M_Ecpm"});
  EXPECT_EQ(NewReports().back(), E::StaticInterstitialAdClosed_Medium_ECPM);
  EXPECT_TRUE(NewRequests().empty()) << "the static interstitial waits for a caller";
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_FALSE(manager->IsStaticInterstitialAdReady());
  // The close puts the flags back on High, which is why the load at the end asks for kStatic[0]
  // although Medium was the tier that filled.
  EXPECT_TRUE(M::StaticInterstitial_High && !M::StaticInterstitial_Medium);
  EXPECT_NE(manager->interstitialStatic2, shown);
  manager->LoadStaticInterstitial();
  EXPECT_EQ(NewRequests(), Units{kStatic[0]});
}

// ---- Video -----------------------------------------------------------------------------------

TEST_F(ManagerVideoInterstitialTest, ItsWaterfallOnlyMovesDownAndALowFailureStaysOnLow) {
  // The single load made by hand before the loop; the Medium and Low requests in the steps come
  // from the hooks.
  manager->LoadVideo();
  // `tier` indexes kVideo, `asksNext` is empty when no request may follow, and `flagAfter` points
  // at the static flag that must be set once the failure is handled.
  struct Step {
    int tier;
    std::vector<E> reported;
    Units asksNext;
    bool* flagAfter;
  };
  const Step steps[] = {
      {0, {E::VideoAdNoInventory_H_ECPM, E::LoadVideoAd_Medium_ECPM}, {kVideo[1]}, &M::Video_Medium_Ecpm},
      {1, {E::VideoAdNoInventory_M_ECPM, E::LoadVideoAd_Low_ECPM}, {kVideo[2]}, &M::Video_Low_Ecpm},
      {2, {E::VideoAdNoInventory_L_ECPM}, {}, &M::Video_Low_Ecpm},
  };
  for (const Step& s : steps) {
    // Clears all three cursors so that a step sees nothing but the effects of its own failure.
    Forget();
    Answer(kVideo[s.tier], false, "Out of ads.");
    const auto lines = NewLines();
    ASSERT_FALSE(lines.empty()) << s.tier;
    // rfind with position 0 matches at the start of the line alone, so this is a prefix test and
    // further error details may follow.
    EXPECT_EQ(lines.front().rfind("GG >> Admob:vad:NoInventory :: Code: 3, Domain: sandbox, Message: Out of ads.", 0),
              0u)
        << lines.front();
    EXPECT_EQ(NewReports(), s.reported) << s.tier;
    EXPECT_EQ(NewRequests(), s.asksNext) << s.tier;
    EXPECT_TRUE(*s.flagAfter) << s.tier;
  }
  EXPECT_FALSE(M::Video_High_Ecpm);
  manager->LoadVideo();
  EXPECT_EQ(NewRequests(), Units{kVideo[2]}) << "the next request asks Low again";
  Answer(kVideo[2], true);
  EXPECT_TRUE(M::Video_Low_Ecpm);
  manager->ShowVideo();
  EXPECT_EQ(OnScreen(), kVideo[2]) << "Low shows its own object";
}

TEST_F(ManagerVideoInterstitialTest, AMediumSuccessKeepsMediumThroughItsClose) {
  manager->LoadVideo();
  Answer(kVideo[0], false);
  Forget();
  Answer(kVideo[1], true);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:vad:Loaded"});
  EXPECT_TRUE(M::Video_Medium_Ecpm && !M::Video_High_Ecpm);
  // The Medium load had put an entry in the Low hook. Success has to remove it, or entries would
  // pile up and a later failure would call the Low load more than once.
  EXPECT_EQ(M::videoLowEcpm.Count(), 0u);
  EXPECT_EQ(NewReports(), std::vector{E::VideoAdLoaded_M_ECPM}) << "flags unchanged, entry taken back";
  manager->ShowVideo();
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"GG >> Admob:vad:ShowCall_M_Ecpm", "GG >> Admob:vad:WillDisplay_M_Ecpm"}));
  EXPECT_EQ(NewReports(), (std::vector{E::ShowVideoAd_M_ECPM, E::VideoAdWillDisplay_M_ECPM}));
  EXPECT_FALSE(manager->ForeGroundedAD) << "the return from a video counts as an ordinary one";
  EXPECT_FALSE(M::interShowCheck);
  Frame();
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:vad:Displayed"});
  EXPECT_EQ(NewReports(), std::vector{E::VideoAdDisplayed_M_ECPM});
  EXPECT_TRUE(Constantss::isAdPlaying);
  const auto shown = manager->videoAd2;
  CloseAd();
  EXPECT_EQ(NewLines(), std::vector<std::string>{"GG >> Admob:vad:Closed"});
  EXPECT_EQ(NewReports(), std::vector{E::VideoAdClosed_Medium_ECPM});
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_TRUE(M::Video_Medium_Ecpm && !M::Video_High_Ecpm) << "no way back to High by itself";
  EXPECT_NE(manager->videoAd2, shown);
  // The replacement is subscribed during the close, and the load further down must not subscribe
  // again: with two handlers, one answer would be processed twice.
  EXPECT_EQ(manager->videoAd2->OnAdLoaded.Count(), 1u) << "the new object hears its events at once";
  EXPECT_TRUE(NewRequests().empty());
  manager->LoadVideo();
  EXPECT_EQ(NewRequests(), Units{kVideo[1]});
  EXPECT_EQ(manager->videoAd2->OnAdLoaded.Count(), 1u) << "and only once";
}

TEST_F(ManagerVideoInterstitialTest, AHighFailureWithAnEmptyHookMovesToMediumAndAsksNothing) {
  manager->LoadVideo();
  // LoadVideo has just filled this hook, so it is emptied afterwards. That separates the two
  // effects of a failure: the flags move by themselves, while the request depends on a hook entry.
  M::videomediumEcpm.Clear();
  NewRequests();
  Answer(kVideo[0], false);
  EXPECT_TRUE(M::Video_Medium_Ecpm && !M::Video_High_Ecpm);
  EXPECT_TRUE(NewRequests().empty());
  // A follow-up load would have set the status to Loading; with none sent, the failure's own
  // status remains.
  EXPECT_EQ(MediationHandler::vAdStatus, AdLoadingStatus::NoInventory);
}

TEST_F(ManagerVideoInterstitialTest, TheRemoteSettingTurnsItsLoadsOffButNotItsShows) {
  Forget();
  Constantss::adsRemoteConfigStatus = "0";
  manager->LoadVideo();
  EXPECT_TRUE(NewRequests().empty());
  // Loads are allowed again just long enough to obtain a filled ad, since the show below needs
  // one.
  Constantss::adsRemoteConfigStatus = "1";
  manager->LoadVideo();
  Answer(kVideo[0], true);
  Constantss::adsRemoteConfigStatus = "0";
  // Both obstacles are in place together, the setting at "0" and no connection, and the loaded
  // High ad must still appear.
  Device::SetReachable(false);
  manager->ShowVideo();
  EXPECT_EQ(OnScreen(), kVideo[0]) << "a show tests nothing";
}

}  // namespace
