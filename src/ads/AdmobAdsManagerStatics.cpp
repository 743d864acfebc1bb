/*
 * Exposes the manager's state by name and resets it for a fresh launch. The lookups, the reset and
 * the hook list expand the same macro list of statics, so a static added there reaches all of them
 * without edits here. Fields of the live manager are listed by hand in InstanceField.
 */
#include "ads/AdmobAdsManager.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/StateRegistry.h"

namespace {

using M = AdmobAdsManager;

std::optional<StateValue> StaticNamed(std::string_view name) {
#define REDMARCH_READ_VALUE(type, field, start) \
  if (name == #field) return StateOf(M::field);
// A hook has no plain value to show, so its name answers with its entry count.
#define REDMARCH_READ_HOOK(field) \
  if (name == #field) return StateValue{static_cast<long long>(M::field.Count())};
  REDMARCH_ADMOB_MANAGER_STATICS(REDMARCH_READ_VALUE, REDMARCH_READ_HOOK)
#undef REDMARCH_READ_HOOK
#undef REDMARCH_READ_VALUE
  return std::nullopt;
}

// The live manager's own fields; nothing while there is none.
std::optional<StateValue> InstanceField(std::string_view name) {
  const M* m = M::Instance;
  if (!m) return std::nullopt;
  const std::pair<const char*, bool> fields[] = {
      {"ADS_Test", m->ADS_Test},           {"isAdmobInitialized", m->isAdmobInitialized},
      {"ForeGroundedAD", m->ForeGroundedAD}, {"isInternetAvailable", m->isInternetAvailable},
      {"canShowAppOpen", m->canShowAppOpen}, {"isSmallAdaptiveBannerLoaded", m->isSmallAdaptiveBannerLoaded},
      {"isSmallSmartBannerLoaded", m->isSmallSmartBannerLoaded},
      {"rewardedInterstitialHighECPMLoaded", m->rewardedInterstitialHighECPMLoaded},
      {"rewardedInterstitialMediumECPMLoaded", m->rewardedInterstitialMediumECPMLoaded},
      {"rewardedInterstitialLowECPMLoaded", m->rewardedInterstitialLowECPMLoaded},
      {"isShowingAppOpenAd", m->isShowingAppOpenAd},
  };
  for (const auto& [field, value] : fields)
    if (name == field) return StateValue{value};
  constexpr std::string_view kRecord = "ADMOB_ID.";
  // The rest of the name is looked up in the record in use, so the same name gives a test or a
  // live id depending on ADMOB_ID.
  if (name.starts_with(kRecord))
    if (const std::string* unit = m->ADMOB_ID->Find(name.substr(kRecord.size())))
      return StateValue{*unit};
  return std::nullopt;
}

std::optional<StateValue> Named(std::string_view name) {
  // Statics come first, so they can be read even while no manager exists.
  if (auto value = StaticNamed(name)) return value;
  return InstanceField(name);
}

}  // namespace

void AdmobAdsManager::ResetForProcessStart() {
  // Only forgets the manager; the object itself is not destroyed here.
  Instance = nullptr;
#define REDMARCH_RESET_HOOK(name) name.Clear();
  REDMARCH_ADMOB_MANAGER_STATICS(REDMARCH_RESET_STATIC_FIELD, REDMARCH_RESET_HOOK)
#undef REDMARCH_RESET_HOOK
}

void AdmobAdsManager::RegisterState() { StateRegistry::RegisterPrefix("AdmobAdsManager.", Named); }

const std::vector<std::pair<const char*, NextTierHook*>>& AdmobAdsManager::NamedHooks() {
#define REDMARCH_NO_VALUE(type, name, start)
#define REDMARCH_NAMED_HOOK(name) {#name, &name},
  // Values expand to nothing, leaving only hooks in the list. The pointers stay valid because the
  // hooks are static.
  static const std::vector<std::pair<const char*, NextTierHook*>> hooks = {
      REDMARCH_ADMOB_MANAGER_STATICS(REDMARCH_NO_VALUE, REDMARCH_NAMED_HOOK)};
#undef REDMARCH_NAMED_HOOK
#undef REDMARCH_NO_VALUE
  return hooks;
}
