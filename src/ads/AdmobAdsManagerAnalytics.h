#pragma once

#include <string_view>

// The ad manager's analytics report. Analytics are a side matter: a report that cannot be made
// (offline, the service failing) must never stop the ad flow that made it.
struct AdmobAdsManagerAnalytics {
  // Offline: nothing is sent or logged. Otherwise the event goes to Analytics and the log says
  // so; a failing service is caught and its reason logged.
  static void FirebaseEvent(std::string_view eventName);
};
