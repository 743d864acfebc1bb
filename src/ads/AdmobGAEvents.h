#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Every event the ad layer reports about itself, with its fixed number: the numbers are what the
// analytics dashboards group by, so an event is only ever added at the end, never moved.
//
// One list makes both the enumerators and their names. Formats come in the order interstitial,
// static interstitial, video, rewarded, rewarded interstitial, app-open (banners: small, small
// adaptive, small smart, medium), each in tiers High, Medium, Low. The odd spellings are the
// dashboards' own and stay as they are.
#define REDMARCH_ADMOB_GA_EVENTS(X)                                                                 \
  /* 0-1: the SDK's initialisation started and finished. */                                        \
  X(Initializing) X(Initialized)                                                                   \
  /* 2-19: a full-screen format asks its tier for an ad. */                                        \
  X(LoadInterstitialHighAd) X(LoadInterstitialMediumAd) X(LoadInterstitialLowAd)                   \
  X(LoadStaticInterstitialHighAd) X(LoadStaticInterstitialMediumAd) X(LoadStaticInterstitialLowAd) \
  X(LoadVideoAd_High_ECPM) X(LoadVideoAd_Medium_ECPM) X(LoadVideoAd_Low_ECPM)                      \
  X(LoadRewardedAd_H_Ecpm) X(LoadRewardedAd_M_Ecpm) X(LoadRewardedAd_L_Ecpm)                       \
  X(LoadRewardedInterstitialAd_H_ECPM) X(LoadRewardedInterstitialAd_M_ECPM)                        \
  X(LoadRewardedInterstitialAd_L_ECPM)                                                             \
  X(LoadAppOpenHighAd) X(LoadAppOpenMediumAd) X(LoadAppOpenLowAd)                                  \
  /* 20-37: the tier delivered an ad.                                                              \
     NOT YET CONFIRMED: the names of 20-28 (interstitial, static interstitial, video) are written  \
     after the pattern of the blocks around them and still need checking against the dashboards'  \
     own names; 29-37 are confirmed. */                                                             \
  X(InterstitialAdLoadedHigh) X(InterstitialAdLoadedMedium) X(InterstitialAdLoadedLow)             \
  X(StaticInterstitialAdLoadedHigh) X(StaticInterstitialAdLoadedMedium)                            \
  X(StaticInterstitialAdLoadedLow)                                                                 \
  X(VideoAdLoaded_H_ECPM) X(VideoAdLoaded_M_ECPM) X(VideoAdLoaded_L_ECPM)                          \
  X(RewardedAdLoaded_H_Ecpm) X(RewardedAdLoaded_M_Ecpm) X(RewardedAdLoaded_L_Ecpm)                 \
  X(RewardedInterstitialLoaded_H_Ecpm) X(RewardedInterstitialLoaded_M_Ecpm)                        \
  X(RewardedInterstitialLoaded_L_Ecpm)                                                             \
  X(AppOpenAdLoadedHigh) X(AppOpenAdLoadedMedium) X(AppOpenAdLoadedLow)                            \
  /* 38-55: the game asked to show the tier's ad. */                                               \
  X(ShowInterstitialAdHigh) X(ShowInterstitialAdMedium) X(ShowInterstitialAdLow)                   \
  X(ShowStaticInterstitialAdHigh) X(ShowStaticInterstitialAdMedium) X(ShowStaticInterstitialAdLow) \
  X(ShowVideoAd_H_ECPM) X(ShowVideoAd_M_ECPM) X(ShowVideoAd_L_ECPM)                                \
  X(ShowRewardedAd_H_Ecpm) X(ShowRewardedAd_M_Ecpm) X(ShowRewardedAd_L_Ecpm)                       \
  X(ShowRewardedInterstitialAd_H_ECPM) X(ShowRewardedInterstitialAd_M_ECPM)                        \
  X(ShowRewardedInterstitialAd_L_ECPM)                                                             \
  X(ShowAppOpenAdHigh) X(ShowAppOpenAdMedium) X(ShowAppOpenAdLow)                                  \
  /* 56-73: the tier's ad is about to cover the screen. */                                         \
  X(InterstitialAdWillDisplayHigh) X(InterstitialAdWillDisplayMedium)                              \
  X(InterstitialAdWillDisplayLow)                                                                  \
  X(StaticInterstitialAdWillDisplayHigh) X(StaticInterstitialAdWillDisplayMedium)                  \
  X(StaticInterstitialAdWillDisplayLow)                                                            \
  X(VideoAdWillDisplay_H_ECPM) X(VideoAdWillDisplay_M_ECPM) X(VideoAdWillDisplay_L_ECPM)           \
  X(RewardedAdWillDisplay_H_Ecpm) X(RewardedAdWillDisplay_M_Ecpm) X(RewardedAdWillDisplay_L_Ecpm)  \
  X(RewardedInterstitialAdWillDisplay_H_ECPM) X(RewardedInterstitialAdWillDisplay_M_ECPM)          \
  X(RewardedInterstitialAdWillDisplay_L_ECPM)                                                      \
  X(AppOpenAdWillDisplayHigh) X(AppOpenAdWillDisplayMedium) X(AppOpenAdWillDisplayLow)             \
  /* 74-91: the tier's ad is on screen. */                                                         \
  X(InterstitialAdDisplayedHigh) X(InterstitialAdDisplayedMedium) X(InterstitialAdDisplayedLow)    \
  X(StaticInterstitialAdDisplayedHigh) X(StaticInterstitialAdDisplayedMedium)                      \
  X(StaticInterstitialAdDisplayedLow)                                                              \
  X(VideoAdDisplayed_H_ECPM) X(VideoAdDisplayed_M_ECPM) X(VideoAdDisplayed_L_ECPM)                 \
  X(RewardedAdDisplayed_H_Ecpm) X(RewardedAdDisplayed_M_Ecpm) X(RewardedAdDisplayed_L_Ecpm)        \
  X(RewardedInterstitialAdDisplayed_H_ECPM) X(RewardedInterstitialAdDisplayed_M_ECPM)              \
  X(RewardedInterstitialAdDisplayed_L_ECPM)                                                        \
  X(AppOpenAdDisplayedHigh) X(AppOpenAdDisplayedMedium) X(AppOpenAdDisplayedLow)                   \
  /* 92-109: the tier answered without an ad. */                                                   \
  X(InterstitialAdNoInventoryHigh) X(InterstitialAdNoInventoryMedium)                              \
  X(InterstitialAdNoInventorylow)                                                                  \
  X(StaticInterstitialAdNoInventoryHigh) X(StaticInterstitialAdNoInventoryMedium)                  \
  X(StaticInterstitialAdNoInventorylow)                                                            \
  X(VideoAdNoInventory_H_ECPM) X(VideoAdNoInventory_M_ECPM) X(VideoAdNoInventory_L_ECPM)           \
  X(RewardedAdNoInventory_H_ECPM) X(RewardedAdNoInventory_M_ECPM) X(RewardedAdNoInventory_L_ECPM)  \
  X(RewardedInterstitialNoInventory_H_ECPM) X(RewardedInterstitialNoInventory_M_ECPM)              \
  X(RewardedInterstitialNoInventory_L_ECPM)                                                        \
  X(AppOpenAdNoInventoryHigh) X(AppOpenAdNoInventoryMedium) X(AppOpenAdNoInventorylow)             \
  /* 110-118: a rewarded video started playing, and the player earned a reward. */                 \
  X(RewardedAdStarted_H_ECPM) X(RewardedAdStarted_M_ECPM) X(RewardedAdStarted_L_ECPM)              \
  X(RewardedAdReward_H_ECPM) X(RewardedAdReward_M_ECPM) X(RewardedAdReward_L_ECPM)                 \
  X(RewardedInterstitialAdReward_H_ECPM) X(RewardedInterstitialAdReward_M_ECPM)                    \
  X(RewardedInterstitialAdReward_L_ECPM)                                                           \
  /* 119-128: the player tapped a full-screen ad (the older formats without their tier). */        \
  X(InterstitialAdClicked) X(StaticInterstitialAdClicked) X(VideoAdClicked) X(RewardedAdClicked)   \
  X(RewardedInterstitialClicked_H_ECPM) X(RewardedInterstitialClicked_M_ECPM)                      \
  X(RewardedInterstitialClicked_L_ECPM)                                                            \
  X(AppOpenAdClicked_H_ECPM) X(AppOpenAdClicked_M_ECPM) X(AppOpenAdClicked_L_ECPM)                 \
  /* 129-146: the player closed the tier's full-screen ad. */                                      \
  X(InterstitialAdClosed_High_ECPM) X(InterstitialAdClosed_Medium_ECPM)                            \
  X(InterstitialAdClosed_Low_ECPM)                                                                 \
  X(StaticInterstitialAdClosed_High_ECPM) X(StaticInterstitialAdClosed_Medium_ECPM)                \
  X(StaticInterstitialAdClosed_Low_ECPM)                                                           \
  X(VideoAdClosed_High_ECPM) X(VideoAdClosed_Medium_ECPM) X(VideoAdClosed_Low_ECPM)                \
  X(RewardedAdClosed_H_ECPM) X(RewardedAdClosed_M_ECPM) X(RewardedAdClosed_L_ECPM)                 \
  X(RewardedInterstitialAdClosed_H_ECPM) X(RewardedInterstitialAdClosed_M_ECPM)                    \
  X(RewardedInterstitialAdClosed_L_ECPM)                                                           \
  X(AppOpenAdClosed_High_ECPM) X(AppOpenAdClosed_Medium_ECPM) X(AppOpenAdClosed_Low_ECPM)          \
  /* 147-149: how the mediation adapters started; a rewarded video that could not be shown. */     \
  X(AdaptersInitialized) X(AdaptersNotInitialized) X(RewardedAdFailedToShow)                       \
  /* 150-161: a banner asks its tier for an ad. */                                                 \
  X(LoadSmallBanner_H_Ecpm) X(LoadSmallBanner_M_Ecpm) X(LoadSmallBanner_L_Ecpm)                    \
  X(LoadSmallAdaptiveBanner_H_Ecpm) X(LoadSmallAdaptiveBanner_M_Ecpm)                              \
  X(LoadSmallAdaptiveBanner_L_Ecpm)                                                                \
  X(LoadSmallSmartBanner_H_Ecpm) X(LoadSmallSmartBanner_M_Ecpm) X(LoadSmallSmartBanner_L_Ecpm)     \
  X(LoadMediumBanner_H_Ecpm) X(LoadMediumBanner_M_Ecpm) X(LoadMediumBanner_L_Ecpm)                 \
  /* 162-173: the game asked to show the tier's banner. */                                         \
  X(ShowSmallBanner_H_Ecpm) X(ShowSmallBanner_M_Ecpm) X(ShowSmallBanner_L_Ecpm)                    \
  X(ShowSmallAdaptiveBanner_H_Ecpm) X(ShowSmallAdaptiveBanner_M_Ecpm)                              \
  X(ShowSmallAdaptiveBanner_L_Ecpm)                                                                \
  X(ShowSmallSmartBanner_H_Ecpm) X(ShowSmallSmartBanner_M_Ecpm) X(ShowSmallSmartBanner_L_Ecpm)     \
  X(ShowMediumBanner_H_Ecpm) X(ShowMediumBanner_M_Ecpm) X(ShowMediumBanner_L_Ecpm)                 \
  /* 174-185: the tier delivered a banner. */                                                      \
  X(SmallBannerLoaded_H_Ecpm) X(SmallBannerLoaded_M_Ecpm) X(SmallBannerLoaded_L_Ecpm)              \
  X(SmallAdaptiveBannerLoaded_H_Ecpm) X(SmallAdaptiveBannerLoaded_M_Ecpm)                          \
  X(SmallAdaptiveBannerLoaded_L_Ecpm)                                                              \
  X(SmallSmartBannerLoaded_H_Ecpm) X(SmallSmartBannerLoaded_M_Ecpm) X(SmallSmartBannerLoaded_L_Ecpm) \
  X(MediumBannerLoaded_H_Ecpm) X(MediumBannerLoaded_M_Ecpm) X(MediumBannerLoaded_L_Ecpm)           \
  /* 186-197: the tier answered without a banner. */                                               \
  X(SmallBannerNoInventory_H_Ecpm) X(SmallBannerNoInventory_M_Ecpm)                                \
  X(SmallBannerNoInventory_L_Ecpm)                                                                 \
  X(SmallAdaptiveBannerNoInventory_H_Ecpm) X(SmallAdaptiveBannerNoInventory_M_Ecpm)                \
  X(SmallAdaptiveBannerNoInventory_L_Ecpm)                                                         \
  X(SmallSmartBannerNoInventory_H_Ecpm) X(SmallSmartBannerNoInventory_M_Ecpm)                      \
  X(SmallSmartBannerNoInventory_L_Ecpm)                                                            \
  X(MediumBannerNoInventory_H_Ecpm) X(MediumBannerNoInventory_M_Ecpm)                              \
  X(MediumBannerNoInventory_L_Ecpm)                                                                \
  /* 198-209: the tier's banner is on screen. */                                                   \
  X(SmallBannerDisplayed_H_Ecpm) X(SmallBannerDisplayed_M_Ecpm) X(SmallBannerDisplayed_L_Ecpm)     \
  X(SmallAdaptiveBannerDisplayed_H_Ecpm) X(SmallAdaptiveBannerDisplayed_M_Ecpm)                    \
  X(SmallAdaptiveBannerDisplayed_L_Ecpm)                                                           \
  X(SmallSmartBannerDisplayed_H_Ecpm) X(SmallSmartBannerDisplayed_M_Ecpm)                          \
  X(SmallSmartBannerDisplayed_L_Ecpm)                                                              \
  X(MediumBannerDisplayed_H_Ecpm) X(MediumBannerDisplayed_M_Ecpm) X(MediumBannerDisplayed_L_Ecpm)  \
  /* 210-213: the player tapped a banner. */                                                       \
  X(SmallBannerClicked) X(SmallAdaptiveBannerClicked) X(SmallSmartBannerClicked)                   \
  X(MediumBannerClicked)                                                                           \
  /* 214-225: the player came back from the tier's banner. */                                      \
  X(SmallBannerClosed_H_Ecpm) X(SmallBannerClosed_M_Ecpm) X(SmallBannerClosed_L_Ecpm)              \
  X(SmallAdaptiveBannerClosed_H_Ecpm) X(SmallAdaptiveBannerClosed_M_Ecpm)                          \
  X(SmallAdaptiveBannerClosed_L_Ecpm)                                                              \
  X(SmallSmartBannerClosed_H_Ecpm) X(SmallSmartBannerClosed_M_Ecpm) X(SmallSmartBannerClosed_L_Ecpm) \
  X(MediumBannerClosed_H_Ecpm) X(MediumBannerClosed_M_Ecpm) X(MediumBannerClosed_L_Ecpm)           \
  /* 226-229: a show was asked for while the phone was offline. */                                 \
  X(SmallBannerOflline) X(InterstialOffline) X(StaticInterstialOffline) X(RewardOFline)

#define REDMARCH_ADMOB_GA_ENUMERATOR(name) name,
enum class AdmobGAEvents : std::int32_t { REDMARCH_ADMOB_GA_EVENTS(REDMARCH_ADMOB_GA_ENUMERATOR) };
#undef REDMARCH_ADMOB_GA_ENUMERATOR

inline constexpr std::size_t kAdmobGAEventCount = 230;

// The enumerator's name ("InterstialOffline"); empty for a value outside 0..229.
std::string_view NameOf(AdmobGAEvents event);
// Every name, by value.
std::span<const std::string_view> AdmobGAEventNames();
