#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/AdmobGAEvents.h"
#include "engine/core/Object.h"

class AdmobAdsManager;

// The parts every format's steps are made of, whatever kind of ad it serves: its three tiers,
// one step's log line and report, and the hand-off of a handler's step to the main thread.

enum AdTier { kHigh = 0, kMedium = 1, kLow = 2 };

// One step's log line and report; no line or no report: none is made.
struct Says {
  constexpr Says(const char* line = nullptr, std::optional<AdmobGAEvents> report = std::nullopt)
      : log(line), event(report) {}
  const char* log;
  std::optional<AdmobGAEvents> event;
};

namespace ad_steps {

// The tier below; Low has none and answers Low.
AdTier Next(AdTier tier);
void Say(const Says& says, const std::string& appended = "");  // log, then report
void Log(const Says& says, const std::string& appended = "");
void Report(const Says& says);
// A handler's whole work: hand its step to the main thread, where the manager may be gone.
void HandOff(const Ref<AdmobAdsManager>& self, std::function<void(AdmobAdsManager&)> step);

}  // namespace ad_steps
