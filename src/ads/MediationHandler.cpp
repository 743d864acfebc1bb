/*
 * Gives the ad operations text names and makes the shared loading statuses resettable and readable
 * by name. The constructor registers the operations; shows that take a position go through a
 * wrapper that checks the int code before the show runs. The reset and the lookup by name both
 * expand the header's status list, so a status added there is covered by both.
 */
#include "ads/MediationHandler.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/StateRegistry.h"

namespace {

// A handler's state is its statics; a field here would be a second copy per manager.
static_assert(sizeof(MediationHandler) == sizeof(Component));

// Compares against the bare member name, so "iAdStatus" matches while "MediationHandler.iAdStatus"
// does not. With that status at Loading the result is the text "Loading"; an unlisted name gives
// nullopt.
std::optional<StateValue> StatusNamed(std::string_view name) {
#define REDMARCH_READ_AD_STATUS(status) \
  if (name == #status) return StateValue{std::string(NameOf(MediationHandler::status))};
  REDMARCH_AD_STATUSES(REDMARCH_READ_AD_STATUS)
#undef REDMARCH_READ_AD_STATUS
  return std::nullopt;
}

}  // namespace

// The range check comes first because the cast checks nothing: 7 or -1 would pass through as a
// position without an enumerator. The bounds rely on Top and Center being the lowest and highest
// enumerators.
ads::AdPosition AdPositionFromCode(int code) {
  if (code < static_cast<int>(ads::AdPosition::Top) ||
      code > static_cast<int>(ads::AdPosition::Center))
    throw std::out_of_range("ad position " + std::to_string(code) + " is outside 0..6");
  return static_cast<ads::AdPosition>(code);
}

MediationHandler::MediationHandler() {
  // These pointers name virtual members, so a later call lands in the concrete manager's override,
  // although that part of the object is not yet constructed here.
  Expose("LoadSmallBanner", &MediationHandler::LoadSmallBanner);
  Expose("LoadMediumBanner", &MediationHandler::LoadMediumBanner);
  Expose("LoadSmallAdaptiveBanner", &MediationHandler::LoadSmallAdaptiveBanner);
  Expose("LoadInterstitial", &MediationHandler::LoadInterstitial);
  Expose("LoadInterstitial_Set2", &MediationHandler::LoadInterstitial_Set2);
  Expose("LoadStaticInterstitial", &MediationHandler::LoadStaticInterstitial);
  Expose("LoadVideo", &MediationHandler::LoadVideo);
  Expose("LoadRewardedVideo", &MediationHandler::LoadRewardedVideo);
  Expose("LoadRewardedInterstitial", &MediationHandler::LoadRewardedInterstitial);
  Expose("LoadAppOpenAd", &MediationHandler::LoadAppOpenAd);
  Expose("ShowInterstitial", &MediationHandler::ShowInterstitial);
  Expose("ShowInterstitial_Set2", &MediationHandler::ShowInterstitial_Set2);
  Expose("ShowStaticInterstitial", &MediationHandler::ShowStaticInterstitial);
  Expose("ShowVideo", &MediationHandler::ShowVideo);
  Expose("HideSmallBannerEvent", &MediationHandler::HideSmallBannerEvent);
  Expose("HideSmallAdaptiveBannerEvent", &MediationHandler::HideSmallAdaptiveBannerEvent);
  Expose("HideSmallSmartBannerEvent", &MediationHandler::HideSmallSmartBannerEvent);
  Expose("HideMediumBannerEvent", &MediationHandler::HideMediumBannerEvent);
  Expose("ShowAppOpenAd", &MediationHandler::ShowAppOpenAd);
  Expose("showLoading", &MediationHandler::showLoading);
  Expose("hideSmallBanner", &MediationHandler::hideSmallBanner);
  Expose("HideSmallAdaptiveBanner", &MediationHandler::HideSmallAdaptiveBanner);
  Expose("hideMediumBanner", &MediationHandler::hideMediumBanner);

  // Buttons and the console pass a position as its int code.
  const auto exposePosition = [this](std::string name,
                                     void (MediationHandler::*show)(ads::AdPosition)) {
    // `show` is captured by value because it is a parameter that is gone once the constructor
    // returns.
    AddOperation(std::move(name), OperationArgKind::Int, [this, show](const OperationArg& arg) {
      (this->*show)(AdPositionFromCode(std::get<int>(arg)));
    });
  };
  exposePosition("ShowSmallBanner", &MediationHandler::ShowSmallBanner);
  exposePosition("ShowSmallAdaptiveBanner", &MediationHandler::ShowSmallAdaptiveBanner);
  exposePosition("ShowSmallSmartBanner", &MediationHandler::ShowSmallSmartBanner);
  exposePosition("ShowMediumBanner", &MediationHandler::ShowMediumBanner);
  exposePosition("ShowSbanner", &MediationHandler::ShowSbanner);
  exposePosition("showSAdaptiveBanner", &MediationHandler::showSAdaptiveBanner);
  exposePosition("ShowMbanner", &MediationHandler::ShowMbanner);
}

// Readiness, show and load here all concern the rewarded interstitial, not the rewarded video.
void MediationHandler::showRewardedVideoAd(RewardUserDelegate rewardUser) {
  if (IsRewardedInterstitialAdReady())
    ShowRewardedInterstitialAd(std::move(rewardUser));
  else
    LoadRewardedInterstitial();
}

// Statics outlive any one manager, and a leftover Loading would stop the next load at its guard.
void MediationHandler::ResetForProcessStart() {
#define REDMARCH_RESET_AD_STATUS(name) name = AdLoadingStatus::NotLoaded;
  REDMARCH_AD_STATUSES(REDMARCH_RESET_AD_STATUS)
#undef REDMARCH_RESET_AD_STATUS
}

void MediationHandler::RegisterState() {
  // Registers the function, not values, so a lookup reads the status current at that moment.
  StateRegistry::RegisterPrefix("MediationHandler.", StatusNamed);
}
