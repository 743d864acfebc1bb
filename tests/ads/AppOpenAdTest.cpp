#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

using namespace std::chrono_literals;
using M = AdmobAdsManager;
using E = AdmobGAEvents;
using Units = std::vector<std::string>;
using Lines = std::vector<std::string>;
using Clock = std::chrono::system_clock;

const Units kAppOpen = {"ADMOB_APPOPEN_AD_ID_HIGH_ECPM", "ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM",
                        "ADMOB_APPOPEN_AD_ID_LOW_ECPM"};
constexpr const char* kRefused = "Returning from loading app open ad";
constexpr const char* kSmallBannerAfter = "GG >> Showing Small Banner After App Open Ad";

// The manager with the stored key "canShowAppOpen" set, as a game that wants app-open ads sets
// it, and the phone's UTC clock standing still until the test moves it.
class AppOpenTest : public SandboxManagerTest {
 protected:
  AppOpenTest() {
    PlayerPrefs::Use(prefs_.get());
    PlayerPrefs::SetInt(StoredKeys::canShowAppOpen, 1);
    Device::SetUtcClock([this] { return now; });
  }
  ~AppOpenTest() override { PlayerPrefs::Use(nullptr); }

  std::vector<std::string> NewAppOpenRequests() { return NewRequests(ads::AdKind::AppOpen); }
  // Asks for the ad and has the High unit deliver it.
  void LoadHigh() {
    manager->LoadAppOpenAd();
    Answer(kAppOpen[0], true);
  }
  // The small and medium banners delivered and on screen.
  void BannersUp() {
    Answer("ADMOB_BANNER_AD_ID_HIGH__ECPM", true);
    Answer("ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", true);
    manager->ShowSmallBanner(ads::AdPosition::Top);
    manager->ShowMediumBanner(ads::AdPosition::BottomLeft);
    Frame();
    ASSERT_EQ(VisibleBanners(), (Units{"ADMOB_BANNER_AD_ID_HIGH__ECPM", "ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM"}));
  }

  Clock::time_point now = std::chrono::sys_days{std::chrono::January / 4 / 2027} + 9h;

 private:
  std::unique_ptr<PrefsStore> prefs_ = PrefsStore::OpenInMemory();
};

TEST_F(AppOpenTest, NothingAsksForItAtStartUpAndACallAsksHighWithItsHook) {
  EXPECT_TRUE(NewAppOpenRequests().empty());
  Forget();
  manager->LoadAppOpenAd();
  EXPECT_EQ(NewAppOpenRequests(), Units{kAppOpen[0]});
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:aoad:LoadRequest_H_Ecpm"});
  EXPECT_EQ(NewReports(), std::vector{E::LoadAppOpenHighAd});
  EXPECT_EQ(M::appOpenMediumECPM.Count(), 1u);
  EXPECT_EQ(MediationHandler::aoAdStatus, AdLoadingStatus::NotLoaded) << "never Loading";

  Answer(kAppOpen[0], true);
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:aoad:Loaded_H_Ecpm"});
  EXPECT_EQ(NewReports(), std::vector{E::AppOpenAdLoadedHigh});
  EXPECT_EQ(MediationHandler::aoAdStatus, AdLoadingStatus::Loaded);
  EXPECT_TRUE(M::appopenHighECPMLoaded);
  EXPECT_NE(manager->appOpenAdHigh, nullptr);
  EXPECT_EQ(manager->AppOpenAdloadTime, now);
  EXPECT_EQ(M::appOpenMediumECPM.Count(), 0u) << "the delivery takes the hook's entry back";
}

// The age is read on the phone's UTC clock against the last delivery; four hours is already
// too old, and the show never looks at the age.
TEST_F(AppOpenTest, AHeldAdBlocksANewRequestForStrictlyLessThanFourHours) {
  LoadHigh();
  const Clock::time_point delivered = now;
  struct Case {
    Clock::duration age;
    bool asks;
  };
  const Case cases[] = {
      {0min, false},
      {3h + 59min, false},
      {3h + 59min + 59s + 999ms, false},  // boundary: still fresh
      {4h, true},                         // boundary: exactly four hours is not fresh
      {6h, true},
  };
  for (const Case& c : cases) {
    const double hours = std::chrono::duration<double, std::ratio<3600>>(c.age).count();
    now = delivered + c.age;
    Forget();
    manager->LoadAppOpenAd();
    const Lines lines = NewLines();
    if (c.asks) {
      EXPECT_EQ(NewAppOpenRequests(), Units{kAppOpen[0]}) << hours << " h";
      EXPECT_EQ(lines, Lines{"GG >> Admob:aoad:LoadRequest_H_Ecpm"}) << hours << " h";
    } else {
      EXPECT_TRUE(NewAppOpenRequests().empty()) << hours << " h";
      EXPECT_EQ(lines, Lines{kRefused}) << hours << " h";
    }
  }
  EXPECT_EQ(manager->AppOpenAdloadTime, delivered) << "asking again does not restamp the held ad";
  manager->ShowAppOpenAd();
  EXPECT_EQ(OnScreen(), kAppOpen[0]) << "six hours old and still shown";
}

TEST_F(AppOpenTest, TwoLoadsInOneFrameBothGoOutAndTheLaterDeliveryReplacesTheFirst) {
  manager->LoadAppOpenAd();
  manager->LoadAppOpenAd();
  EXPECT_EQ(NewAppOpenRequests(), (Units{kAppOpen[0], kAppOpen[0]}));
  EXPECT_EQ(M::appOpenMediumECPM.Count(), 2u) << "each request adds its entry";

  const Clock::time_point first = now;
  Answer(kAppOpen[0], true);
  const std::shared_ptr<ads::AppOpenAd> firstAd = manager->appOpenAdHigh;
  ASSERT_NE(firstAd, nullptr);
  now += 1h;
  Answer(kAppOpen[0], true);
  EXPECT_NE(manager->appOpenAdHigh, firstAd);
  EXPECT_EQ(manager->AppOpenAdloadTime, first + 1h);
  EXPECT_EQ(M::appOpenMediumECPM.Count(), 0u);

  // Freshness runs from the second delivery: four hours after the first the ad still counts.
  now = first + 4h;
  Forget();
  manager->LoadAppOpenAd();
  EXPECT_EQ(NewLines(), Lines{kRefused});
  EXPECT_TRUE(NewAppOpenRequests().empty());
}

// Each failure moves one tier down and asks it at once; after Low the format rests on High and
// asks nothing until the next call.
TEST_F(AppOpenTest, ItsWaterfallWalksDownAndAfterLowRestsOnHigh) {
  manager->LoadAppOpenAd();
  struct Step {
    int tier;
    const char* noInventory;
    std::vector<E> reported;
    Units asksNext;
    bool* flagAfter;
  };
  const Step steps[] = {
      {0, "GG >> Admob:aoad:NoInventory_H_Ecpm :: ", {E::AppOpenAdNoInventoryHigh, E::LoadAppOpenMediumAd},
       {kAppOpen[1]}, &M::appOpen_Medium},
      {1, "GG >> Admob:aoad:NoInventory_M_Ecpm :: ", {E::AppOpenAdNoInventoryMedium, E::LoadAppOpenLowAd},
       {kAppOpen[2]}, &M::appOpen_Low},
      {2, "GG >> Admob:aoad:NoInventory_L_Ecpm :: ", {E::AppOpenAdNoInventorylow}, {}, &M::appOpen_High},
  };
  for (const Step& s : steps) {
    Forget();
    Answer(kAppOpen[s.tier], false, "Out of ads.");
    const Lines lines = NewLines();
    ASSERT_GE(lines.size(), 2u) << s.tier;
    EXPECT_EQ(lines[0], "Failed to load the ad. (reason: Out of ads.)") << s.tier;
    EXPECT_EQ(lines[1].rfind(std::string(s.noInventory) + "Code: 3, Domain: sandbox, Message: Out of ads.", 0), 0u)
        << lines[1];
    EXPECT_EQ(NewReports(), s.reported) << s.tier;
    EXPECT_EQ(NewAppOpenRequests(), s.asksNext) << s.tier;
    EXPECT_TRUE(*s.flagAfter) << s.tier;
    EXPECT_EQ(MediationHandler::aoAdStatus, AdLoadingStatus::NoInventory) << s.tier;
  }
  EXPECT_FALSE(M::appOpen_Medium || M::appOpen_Low);
  EXPECT_EQ(M::appOpenMediumECPM.Count(), 0u);
  EXPECT_EQ(M::appOpenLowECPM.Count(), 1u) << "the Low request leaves the Medium request's entry";
  manager->LoadAppOpenAd();
  EXPECT_EQ(NewAppOpenRequests(), Units{kAppOpen[0]}) << "the next call starts from High";
  EXPECT_EQ(M::appOpenLowECPM.Count(), 0u) << "and takes that entry back";
  EXPECT_EQ(M::appOpenMediumECPM.Count(), 1u);
}

TEST_F(AppOpenTest, AHighFailureThenAMediumSuccessShowsTheMediumAd) {
  manager->LoadAppOpenAd();
  Answer(kAppOpen[0], false);
  EXPECT_EQ(M::appOpenLowECPM.Count(), 1u) << "the Medium request added the Low hook's entry";
  Forget();
  Answer(kAppOpen[1], true);
  EXPECT_EQ(NewLines(), Lines{"GG >> Admob:aoad:Loaded_M_Ecpm"});
  EXPECT_EQ(NewReports(), std::vector{E::AppOpenAdLoadedMedium});
  EXPECT_TRUE(M::appOpen_Medium && !M::appOpen_High && !M::appOpen_Low);
  EXPECT_TRUE(M::appopenMediumECPMLoaded);
  EXPECT_FALSE(M::appopenHighECPMLoaded);
  EXPECT_EQ(M::appOpenLowECPM.Count(), 0u);

  manager->ShowAppOpenAd();
  EXPECT_EQ(OnScreen(), kAppOpen[1]);
  EXPECT_EQ(NewLines(), (Lines{"GG >> Admob:aoad:ShowCall_M_Ecpm", "GG >> Admob:aoad:WillDisplay_M_Ecpm"}));
  EXPECT_EQ(NewReports(), std::vector{E::ShowAppOpenAdMedium});
  Frame();
  EXPECT_TRUE(manager->isShowingAppOpenAd);
  EXPECT_TRUE(InOrder(NewLines(), {"Displayed app open ad", "GG >> Admob:aoad:Displayed_M_Ecpm",
                                   "Received paid event. (currency: USD, value: 1000"}));
  EXPECT_EQ(NewReports(), std::vector{E::AppOpenAdDisplayedMedium});

  CloseAd();
  EXPECT_TRUE(InOrder(NewLines(), {"Closed app open ad", "GG >> Admob:aoad:Closed_M_Ecpm"}));
  EXPECT_EQ(NewReports(), (std::vector{E::AppOpenAdClosed_Medium_ECPM, E::LoadAppOpenHighAd}));
  EXPECT_FALSE(manager->isShowingAppOpenAd);
  EXPECT_EQ(manager->appOpenAdMedium, nullptr);
  EXPECT_FALSE(M::appopenMediumECPMLoaded);
  EXPECT_TRUE(M::appOpen_High && !M::appOpen_Medium);
  EXPECT_EQ(MediationHandler::aoAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(NewAppOpenRequests(), Units{kAppOpen[0]}) << "the dismissal asks again from High";
}

// Outside the scenes 2 to 5 a dismissal says the small banner would come back (it shows none).
TEST_F(AppOpenTest, ADismissalSaysTheSmallBannerOnlyOutsideTheGameScenes) {
  const std::pair<int, bool> cases[] = {
      {0, true},   // the start scene
      {1, true},   // the main menu
      {2, false},  // the first of the game's scenes
      {3, false},
      {4, false},
  };
  manager->LoadAppOpenAd();
  for (const auto& [buildIndex, says] : cases) {
    if (buildIndex != SceneManager::GetActiveScene().buildIndex) EnterScene(buildIndex);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, buildIndex);
    Answer(kAppOpen[0], true);  // the request the last dismissal made
    manager->ShowAppOpenAd();
    Frame();
    Forget();
    CloseAd();
    const Lines lines = NewLines();
    EXPECT_TRUE(InOrder(lines, {"Closed app open ad", "GG >> Admob:aoad:Closed_H_Ecpm"})) << buildIndex;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kSmallBannerAfter), says ? 1 : 0) << "scene " << buildIndex;
    EXPECT_EQ(NewAppOpenRequests(), Units{kAppOpen[0]}) << buildIndex;
  }
}

// The sandbox refuses to show an ad it holds past its own expiry.
TEST_F(AppOpenTest, AFailedPresentationDropsTheAdButKeepsTheTierHeld) {
  LoadHigh();
  ads::UnitBehaviour expiring;
  expiring.expiry = 0.001;
  network->Configure(Unit(kAppOpen[0]), expiring);
  Forget();
  manager->ShowAppOpenAd();
  Frame();
  EXPECT_EQ(OnScreen(), "");
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> Admob:aoad:ShowCall_H_Ecpm", "GG >> Admob:aoad:WillDisplay_H_Ecpm",
                                   "Failed to present the ad (reason: The ad has expired.)",
                                   "GG >> Admob:aoad:FailedToShow_H_Ecpm", "GG >> Admob:aoad:LoadRequest_H_Ecpm"}));
  EXPECT_EQ(NewReports(), (std::vector{E::ShowAppOpenAdHigh, E::AppOpenAdClosed_High_ECPM, E::LoadAppOpenHighAd}));
  EXPECT_EQ(manager->appOpenAdHigh, nullptr);
  EXPECT_TRUE(M::appopenHighECPMLoaded) << "the loaded flag stays";
  EXPECT_FALSE(manager->isShowingAppOpenAd);
  EXPECT_EQ(MediationHandler::aoAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(NewAppOpenRequests(), Units{kAppOpen[0]});

  // Before the new delivery the show finds no ad; a return to the game still counts the tier as
  // held, so the banners make way for an ad that cannot come.
  manager->ShowAppOpenAd();
  EXPECT_TRUE(NewLines().empty());
  EnterScene(1);
  BannersUp();
  manager->OnApplicationPause(false);
  Frame();
  EXPECT_TRUE(VisibleBanners().empty());
  EXPECT_EQ(OnScreen(), "");

  ads::UnitBehaviour lasting;
  lasting.expiry = 0;
  network->Configure(Unit(kAppOpen[0]), lasting);
  Answer(kAppOpen[0], true);
  manager->ShowAppOpenAd();
  EXPECT_EQ(OnScreen(), kAppOpen[0]) << "the new delivery shows";
}

// Both gates guard every load and show; a closed one leaves only the load's log line.
TEST_F(AppOpenTest, WithEitherGateClosedNothingLoadsOrShows) {
  LoadHigh();
  now += 5h;  // old enough that an open gate would ask again
  struct Case {
    const char* name;
    void (*close)(M&);
  };
  const Case cases[] = {
      {"the key absent", [](M&) { PlayerPrefs::DeleteKey(StoredKeys::canShowAppOpen); }},
      {"the key 0", [](M&) { PlayerPrefs::SetInt(StoredKeys::canShowAppOpen, 0); }},
      {"the manager's flag off", [](M& m) { m.canShowAppOpen = false; }},
  };
  for (const Case& c : cases) {
    c.close(*manager);
    Forget();
    manager->LoadAppOpenAd();
    manager->ShowAppOpenAd();
    Frame();
    EXPECT_EQ(NewLines(), Lines{kRefused}) << c.name;
    EXPECT_TRUE(NewReports().empty()) << c.name;
    EXPECT_TRUE(NewAppOpenRequests().empty()) << c.name;
    EXPECT_EQ(OnScreen(), "") << c.name;
    PlayerPrefs::SetInt(StoredKeys::canShowAppOpen, 1);
    manager->canShowAppOpen = true;
  }
  manager->ShowAppOpenAd();
  EXPECT_EQ(OnScreen(), kAppOpen[0]) << "both gates open again";
}

// The player comes back to the game from elsewhere: a held app-open ad covers the return, and
// the banners make way for it.
TEST_F(AppOpenTest, AResumeOnTheMainMenuHidesBothBannersAndShowsTheHeldAd) {
  BannersUp();
  LoadHigh();
  manager->OnApplicationPause(false);
  Frame();
  EXPECT_EQ(OnScreen(), "") << "the start scene never reacts";
  EXPECT_EQ(VisibleBanners().size(), 2u);

  EnterScene(1);
  manager->OnApplicationPause(true);
  Frame();
  EXPECT_EQ(VisibleBanners().size(), 2u) << "a pause changes nothing";
  manager->ForeGroundedAD = true;
  manager->OnApplicationPause(false);
  Frame();
  EXPECT_EQ(OnScreen(), "") << "back from an ad of our own";
  EXPECT_EQ(VisibleBanners().size(), 2u);

  Forget();
  manager->OnApplicationPause(false);
  Frame();
  EXPECT_TRUE(VisibleBanners().empty());
  EXPECT_EQ(OnScreen(), kAppOpen[0]);
  EXPECT_TRUE(InOrder(NewLines(), {"GG >> Admob:aoad:ShowCall_H_Ecpm", "Displayed app open ad"}));
  EXPECT_TRUE(manager->isShowingAppOpenAd);
}

}  // namespace
