// `call` of the three rewarded shows. A reward panel passes them the callback that pays the
// player; from the console they get one that only says it ran, so a QA script sees every payment
// the game makes, when the game makes it, in the log.
#include <string_view>

#include "ads/MediationHandler.h"
#include "app/automation/Requests.h"
#include "engine/log/Logging.h"

bool CallRewardedShow(Component& component, std::string_view method) {
  auto* handler = dynamic_cast<MediationHandler*>(&component);
  if (!handler) return false;
  const auto reward = [] { Logging::Log("console reward callback ran"); };
  if (method == "ShowRewardedVideo")
    handler->ShowRewardedVideo(reward);
  else if (method == "ShowRewardedInterstitialAd")
    handler->ShowRewardedInterstitialAd(reward);
  else if (method == "showRewardedVideoAd")
    handler->showRewardedVideoAd(reward);
  else
    return false;
  return true;
}
