/*
 * Reports one event by name: an unreachable network ends the call before the try block, and the
 * success line is logged only when LogEvent returns without throwing.
 */
#include "ads/AdmobAdsManagerAnalytics.h"

#include <exception>
#include <string>

#include "engine/log/Logging.h"
#include "sdk/Device.h"
#include "sdk/analytics/Analytics.h"

void AdmobAdsManagerAnalytics::FirebaseEvent(std::string_view eventName) {
  if (!Device::reachable()) return;
  try {
    Analytics::LogEvent(eventName);
    Logging::Log("<color=green>Analytics: Successfully Trigger:</color>  " +
                 std::string(eventName));
  } catch (const std::exception& e) {
    Logging::Log(std::string("Analytics: Error in Analytics: ") + e.what());
  }
}
