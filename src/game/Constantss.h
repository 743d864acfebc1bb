#pragma once

#include <string>

// Process-wide switches with fixed starting values.
struct Constantss {
  // "0" turns off the loading of video interstitials, rewarded videos, rewarded interstitials
  // and app-open ads.
  static inline std::string adsRemoteConfigStatus = "1";
  static inline bool isAdPlaying = false;

  static void ResetForProcessStart();
};
