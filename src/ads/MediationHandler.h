#pragma once

#include <functional>

#include "ads/AdLoadingStatus.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessStart.h"
#include "sdk/ads/AdSdk.h"

// The formats' loading statuses, spelled once: this list makes their declarations, the reset
// and the names tools read them by ("MediationHandler.iAdStatus", as the enumerator's name,
// "Loading"). Every one starts NotLoaded.
#define REDMARCH_AD_STATUSES(X)                                               \
  /* Interstitials: the first set, the second set, static. */                \
  X(iAdStatus) X(iAdSet2Status) X(iAdStatusStatic)                            \
  X(smallBannerStatus) X(smallAdaptiveBannerStatus) X(smallSmartBannerStatus) \
  X(mediumBannerStatus)                                                       \
  X(vAdStatus)  /* video interstitial */                                      \
  X(rAdStatus)  /* rewarded video */                                          \
  X(riAdStatus) /* rewarded interstitial */                                   \
  X(aoAdStatus) /* app-open */
#define REDMARCH_DECLARE_AD_STATUS(name) \
  static inline AdLoadingStatus name = AdLoadingStatus::NotLoaded;

// What the game asks of an ad manager, whichever networks stand behind it: readiness, loads and
// shows per format. The format statuses are process-wide statics (main thread only), so screens
// read them without finding the manager. Holds no state of its own.
//
// Every operation without an argument and every banner show is also a named operation (see
// Component::Expose), so buttons and the console call them by name; a banner position is passed
// as its int code 0..6 (ads::AdPosition), anything else is refused with std::out_of_range.
class MediationHandler : public Component {
 public:
  using RewardUserDelegate = std::function<void()>;

  REDMARCH_AD_STATUSES(REDMARCH_DECLARE_AD_STATUS)

  MediationHandler();

  // Whether the format has an ad ready to show now. The two interstitial sets' checks also keep
  // the tier they saw (LoadedInterstitialvalue, LoadedInterstitialvalue_Set2), for the show that
  // chooses between them, so they are not const.
  virtual bool IsRewardedAdReady() const = 0;
  virtual bool IsRewardedInterstitialAdReady() const = 0;
  virtual bool IsMediumBannerReady() const = 0;
  virtual bool IsSmallBannerReady() const = 0;
  virtual bool IsSmallAdaptiveBannerReady() const = 0;
  virtual bool IsSmallSmartBannerReady() const = 0;
  virtual bool IsVideoAdReady() const = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual bool IsInterstitial_Set2AdReady() = 0;
  virtual bool IsStaticInterstitialAdReady() const = 0;

  virtual void LoadSmallBanner() = 0;
  virtual void LoadMediumBanner() = 0;
  virtual void LoadSmallAdaptiveBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadInterstitial_Set2() = 0;
  virtual void LoadStaticInterstitial() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void LoadAppOpenAd() = 0;

  virtual void ShowInterstitial() = 0;
  virtual void ShowInterstitial_Set2() = 0;
  virtual void ShowStaticInterstitial() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowSmallBanner(ads::AdPosition position) = 0;
  virtual void ShowSmallAdaptiveBanner(ads::AdPosition position) = 0;
  virtual void ShowSmallSmartBanner(ads::AdPosition position) = 0;
  virtual void ShowMediumBanner(ads::AdPosition position) = 0;
  virtual void HideSmallBannerEvent() = 0;
  virtual void HideSmallAdaptiveBannerEvent() = 0;
  virtual void HideSmallSmartBannerEvent() = 0;
  virtual void HideMediumBannerEvent() = 0;
  // `rewardUser` runs once the player has earned the reward.
  virtual void ShowRewardedVideo(RewardUserDelegate rewardUser) = 0;
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate rewardUser) = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void showLoading() = 0;

  // The names the screens were written against, each handing on to the operation above.
  void ShowSbanner(ads::AdPosition position) { ShowSmallBanner(position); }
  void showSAdaptiveBanner(ads::AdPosition position) { ShowSmallAdaptiveBanner(position); }
  void ShowMbanner(ads::AdPosition position) { ShowMediumBanner(position); }
  void hideSmallBanner() { HideSmallBannerEvent(); }
  void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
  void hideMediumBanner() { HideMediumBannerEvent(); }
  // Shows a rewarded interstitial when one is ready. When none is, a load is started instead and
  // `rewardUser` is dropped: the player asks again once the ad has arrived.
  void showRewardedVideoAd(RewardUserDelegate rewardUser);

  static void ResetForProcessStart();
  static void RegisterState();
};

inline const ProcessStart::Registrar kMediationHandlerStart{
    ProcessStart::Ring::Game, "MediationHandler", &MediationHandler::ResetForProcessStart,
    &MediationHandler::RegisterState};

// A banner position from its int code 0..6; std::out_of_range for any other.
ads::AdPosition AdPositionFromCode(int code);
