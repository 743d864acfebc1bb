/*
 * Brings the ad SDK up and holds what the formats' waterfalls share. Awake makes this manager
 * current and picks the unit ids, then Start begins the SDK's initialization, whose answer is
 * queued to the main thread. There each ready adapter goes through Consent, and the one named for
 * MobileAds creates the full-screen objects and starts the first four loads. Later returns to the
 * app may show an app-open ad. LoadEntry and FirstHandlersFor serve the load and subscription
 * steps: one wraps a load so that it can run later, the other keeps handlers from being attached
 * twice.
 */
#include "ads/AdmobAdsManager.h"

#include <algorithm>

#include "ads/AdmobGAEvents.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/AdmobAdsManagerAnalytics.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Logging.h"
#include "sdk/Device.h"

namespace {

// Devices at or under this many MB are called low-memory; the log has always said 1024.
constexpr int kLowMemoryMB = 1200;
constexpr int kStartSceneIndex = 0;

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

AdmobAdsManager::AdmobAdsManager() {
  Expose("initAdmob", &AdmobAdsManager::initAdmob);
  Expose("hideLoading", &AdmobAdsManager::hideLoading);
  Expose("debugfortest", &AdmobAdsManager::debugfortest);
  Expose("ShowInterstitial_Set1", &AdmobAdsManager::ShowInterstitial_Set1);
  Expose("CheckAndLoadSmallBanner", &AdmobAdsManager::CheckAndLoadSmallBanner);
  Expose("LoadSmallSmartBanner", &AdmobAdsManager::LoadSmallSmartBanner);
  Expose("DestroyMediumBannerEvent", &AdmobAdsManager::DestroyMediumBannerEvent);
  Expose("ShowRewardedVideoBtnEvent", &AdmobAdsManager::ShowRewardedVideoBtnEvent);
}

AdmobAdsManager::~AdmobAdsManager() {
  // A newer manager may already have taken over in Awake; clearing Instance unconditionally here
  // would leave the game without it when the older one is destroyed.
  if (Instance == this) Instance = nullptr;
}

void AdmobAdsManager::Awake() {
  // No check for an earlier manager: a start scene loaded again makes a second one, which takes over.
  Instance = this;
  Object::DontDestroyOnLoad(&gameObject());
  if (Device::memoryMB() <= kLowMemoryMB) {
    // The branch has always only said so: low-memory phones get their ads like any other.
    Logging::Log("GG >> System Memory is less than or equal to 1024, Not Showing Ads");
  } else {
    Logging::Log("GG >> System Memory is greater than 1024, Showing Ads");
    // Puts these four formats on their High tier alone. The flags are static, so a second
    // manager's Awake moves them back to High as well.
    Interstitial_High = true, Interstitial_Medium = Interstitial_Low = false;
    SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = SmallBanner_LowEcpm = false;
    MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = MediumBanner_Low_Ecpm = false;
    RewardVideo_High_ECPM = true, RewardVideo_Medium_Ecpm = RewardVideo_Low_Ecpm = false;
  }
  // The choice is made once, so ADS_Test has to be set before Awake. The pointer refers to this
  // object's own record, so ids filled into that record afterwards are still seen.
  ADMOB_ID = ADS_Test ? &TestAdmob_ID : &AndroidAdmob_ID;
}

void AdmobAdsManager::Start() { StartSdk(); }

void AdmobAdsManager::initAdmob() {
  // Catches only what StartSdk throws before it returns; the initialization's completion runs
  // later from the main-thread queue, outside this try.
  try {
    StartSdk();
  } catch (...) {
    Logging::Log("E_Admob_Initialization");
  }
}

void AdmobAdsManager::StartSdk() {
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initializing);
  ads::AdNetwork* network = ads::Network();
  // Without a network the Initializing report has already gone out, but no completion follows and
  // no ad is requested.
  if (!network) return;
  Ref<AdmobAdsManager> self(this);
  network->Initialize([self](const ads::AdapterStatusMap& adapters) {
    // Taken along by value: the map belongs to the SDK's thread.
    ads::MainThreadExecutor::ExecuteInUpdate([self, adapters] {
      if (AdmobAdsManager* m = self.get()) m->OnInitializationComplete(adapters);
    });
  });
}

void AdmobAdsManager::OnInitializationComplete(const ads::AdapterStatusMap& adapters) {
  Logging::Log("GG >> Admob:Initialized");
  AdmobGA_Helper::GA_Log(AdmobGAEvents::Initialized);
  // An adapter that is not ready is logged and skipped without holding up the rest, so one slow
  // mediation partner cannot keep the others from their consent step.
  for (const auto& [className, status] : adapters) {
    if (status.initializationState != ads::AdapterStatus::State::Ready) {
      Logging::Log("GG >> Adapter: " + status.description + " not ready.Name=" + className);
      AdmobGA_Helper::GA_Log(AdmobGAEvents::AdaptersNotInitialized);
      continue;
    }
    Logging::Log("GG >> Adapter: " + className + " is initialized.");
    Consent(className);
  }
}

void AdmobAdsManager::Consent(const std::string& adapterClassName) {
  if (adapterClassName.find("Applovin") != std::string::npos)
    if (ads::AdNetwork* network = ads::Network()) network->AppLovinSetHasUserConsent(true);
  // Every other adapter stops here. With three ready adapters of which one has MobileAds in its
  // class name, the ad objects are created and the loads started once, not three times.
  if (adapterClassName.find("MobileAds") == std::string::npos) return;
  Logging::Log("GG >> Admob consent is send");
  isAdmobInitialized = true;
  // Comes before the loads because interstitials and rewarded videos need their objects to exist,
  // while banner views are made by their own load requests.
  CreateFullScreenAds();
  LoadInterstitial();
  LoadSmallBanner();
  LoadMediumBanner();
  LoadRewardedVideo();
}

// Running this again replaces the objects held in these fields. FirstHandlersFor treats each
// replacement as new, so it gets handlers of its own. Rewarded interstitials and app-open ads are
// not made here; their loads deliver them.
void AdmobAdsManager::CreateFullScreenAds() {
  ads::AdNetwork* network = ads::Network();
  if (!network) return;
  const AdmobId& id = *ADMOB_ID;
  struct Made {
    std::shared_ptr<ads::InterstitialAd>* field;
    const std::string* unit;
  };
  // Pairs each field with its unit id, so a wrong pairing would request one tier's ads under
  // another tier's unit.
  const Made interstitials[] = {
      {&interstitial, &id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM},
      {&interstitial2, &id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM},
      {&interstitial3, &id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
      {&interstitialStatic, &id.ADMOB_STATIC_INTERTITIAL_AD_ID_HIGH_ECPM},
      {&interstitialStatic2, &id.ADMOB_STATIC_INTERTITIAL_AD_ID_MEDIUM_ECPM},
      {&interstitialStatic3, &id.ADMOB_STATIC_INTERTITIAL_AD_ID_LOW_ECPM},
      {&interstitial_Set2, &id.ADMOB_INTERTITIAL_Set2_AD_ID_HIGH_ECPM},
      {&interstitial2_Set2, &id.ADMOB_INTERTITIAL_Set2_AD_ID_MEDIUM_ECPM},
      {&interstitial3_Set2, &id.ADMOB_INTERTITIAL_Set2_AD_ID_LOW_ECPM},
      {&videoAd, &id.ADMOB_VIDEO_AD_ID_HIGH_ECPM},
      {&videoAd2, &id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM},
      {&videoAd3, &id.ADMOB_VIDEO_AD_ID_LOW_ECPM},
  };
  for (const Made& m : interstitials) *m.field = network->CreateInterstitial(*m.unit);
  rewardBasedVideoHighEcpm = network->CreateRewarded(id.ADMOB_REWARDED_AD_ID_High_ECPM);
  rewardBasedVideoMediumEcpm = network->CreateRewarded(id.ADMOB_REWARDED_AD_ID_Medium_ECPM);
  rewardBasedVideoLowEcpm = network->CreateRewarded(id.ADMOB_REWARDED_AD_ID_Low_ECPM);
}

void AdmobAdsManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // Tested before ForeGroundedAD, so a return within the start scene leaves that flag as it was
  // for a later return to use up.
  if (SceneManager::GetActiveScene().buildIndex == kStartSceneIndex) return;
  if (ForeGroundedAD) {
    // Back from a full-screen ad of our own: the return is expected, nothing to cover.
    ForeGroundedAD = false;
    return;
  }
  // Back from elsewhere with an app-open ad held: it covers the return, the banners make way.
  if (appopenHighECPMLoaded || appopenMediumECPMLoaded || appopenLowECPMLoaded) {
    hideSmallBanner();
    hideMediumBanner();
    ShowAppOpenAd();
  }
}

bool AdmobAdsManager::IsInternetConnection() {
  isInternetAvailable = Device::reachable();
  return isInternetAvailable;
}

void AdmobAdsManager::showLoading() { Logging::Log("GG >> Showing loading Screen for App Open AD"); }

void AdmobAdsManager::hideLoading() { Logging::Log("GG >> Hiding loading Screen After App Open AD"); }

void AdmobAdsManager::debugfortest() {
  // Values and the next label are joined without a space: with only the High flag set this line
  // reads "High TrueMedium FalseLow False".
  Logging::Log(std::string("High ") + Flag(SmallBanner_High_Ecpm) + "Medium " + Flag(SmallBanner_Medium_Ecpm) +
               "Low " + Flag(SmallBanner_LowEcpm));
  Logging::Log(std::string("SMHigh ") + Flag(Check_SM_High_Ecpm) + "SMMedium " + Flag(Check_SM_Medium_Ecpm) +
               "SMLow " + Flag(Check_SM_LowEcpm));
  Logging::Log(std::string("SMHighLoaded ") + Flag(SM_High_Ecpm_Loaded) + "SMMediumLoaded " +
               Flag(SM_Medium_Ecpm_Loaded) + "SMLowLoaded " + Flag(SM_LowEcpm_Loaded));
}

void AdmobAdsManager::FirebaseEvent(const std::string& eventName) { AdmobAdsManagerAnalytics::FirebaseEvent(eventName); }

NextTierHook::Entry AdmobAdsManager::LoadEntry(const char* operation, void (AdmobAdsManager::*load)()) {
  // The entry may run long after this call, so it holds a Ref and does nothing if the manager has
  // gone by then.
  Ref<AdmobAdsManager> self(this);
  return NextTierHook::Entry{this, operation, [self, load] {
                               if (AdmobAdsManager* m = self.get()) (m->*load)();
                             }};
}

bool AdmobAdsManager::FirstHandlersFor(const std::shared_ptr<const void>& ad) {
  std::erase_if(withHandlers_, [](const std::weak_ptr<const void>& w) { return w.expired(); });
  // Neither ordering before the other means both share one control block, hence the same object. A
  // remembered weak_ptr keeps that block allocated, so a new object cannot pass for an old one.
  // Loading one object twice gives true, then false; a null ad is never remembered and gives true
  // each time.
  const auto same = [&ad](const std::weak_ptr<const void>& w) { return !w.owner_before(ad) && !ad.owner_before(w); };
  if (std::any_of(withHandlers_.begin(), withHandlers_.end(), same)) return false;
  withHandlers_.push_back(ad);
  return true;
}
