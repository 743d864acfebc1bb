/*
 * Returns the manager's static state to its start values and lists its next-tier hooks. Statics
 * outlive any single manager, so without the reset tier flags, loaded marks and hook entries would
 * carry over into the next launch made in the same process. The reset clears hooks through the
 * same list that tools read, so a new hook has to be added there to be cleared.
 */
#include "ads/AdmobAdsManager.h"

void AdmobAdsManager::ResetForProcessStart() {
  // Destroys nothing: a manager still alive finds a different Instance in its destructor and
  // leaves it alone.
  Instance = nullptr;
  // The flags that start true. A new static flag belongs in this loop or the next, matching its
  // initializer in the header; after both, each format's tiers read true, false, false.
  for (bool* high : {&Interstitial_High, &Interstitial_High_Set2, &StaticInterstitial_High, &Video_High_Ecpm,
                     &SmallBanner_High_Ecpm, &smallAdaptiveBanner_High_Ecpm, &SmallSmartBanner_High_Ecpm,
                     &MediumBanner_High_Ecpm, &RewardVideo_High_ECPM, &RewardInterstitial_High_ECPM, &appOpen_High,
                     &Check_SM_High_Ecpm, &firstInerstitial_Set_priority})
    *high = true;
  for (bool* low : {&Interstitial_Medium, &Interstitial_Low, &Interstitial_Medium_Set2, &Interstitial_Low_Set2,
                    &StaticInterstitial_Medium, &StaticInterstitial_Low, &Video_Medium_Ecpm, &Video_Low_Ecpm,
                    &SmallBanner_Medium_Ecpm, &SmallBanner_LowEcpm, &SmallAdaptiveBanner_Medium_Ecpm,
                    &SmallAdaptiveBanner_Low_Ecpm, &SmallSmartBanner_Medium_Ecpm, &SmallSmartBanner_Low_Ecpm,
                    &MediumBanner_Medium_Ecpm, &MediumBanner_Low_Ecpm, &RewardVideo_Medium_Ecpm, &RewardVideo_Low_Ecpm,
                    &RewardInterstitial_Medium_Ecpm, &RewardInterstitial_Low_Ecpm, &appOpen_Medium, &appOpen_Low,
                    &Check_SM_Medium_Ecpm, &Check_SM_LowEcpm, &SM_High_Ecpm_Loaded, &SM_Medium_Ecpm_Loaded,
                    &SM_LowEcpm_Loaded, &interShowCheck, &isSmallBannerLoaded, &SmallBannerShowdOnce,
                    &isMediumBannerLoaded, &MediumBannerShowdOnce, &appopenHighECPMLoaded, &appopenMediumECPMLoaded,
                    &appopenLowECPMLoaded})
    *low = false;
  LoadedInterstitialvalue = LoadedInterstitialvalue_Set2 = 0;
  // Keeps a callback from an earlier show from being called after the reset.
  NotifyReward = nullptr;
  for (const auto& [name, hook] : NamedHooks()) hook->Clear();
}

const std::vector<std::pair<const char*, NextTierHook*>>& AdmobAdsManager::NamedHooks() {
  // Built on the first call and shared afterwards. The pointers lead to static members, so they
  // stay valid whichever manager exists.
  static const std::vector<std::pair<const char*, NextTierHook*>> hooks = {
      {"mediumECPM", &mediumECPM},
      {"lowEcpm", &lowEcpm},
      {"mediumECPM_Set2", &mediumECPM_Set2},
      {"lowEcpm_Set2", &lowEcpm_Set2},
      {"mediumECPMStatic", &mediumECPMStatic},
      {"lowEcpmStatic", &lowEcpmStatic},
      {"videomediumEcpm", &videomediumEcpm},
      {"videoLowEcpm", &videoLowEcpm},
      {"SmallBannerMediumECPM", &SmallBannerMediumECPM},
      {"SmallBannerLowEcpm", &SmallBannerLowEcpm},
      {"SM_MediumECPM", &SM_MediumECPM},
      {"SmallAdaptivebannerMediumEcpm", &SmallAdaptivebannerMediumEcpm},
      {"SmallAdaptivebannerLowEcpm", &SmallAdaptivebannerLowEcpm},
      {"SmallsmartBannermediumEcpm", &SmallsmartBannermediumEcpm},
      {"SmallsmartBannerLowEcpm", &SmallsmartBannerLowEcpm},
      {"MediumbannerMediumEcpm", &MediumbannerMediumEcpm},
      {"MediumbannerLowEcpm", &MediumbannerLowEcpm},
      {"RewardVideoMediumECPM", &RewardVideoMediumECPM},
      {"RewardVideoLowECPM", &RewardVideoLowECPM},
      {"RewardInterstitialMediumECPM", &RewardInterstitialMediumECPM},
      {"RewardInterstitialLowECPM", &RewardInterstitialLowECPM},
      {"appOpenMediumECPM", &appOpenMediumECPM},
      {"appOpenLowECPM", &appOpenLowECPM},
  };
  return hooks;
}
