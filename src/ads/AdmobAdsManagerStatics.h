#pragma once

// The ad manager's statics, spelled once. This list makes their declarations in AdmobAdsManager,
// the reset of a fresh launch and the names tools read them by ("AdmobAdsManager.<name>": flags
// as booleans, ints as numbers, NotifyReward as whether one is set, hooks as their entry count).
//
// Rows are VALUE(type, name, start) or HOOK(name); a hook starts empty.
#define REDMARCH_ADMOB_MANAGER_STATICS(VALUE, HOOK)                                             \
  /* Tier flags, (High, Medium, Low) per format: every format starts at High. */               \
  VALUE(bool, Interstitial_High, true)                                                          \
  VALUE(bool, Interstitial_Medium, false)                                                       \
  VALUE(bool, Interstitial_Low, false)                                                          \
  VALUE(bool, Interstitial_High_Set2, true)                                                     \
  VALUE(bool, Interstitial_Medium_Set2, false)                                                  \
  VALUE(bool, Interstitial_Low_Set2, false)                                                     \
  VALUE(bool, StaticInterstitial_High, true)                                                    \
  VALUE(bool, StaticInterstitial_Medium, false)                                                 \
  VALUE(bool, StaticInterstitial_Low, false)                                                    \
  VALUE(bool, Video_High_Ecpm, true)                                                            \
  VALUE(bool, Video_Medium_Ecpm, false)                                                         \
  VALUE(bool, Video_Low_Ecpm, false)                                                            \
  VALUE(bool, SmallBanner_High_Ecpm, true)                                                      \
  VALUE(bool, SmallBanner_Medium_Ecpm, false)                                                   \
  VALUE(bool, SmallBanner_LowEcpm, false)                                                       \
  VALUE(bool, smallAdaptiveBanner_High_Ecpm, true)                                              \
  VALUE(bool, SmallAdaptiveBanner_Medium_Ecpm, false)                                           \
  VALUE(bool, SmallAdaptiveBanner_Low_Ecpm, false)                                              \
  VALUE(bool, SmallSmartBanner_High_Ecpm, true)                                                 \
  VALUE(bool, SmallSmartBanner_Medium_Ecpm, false)                                              \
  VALUE(bool, SmallSmartBanner_Low_Ecpm, false)                                                 \
  VALUE(bool, MediumBanner_High_Ecpm, true)                                                     \
  VALUE(bool, MediumBanner_Medium_Ecpm, false)                                                  \
  VALUE(bool, MediumBanner_Low_Ecpm, false)                                                     \
  VALUE(bool, RewardVideo_High_ECPM, true)                                                      \
  VALUE(bool, RewardVideo_Medium_Ecpm, false)                                                   \
  VALUE(bool, RewardVideo_Low_Ecpm, false)                                                      \
  VALUE(bool, RewardInterstitial_High_ECPM, true)                                               \
  VALUE(bool, RewardInterstitial_Medium_Ecpm, false)                                            \
  VALUE(bool, RewardInterstitial_Low_Ecpm, false)                                               \
  VALUE(bool, appOpen_High, true)                                                               \
  VALUE(bool, appOpen_Medium, false)                                                            \
  VALUE(bool, appOpen_Low, false)                                                               \
  /* The small banner's upgrade check, and which of its tiers delivered. */                    \
  VALUE(bool, Check_SM_High_Ecpm, true)                                                         \
  VALUE(bool, Check_SM_Medium_Ecpm, false)                                                      \
  VALUE(bool, Check_SM_LowEcpm, false)                                                          \
  VALUE(bool, SM_High_Ecpm_Loaded, false)                                                       \
  VALUE(bool, SM_Medium_Ecpm_Loaded, false)                                                     \
  VALUE(bool, SM_LowEcpm_Loaded, false)                                                         \
  /* The two interstitial sets' competition. */                                                 \
  VALUE(bool, firstInerstitial_Set_priority, true)                                              \
  VALUE(bool, interShowCheck, false)                                                            \
  VALUE(int, LoadedInterstitialvalue, 0)                                                        \
  VALUE(int, LoadedInterstitialvalue_Set2, 0)                                                   \
  /* Banner display state. */                                                                   \
  VALUE(bool, isSmallBannerLoaded, false)                                                       \
  VALUE(bool, SmallBannerShowdOnce, false)                                                      \
  VALUE(bool, isMediumBannerLoaded, false)                                                      \
  VALUE(bool, MediumBannerShowdOnce, false)                                                     \
  /* Which app-open tier holds a loaded ad. */                                                  \
  VALUE(bool, appopenHighECPMLoaded, false)                                                     \
  VALUE(bool, appopenMediumECPMLoaded, false)                                                   \
  VALUE(bool, appopenLowECPMLoaded, false)                                                      \
  /* The reward callback of the last rewarded show, shared by both rewarded formats. */        \
  VALUE(MediationHandler::RewardUserDelegate, NotifyReward, )                                   \
  /* Next-tier hooks: the Medium hook runs when a High load fails, the Low hook when a Medium  \
     one does; their entries call the format's load again. */                                   \
  HOOK(mediumECPM) HOOK(lowEcpm)                                                                \
  HOOK(mediumECPM_Set2) HOOK(lowEcpm_Set2)                                                      \
  HOOK(mediumECPMStatic) HOOK(lowEcpmStatic)                                                    \
  HOOK(videomediumEcpm) HOOK(videoLowEcpm)                                                      \
  HOOK(SmallBannerMediumECPM) HOOK(SmallBannerLowEcpm)                                          \
  HOOK(SM_MediumECPM)                                                                           \
  HOOK(SmallAdaptivebannerMediumEcpm) HOOK(SmallAdaptivebannerLowEcpm)                          \
  HOOK(SmallsmartBannermediumEcpm) HOOK(SmallsmartBannerLowEcpm)                                \
  HOOK(MediumbannerMediumEcpm) HOOK(MediumbannerLowEcpm)                                        \
  HOOK(RewardVideoMediumECPM) HOOK(RewardVideoLowECPM)                                          \
  HOOK(RewardInterstitialMediumECPM) HOOK(RewardInterstitialLowECPM)                            \
  HOOK(appOpenMediumECPM) HOOK(appOpenLowECPM)

#define REDMARCH_DECLARE_NEXT_TIER_HOOK(name) static inline NextTierHook name;
