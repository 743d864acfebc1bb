/*
 * Makes the ad layer's state readable by text name through the state registry. Two handlers are
 * registered, one per prefix, and each gets a name and answers with a value or with nothing when
 * it does not know the name. The manager's handler tries its static members first and then the
 * live instance; the mediation handler turns a status into its name. Values are read at the moment
 * of the query, and nothing here changes them.
 */
#include "ads/AdsState.h"

#include <map>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "engine/core/StateRegistry.h"

namespace {

using M = AdmobAdsManager;

// The map is built once but holds addresses, so a lookup sees the flag's current value.
// std::less<> lets find take a string_view without building a std::string. A new static flag can
// be read by name only after it gets a row here, and the match is case-sensitive:
// smallAdaptiveBanner_High_Ecpm starts with a small letter, its Medium and Low siblings with a
// capital.
const std::map<std::string, bool*, std::less<>>& StaticFlags() {
  static const std::map<std::string, bool*, std::less<>> flags = {
      {"Interstitial_High", &M::Interstitial_High}, {"Interstitial_Medium", &M::Interstitial_Medium},
      {"Interstitial_Low", &M::Interstitial_Low}, {"Interstitial_High_Set2", &M::Interstitial_High_Set2},
      {"Interstitial_Medium_Set2", &M::Interstitial_Medium_Set2}, {"Interstitial_Low_Set2", &M::Interstitial_Low_Set2},
      {"StaticInterstitial_High", &M::StaticInterstitial_High},
      {"StaticInterstitial_Medium", &M::StaticInterstitial_Medium},
      {"StaticInterstitial_Low", &M::StaticInterstitial_Low}, {"Video_High_Ecpm", &M::Video_High_Ecpm},
      {"Video_Medium_Ecpm", &M::Video_Medium_Ecpm}, {"Video_Low_Ecpm", &M::Video_Low_Ecpm},
      {"SmallBanner_High_Ecpm", &M::SmallBanner_High_Ecpm}, {"SmallBanner_Medium_Ecpm", &M::SmallBanner_Medium_Ecpm},
      {"SmallBanner_LowEcpm", &M::SmallBanner_LowEcpm},
      {"smallAdaptiveBanner_High_Ecpm", &M::smallAdaptiveBanner_High_Ecpm},
      {"SmallAdaptiveBanner_Medium_Ecpm", &M::SmallAdaptiveBanner_Medium_Ecpm},
      {"SmallAdaptiveBanner_Low_Ecpm", &M::SmallAdaptiveBanner_Low_Ecpm},
      {"SmallSmartBanner_High_Ecpm", &M::SmallSmartBanner_High_Ecpm},
      {"SmallSmartBanner_Medium_Ecpm", &M::SmallSmartBanner_Medium_Ecpm},
      {"SmallSmartBanner_Low_Ecpm", &M::SmallSmartBanner_Low_Ecpm},
      {"MediumBanner_High_Ecpm", &M::MediumBanner_High_Ecpm}, {"MediumBanner_Medium_Ecpm", &M::MediumBanner_Medium_Ecpm},
      {"MediumBanner_Low_Ecpm", &M::MediumBanner_Low_Ecpm}, {"RewardVideo_High_ECPM", &M::RewardVideo_High_ECPM},
      {"RewardVideo_Medium_Ecpm", &M::RewardVideo_Medium_Ecpm}, {"RewardVideo_Low_Ecpm", &M::RewardVideo_Low_Ecpm},
      {"RewardInterstitial_High_ECPM", &M::RewardInterstitial_High_ECPM},
      {"RewardInterstitial_Medium_Ecpm", &M::RewardInterstitial_Medium_Ecpm},
      {"RewardInterstitial_Low_Ecpm", &M::RewardInterstitial_Low_Ecpm}, {"appOpen_High", &M::appOpen_High},
      {"appOpen_Medium", &M::appOpen_Medium}, {"appOpen_Low", &M::appOpen_Low},
      {"Check_SM_High_Ecpm", &M::Check_SM_High_Ecpm}, {"Check_SM_Medium_Ecpm", &M::Check_SM_Medium_Ecpm},
      {"Check_SM_LowEcpm", &M::Check_SM_LowEcpm}, {"SM_High_Ecpm_Loaded", &M::SM_High_Ecpm_Loaded},
      {"SM_Medium_Ecpm_Loaded", &M::SM_Medium_Ecpm_Loaded}, {"SM_LowEcpm_Loaded", &M::SM_LowEcpm_Loaded},
      {"firstInerstitial_Set_priority", &M::firstInerstitial_Set_priority}, {"interShowCheck", &M::interShowCheck},
      {"isSmallBannerLoaded", &M::isSmallBannerLoaded}, {"SmallBannerShowdOnce", &M::SmallBannerShowdOnce},
      {"isMediumBannerLoaded", &M::isMediumBannerLoaded}, {"MediumBannerShowdOnce", &M::MediumBannerShowdOnce},
      {"appopenHighECPMLoaded", &M::appopenHighECPMLoaded}, {"appopenMediumECPMLoaded", &M::appopenMediumECPMLoaded},
      {"appopenLowECPMLoaded", &M::appopenLowECPMLoaded},
  };
  return flags;
}

// The live manager's own fields; nothing while there is none.
std::optional<StateValue> InstanceField(std::string_view name) {
  const M* m = M::Instance;
  if (!m) return std::nullopt;
  // Unlike the static flags, these are copies of the values, so the array is filled afresh on each
  // call and must not become static.
  const std::pair<const char*, bool> fields[] = {
      {"ADS_Test", m->ADS_Test},           {"isAdmobInitialized", m->isAdmobInitialized},
      {"ForeGroundedAD", m->ForeGroundedAD}, {"isInternetAvailable", m->isInternetAvailable},
      {"canShowAppOpen", m->canShowAppOpen},
  };
  for (const auto& [field, value] : fields)
    if (name == field) return StateValue{value};
  constexpr std::string_view kRecord = "ADMOB_ID.";
  // For "ADMOB_ID.ADMOB_APP_ID" the first 9 characters are cut off and Find gets "ADMOB_APP_ID". A
  // field the record does not have falls through to the empty result.
  if (name.starts_with(kRecord))
    if (const std::string* unit = m->ADMOB_ID->Find(name.substr(kRecord.size()))) return StateValue{*unit};
  return std::nullopt;
}

std::optional<StateValue> Manager(std::string_view name) {
  // The first match wins, so a static flag would hide an instance field of the same name.
  // Everything up to the last line is static and can be read even while no manager exists.
  if (auto it = StaticFlags().find(name); it != StaticFlags().end()) return StateValue{*it->second};
  if (name == "LoadedInterstitialvalue") return StateValue{static_cast<long long>(M::LoadedInterstitialvalue)};
  if (name == "LoadedInterstitialvalue_Set2")
    return StateValue{static_cast<long long>(M::LoadedInterstitialvalue_Set2)};
  // Reports only whether NotifyReward converts to true, whereas the named hooks below report their
  // Count() as a number.
  if (name == "NotifyReward") return StateValue{static_cast<bool>(M::NotifyReward)};
  for (const auto& [hookName, hook] : M::NamedHooks())
    if (name == hookName) return StateValue{static_cast<long long>(hook->Count())};
  // An empty result from here can mean either an unknown name or that no manager is alive; the
  // caller cannot tell the two apart.
  return InstanceField(name);
}

std::optional<StateValue> Status(std::string_view name) {
  // Holds addresses, and only the status whose name matches is read. The answer is the text NameOf
  // gives for it, copied into a string, not its number.
  const std::pair<const char*, AdLoadingStatus*> statuses[] = {
      {"iAdStatus", &MediationHandler::iAdStatus},
      {"iAdSet2Status", &MediationHandler::iAdSet2Status},
      {"iAdStatusStatic", &MediationHandler::iAdStatusStatic},
      {"smallBannerStatus", &MediationHandler::smallBannerStatus},
      {"smallAdaptiveBannerStatus", &MediationHandler::smallAdaptiveBannerStatus},
      {"smallSmartBannerStatus", &MediationHandler::smallSmartBannerStatus},
      {"mediumBannerStatus", &MediationHandler::mediumBannerStatus},
      {"vAdStatus", &MediationHandler::vAdStatus},
      {"rAdStatus", &MediationHandler::rAdStatus},
      {"riAdStatus", &MediationHandler::riAdStatus},
      {"aoAdStatus", &MediationHandler::aoAdStatus},
  };
  for (const auto& [field, status] : statuses)
    if (name == field) return StateValue{std::string(NameOf(*status))};
  return std::nullopt;
}

}  // namespace

// None of these names can be queried before this has run. The handlers compare names without the
// prefix, such as "iAdStatus" for "MediationHandler.iAdStatus", so the closing dot has to stay
// part of each prefix.
void RegisterAdsState() {
  StateRegistry::RegisterPrefix("AdmobAdsManager.", Manager);
  StateRegistry::RegisterPrefix("MediationHandler.", Status);
}
