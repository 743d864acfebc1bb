#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobAdsManagerStatics.h"
#include "ads/AdmobId.h"
#include "ads/MediationHandler.h"
#include "ads/NextTierHook.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/StaticFields.h"
#include "sdk/ads/AdSdk.h"

// The one ad manager: lives on an object of the start scene, survives every scene change and
// serves every scene through `Instance`. It starts the ad SDK on its first frame; once the
// network's own adapter reports ready it creates the full-screen ad objects and asks for the
// first interstitial, small banner, medium banner and rewarded video.
//
// Every SDK callback it hands out only queues its work on the main thread (MainThreadExecutor)
// and returns: statuses, tier flags, hooks and ad objects are touched by the main thread alone.
// Tier flags and hooks are static, as is every status, so the waterfalls carry over a second
// manager made by a reloaded start scene.
class AdmobAdsManager : public MediationHandler {
 public:
  AdmobAdsManager();
  ~AdmobAdsManager() override;

  static inline AdmobAdsManager* Instance = nullptr;

  // Identifier records, filled from content/ads.json; ADMOB_ID is the one in use.
  AdmobId AndroidAdmob_ID, IosAndroid_ID, TestAdmob_ID;
  const AdmobId* ADMOB_ID = &AndroidAdmob_ID;
  bool ADS_Test = false;
  bool isAdmobInitialized = false;
  bool ForeGroundedAD = false;  // the manager itself is showing a full-screen ad
  bool isInternetAvailable = false;
  bool canShowAppOpen = true;
  bool isSmallAdaptiveBannerLoaded = false;
  bool isSmallSmartBannerLoaded = false;
  // Which rewarded-interstitial tier holds a delivered ad that may be shown.
  bool rewardedInterstitialHighECPMLoaded = false;
  bool rewardedInterstitialMediumECPMLoaded = false;
  bool rewardedInterstitialLowECPMLoaded = false;
  // The app-open ad: when the last one was delivered (UTC, any tier), and whether one is on screen.
  std::optional<std::chrono::system_clock::time_point> AppOpenAdloadTime;
  bool isShowingAppOpenAd = false;

  // Tier flags, the small banner's and the interstitial sets' state, NotifyReward and the
  // next-tier hooks: listed in AdmobAdsManagerStatics.h.
  REDMARCH_ADMOB_MANAGER_STATICS(REDMARCH_STATIC_FIELD, REDMARCH_DECLARE_NEXT_TIER_HOOK)

  // Full-screen ad objects, (High, Medium, Low) per format.
  std::shared_ptr<ads::InterstitialAd> interstitial, interstitial2, interstitial3;
  std::shared_ptr<ads::InterstitialAd> interstitialStatic, interstitialStatic2, interstitialStatic3;
  std::shared_ptr<ads::InterstitialAd> interstitial_Set2, interstitial2_Set2, interstitial3_Set2;
  std::shared_ptr<ads::InterstitialAd> videoAd, videoAd2, videoAd3;
  std::shared_ptr<ads::RewardedAd> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm, rewardBasedVideoLowEcpm;
  std::shared_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAdHighECPM, rewardedInterstitialAdMediumECPM,
      rewardedInterstitialAdLowECPM;
  std::shared_ptr<ads::AppOpenAd> appOpenAdHigh, appOpenAdMedium, appOpenAdLow;
  // Banner views, made by their load requests.
  std::shared_ptr<ads::BannerView> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
  std::shared_ptr<ads::BannerView> SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm,
      SmallAdaptiveBannerLowEcpm;
  std::shared_ptr<ads::BannerView> SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm, SmallSmartBannerLowEcpm;
  std::shared_ptr<ads::BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void initAdmob();
  bool IsInternetConnection();
  void showLoading() override;
  void hideLoading();
  void debugfortest();
  static void FirebaseEvent(const std::string& eventName);

  // What the handler asks of every format.
  bool IsRewardedAdReady() const override;
  bool IsRewardedInterstitialAdReady() const override;
  bool IsMediumBannerReady() const override;
  bool IsSmallBannerReady() const override;
  bool IsSmallAdaptiveBannerReady() const override;
  bool IsSmallSmartBannerReady() const override;
  bool IsVideoAdReady() const override;
  bool IsInterstitialAdReady() override;
  bool IsInterstitial_Set2AdReady() override;
  bool IsStaticInterstitialAdReady() const override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadSmallAdaptiveBanner() override;
  void LoadInterstitial() override;
  void LoadInterstitial_Set2() override;
  void LoadStaticInterstitial() override;
  void LoadVideo() override;
  void LoadRewardedVideo() override;
  void LoadRewardedInterstitial() override;
  void LoadAppOpenAd() override;
  void ShowInterstitial() override;
  void ShowInterstitial_Set1();
  void ShowInterstitial_Set2() override;
  void ShowStaticInterstitial() override;
  void ShowVideo() override;
  void ShowSmallBanner(ads::AdPosition position) override;
  void ShowSmallAdaptiveBanner(ads::AdPosition position) override;
  void ShowSmallSmartBanner(ads::AdPosition position) override;
  void ShowMediumBanner(ads::AdPosition position) override;
  void HideSmallBannerEvent() override;
  void HideSmallAdaptiveBannerEvent() override;
  void HideSmallSmartBannerEvent() override;
  void HideMediumBannerEvent() override;
  void ShowRewardedVideo(RewardUserDelegate callback) override;
  void ShowRewardedInterstitialAd(RewardUserDelegate callback) override;
  void ShowAppOpenAd() override;

  // The banners' own operations beyond the handler's: the small banner's upgrade check, the
  // smart banner's load, and the medium banner's destruction after a show.
  void CheckAndLoadSmallBanner();
  void LoadSmallSmartBanner();
  void DestroyMediumBannerEvent();
  // The rewarded video's show with a callback that only logs; no caller in the game.
  void ShowRewardedVideoBtnEvent();

  // Subscription steps: attach a tier's four handlers (loaded, failed to load, opening, closed)
  // to the tier's current object, unless that object carries them already.
  void BindIntertitialEvents();
  void BindIntertitial2Events();
  void BindIntertitial3Events();
  void BindIntertitialEvents_Set2();
  void BindIntertitial2Events_Set2();
  void BindIntertitial3Events_Set2();
  void BindIntertitialEventsStatic();
  void BindIntertitial2EventsStatic();
  void BindIntertitial3EventsStatic();
  void BindVideoEvents();
  void BindVideo2Events();
  void BindVideo3Events();
  // Banners: a tier's handlers on the view its request just made. The small banner's upgrade
  // views hear only their loaded and failed events (CheckBindSMEvents, CheckBindSMEvents2).
  void BindSmallBannerEvents();
  void BindSmallBannerEvents2();
  void BindSmallBannerEvents3();
  void CheckBindSMEvents();
  void CheckBindSMEvents2();
  void BindSmallAdaptiveBannerEvents();
  void BindSmallAdaptiveBannerEvents2();
  void BindSmallAdaptiveBannerEvents3();
  void BindSmallSmartBannerEvents();
  void BindSmallSmartBannerEvents2();
  void BindSmallSmartBannerEvents3();
  void BindMediumBannerEvents();
  void BindMediumBannerEvents2();
  void BindMediumBannerEvents3();
  // The rewarded video: a tier's six handlers (loaded, failed to load, opening, failed to show,
  // earned reward, closed) on its current object, once per object.
  void BindRewardedEvents();
  void BindRewardedEvents2();
  void BindRewardedEvents3();
  // The app-open ad: a tier's five handlers (dismissed, failed to present, presented,
  // impression, paid) on its delivered ad, once per ad, at its first show.
  void BindAppOpenEventsHighECPM();
  void BindAppOpenEventsMediumECPM();
  void BindAppOpenEventsLowECPM();

  // True the first time it is asked about `ad`, which is then taken to carry this manager's
  // handlers: a full-screen object hears each of its events once, however often it is loaded.
  bool FirstHandlersFor(const std::shared_ptr<const void>& ad);

  // A fresh launch: every static back to its start value.
  static void ResetForProcessStart();
  // The statics' names for tools, and the live manager's own fields ("AdmobAdsManager.ADS_Test",
  // "AdmobAdsManager.ADMOB_ID.<unit field>").
  static void RegisterState();
  // Every next-tier hook by its field name, for tools.
  static const std::vector<std::pair<const char*, NextTierHook*>>& NamedHooks();

 private:
  friend struct InterstitialWaterfall;
  friend struct BannerWaterfall;

  void StartSdk();
  void OnInitializationComplete(const ads::AdapterStatusMap& adapters);
  void Consent(const std::string& adapterClassName);
  void CreateFullScreenAds();
  // Stores whether the last rewarded-video show started a video ("LoadReward" 1 or 0).
  void chk(int z);
  // A current-tier app-open ad delivered less than four hours ago.
  bool IsAppOpenAdAvailable() const;
  // A next-tier hook entry that runs one of this manager's load operations.
  NextTierHook::Entry LoadEntry(const char* operation, void (AdmobAdsManager::*load)());

  // The full-screen objects that carry this manager's handlers; a replaced object drops out of
  // it by expiring, and no new object can be mistaken for one gone (owner identity).
  std::vector<std::weak_ptr<const void>> withHandlers_;
};

inline const ProcessStart::Registrar kAdmobAdsManagerStart{
    ProcessStart::Ring::Game, "AdmobAdsManager", &AdmobAdsManager::ResetForProcessStart,
    &AdmobAdsManager::RegisterState};
