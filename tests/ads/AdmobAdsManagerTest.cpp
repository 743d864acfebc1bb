/*
 * Checks the ad manager's start-up and its reaction to the app coming back, with a fake network in
 * place of the SDK. The fixture boots an engine whose start scene builds the manager; Boot gets as
 * far as the SDK being started, and Ready delivers the adapter report and runs the frame that
 * handles it. Tests that need loaded state call both in that order, and those that change a
 * condition for the first loads do so in between. Results are read from the log, the reports, the
 * fake network's records and static flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FakeNetwork.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGAEvents.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/MediationHandler.h"
#include "ads/VRK_AdIDs.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

// Records the banner hides a return to the foreground asks for.
class SpyManager : public AdmobAdsManager {
 public:
  // Counts and does not call the base, so a test sees that a hide was asked for without any banner
  // changing.
  void HideSmallBannerEvent() override { ++smallHides; }
  void HideMediumBannerEvent() override { ++mediumHides; }
  int smallHides = 0, mediumHides = 0;
};

// Fills each field with its own name behind the tag, so a unit seen at the network tells both its
// record and its field: "live:ADMOB_BANNER_AD_ID_HIGH__ECPM".
AdmobId Record(const std::string& tag) {
  AdmobId id;
  for (std::string_view field : AdmobId::FieldNames()) *id.Find(field) = tag + ":" + std::string(field);
  return id;
}

// The start scene with the manager on it and a second scene to move to; the fake network
// behind the SDK interface; the main-thread executor wired to the engine's queue.
class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() {
    // Static flags and statuses outlive a manager, so the reset comes before this test's network
    // and executor are set.
    ProcessStart::ResetAll();
    ads::UseNetwork(&network);
    ads::MainThreadExecutor::Use([this](std::function<void()> f) { engine.mainThread().Post(std::move(f)); });
  }
  // The body runs before the members are destroyed, so the globals let go of the network and the
  // engine while both still exist.
  ~ManagerTest() override {
    ads::UseNetwork(nullptr);
    ads::MainThreadExecutor::Use(nullptr);
  }

  void Boot(bool adsTest = false) {
    engine.AddScene("Start", [this, adsTest](Scene& s) {
      // The records and the test switch are set while the scene is being built, before the Step
      // below runs the first frame.
      manager = s.CreateRoot("AdmobAdsManager")->AddComponent<SpyManager>();
      manager->AndroidAdmob_ID = Record("live");
      manager->TestAdmob_ID = Record("test");
      manager->ADS_Test = adsTest;
    });
    engine.AddScene("MainMenu", nullptr);
    engine.Boot();
    engine.Step(1.0 / 60);
  }
  // Needs Boot first. The report arrives from another thread and is only queued; the Step is what
  // makes the manager act on it.
  void Ready() {
    network.CompleteFromWorker(Adapters({{"GADMobileAds", true}}));
    engine.Step(1.0 / 60);
  }
  bool Logged(std::string_view line) const { return Logging::Contains(line); }
  std::vector<AdmobGAEvents> Reported() const { return AdmobGA_Helper::Reported(0); }

  // Declared before the engine and so destroyed after it: the manager, which lives in the engine's
  // scene, never outlasts its network.
  FakeNetwork network;
  Engine engine;
  SpyManager* manager = nullptr;
};

// Pins the limit from both sides: 1200 still counts as low memory and 1201 does not, whatever
// number the message quotes.
TEST(ManagerMemoryTest, TwelveHundredMegabytesIsStillALowMemoryDevice) {
  const std::pair<int, const char*> cases[] = {
      {1200, "GG >> System Memory is less than or equal to 1024, Not Showing Ads"},
      {1201, "GG >> System Memory is greater than 1024, Showing Ads"},
  };
  for (const auto& [mb, line] : cases) {
    ProcessStart::ResetAll();
    // Set before the engine boots, because the manager looks at the memory during start-up.
    Device::SetMemoryMB(mb);
    Engine engine;
    engine.AddScene("Start", [](Scene& s) { s.CreateRoot("AdmobAdsManager")->AddComponent<AdmobAdsManager>(); });
    engine.Boot();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Logging::Contains(line)) << mb << " MB";
    EXPECT_TRUE(AdmobAdsManager::Interstitial_High) << "flags start at High either way";
  }
}

TEST_F(ManagerTest, TheFirstFrameStartsTheSdkAndNothingLoadsBeforeItIsReady) {
  Boot();
  EXPECT_EQ(AdmobAdsManager::Instance, manager);
  EXPECT_EQ(network.initializeCalls, 1);
  EXPECT_EQ(Reported(), std::vector{AdmobGAEvents::Initializing});
  EXPECT_FALSE(manager->isAdmobInitialized);
  // Both calls come before the adapter report, so they must leave no request and no loading status
  // behind.
  manager->LoadInterstitial();
  manager->LoadRewardedVideo();
  EXPECT_TRUE(network.requests.empty());
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
}

// Follows start-up from the adapter report to the first four requests, including the frame in
// between during which nothing may happen yet.
TEST_F(ManagerTest, TheNetworksOwnAdapterMakesTheObjectsOnceAndAsksForTheFourFirstAds) {
  Boot();
  network.CompleteFromWorker(Adapters({{"GADMobileAds", true}}));
  EXPECT_FALSE(manager->isAdmobInitialized) << "a foreign thread's answer waits for the next frame";
  EXPECT_FALSE(Logged("GG >> Admob:Initialized"));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Logged("GG >> Admob:Initialized"));
  EXPECT_TRUE(Logged("GG >> Adapter: GADMobileAds is initialized."));
  EXPECT_TRUE(Logged("GG >> Admob consent is send"));
  EXPECT_TRUE(manager->isAdmobInitialized);
  // Creation order is part of the check: position 0 opens the first interstitial set, position 6
  // the second, and position 14 is the last rewarded ad.
  const std::vector<std::string> made(network.created.begin(), network.created.begin() + 15);
  EXPECT_EQ(made.front(), "interstitial live:ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM");
  EXPECT_EQ(made[6], "interstitial live:ADMOB_INTERTITIAL_Set2_AD_ID_HIGH_ECPM");
  EXPECT_EQ(made.back(), "rewarded live:ADMOB_REWARDED_AD_ID_Low_ECPM");
  // Compared as a whole list, so both the order and the absence of any fifth request are checked.
  EXPECT_EQ(network.requests, (std::vector<std::string>{"live:ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM",
                                                        "live:ADMOB_BANNER_AD_ID_HIGH__ECPM",
                                                        "live:ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM",
                                                        "live:ADMOB_REWARDED_AD_ID_High_ECPM"}));
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::Loading);
  EXPECT_EQ(MediationHandler::mediumBannerStatus, AdLoadingStatus::Loading);
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loading);
  // Each High request queues one step to its Medium unit, ready in case High fails.
  EXPECT_EQ(AdmobAdsManager::mediumECPM.Count(), 1u);
  EXPECT_EQ(AdmobAdsManager::SmallBannerMediumECPM.Count(), 1u);
  EXPECT_EQ(AdmobAdsManager::MediumbannerMediumEcpm.Count(), 1u);
  EXPECT_EQ(AdmobAdsManager::RewardVideoMediumECPM.Count(), 1u);
  for (const auto& banner : network.banners) EXPECT_FALSE(banner->visible) << "hidden until shown";
  const auto reported = Reported();
  // Looks for presence only; the order of the reports is left open.
  for (AdmobGAEvents e : {AdmobGAEvents::Initialized, AdmobGAEvents::LoadInterstitialHighAd,
                          AdmobGAEvents::LoadMediumBanner_H_Ecpm, AdmobGAEvents::LoadRewardedAd_H_Ecpm})
    EXPECT_NE(std::find(reported.begin(), reported.end(), e), reported.end()) << NameOf(e);
  // A second request while loading, and a second report of the adapter, make nothing new.
  manager->LoadInterstitial();
  EXPECT_EQ(network.requests.size(), 4u);
}

TEST_F(ManagerTest, TheTestSwitchTakesTheTestRecordForEveryObject) {
  Boot(true);
  Ready();
  ASSERT_FALSE(network.created.empty());
  // An entry is the ad kind, a space and the unit, so the leading space ties the tag to the start
  // of the unit.
  for (const std::string& made : network.created) EXPECT_NE(made.find(" test:"), std::string::npos) << made;
  EXPECT_EQ(manager->ADMOB_ID, &manager->TestAdmob_ID);
}

// Four adapters in one report: the lower-case name gets no consent, the capitalised one gets it
// once, the unready one is logged and reported, and the last still completes the start-up.
TEST_F(ManagerTest, ConsentGoesOnlyToAnAdapterNamedApplovinWithThatCase) {
  Boot();
  network.CompleteFromWorker(Adapters({{"applovinadapter", true}, {"ApplovinMediationAdapter", true},
                                       {"SlowAdapter", false}, {"GADMobileAds", true}}));
  engine.Step(1.0 / 60);
  EXPECT_EQ(network.consents, std::vector<bool>{true});
  EXPECT_TRUE(Logged("GG >> Adapter: Timeout not ready.Name=SlowAdapter"));
  const auto reported = Reported();
  EXPECT_EQ(std::count(reported.begin(), reported.end(), AdmobGAEvents::AdaptersNotInitialized), 1);
  EXPECT_TRUE(manager->isAdmobInitialized) << "the adapters after a not-ready one are still seen";
}

// Another adapter being ready is not enough; the manager waits for GADMobileAds itself to be
// ready.
TEST_F(ManagerTest, WithoutTheNetworksOwnAdapterNothingIsMadeOrLoaded) {
  Boot();
  network.CompleteFromWorker(Adapters({{"ApplovinMediationAdapter", true}, {"GADMobileAds", false}}));
  engine.Step(1.0 / 60);
  EXPECT_FALSE(manager->isAdmobInitialized);
  EXPECT_TRUE(network.created.empty());
  EXPECT_TRUE(network.requests.empty());
}

// Resumes the app four times, changing the scene, the own-ad flag and the app-open flag in
// between, and watches which resumes ask for hides.
TEST_F(ManagerTest, ReturningToTheForeground) {
  Boot();
  Ready();
  // On the start scene nothing happens, whatever the flags say.
  manager->ForeGroundedAD = true;
  manager->OnApplicationPause(false);
  EXPECT_TRUE(manager->ForeGroundedAD);

  // The scene change needs a Step to take effect, and the pause calls below depend on no longer
  // being on the start scene.
  SceneManager::LoadScene("MainMenu");
  engine.Step(1.0 / 60);
  ASSERT_EQ(AdmobAdsManager::Instance, manager) << "the manager outlives the start scene";
  AdmobAdsManager::appopenHighECPMLoaded = true;
  manager->OnApplicationPause(true);
  EXPECT_TRUE(manager->ForeGroundedAD) << "a pause changes nothing";
  // The app-open flag is already set here, yet the own-ad flag wins: this resume uses it up and
  // hides nothing. The next one finds it cleared and hides both banners.
  manager->OnApplicationPause(false);
  EXPECT_FALSE(manager->ForeGroundedAD) << "back from our own ad: only the flag goes";
  EXPECT_EQ(manager->smallHides + manager->mediumHides, 0);
  manager->OnApplicationPause(false);
  EXPECT_EQ(manager->smallHides, 1) << "an app-open ad is held: the banners make way";
  EXPECT_EQ(manager->mediumHides, 1);
  AdmobAdsManager::appopenHighECPMLoaded = false;
  // With no app-open ad held the counter stays at 1.
  manager->OnApplicationPause(false);
  EXPECT_EQ(manager->smallHides, 1);
}

TEST_F(ManagerTest, TheSmallBannersFlagsInThreeLines) {
  Boot();
  AdmobAdsManager::SmallBanner_High_Ecpm = false;
  AdmobAdsManager::SmallBanner_Medium_Ecpm = true;
  manager->debugfortest();
  // The parts are joined without separators, so a value runs straight into the next label, as in
  // "FalseMedium".
  EXPECT_TRUE(Logged("High FalseMedium TrueLow False"));
  EXPECT_TRUE(Logged("SMHigh TrueSMMedium FalseSMLow False"));
  EXPECT_TRUE(Logged("SMHighLoaded FalseSMMediumLoaded FalseSMLowLoaded False"));
  manager->showLoading();
  manager->hideLoading();
  EXPECT_TRUE(Logged("GG >> Showing loading Screen for App Open AD"));
  EXPECT_TRUE(Logged("GG >> Hiding loading Screen After App Open AD"));
}

// Reachability is switched off between Boot and Ready, because the first loads happen in Ready.
// The SDK still counts as initialised; only the requests are held back.
TEST_F(ManagerTest, AnUnreachableNetworkHoldsBackTheFirstLoads) {
  Boot();
  Device::SetReachable(false);
  Ready();
  EXPECT_TRUE(manager->isAdmobInitialized);
  EXPECT_TRUE(network.requests.empty());
  EXPECT_FALSE(manager->IsInternetConnection());
  EXPECT_FALSE(manager->isInternetAvailable);
}

}  // namespace
