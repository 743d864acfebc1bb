#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdmobGAEvents.h"
#include "engine/core/Object.h"
#include "sdk/ads/AdSdk.h"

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

// The first tier whose flag is set (High before Medium before Low) in a table of three rows
// that each point at their flag; none when no flag is.
template <class Row>
std::optional<AdTier> Flagged(const Row (&tiers)[3]) {
  for (AdTier tier : {kHigh, kMedium, kLow})
    if (*tiers[tier].flag) return tier;
  return std::nullopt;
}
// Only `tier`'s flag set.
template <class Row>
void FlagsTo(const Row (&tiers)[3], AdTier tier) {
  for (AdTier t : {kHigh, kMedium, kLow}) *tiers[t].flag = t == tier;
}

// The tier below; Low has none and answers Low.
AdTier Next(AdTier tier);
void Say(const Says& says, const std::string& appended = "");  // log, then report
void Log(const Says& says, const std::string& appended = "");
void Report(const Says& says);
// A handler's whole work: hand its step to the main thread, where the manager may be gone.
void HandOff(const Ref<AdmobAdsManager>& self, std::function<void(AdmobAdsManager&)> step);

// The completion of a load by unit (rewarded interstitial, app-open): the failure or the
// delivered ad, taken along by value, handed to the main thread to `failed` or `delivered`.
template <class Ad>
std::function<void(std::shared_ptr<Ad>, const ads::LoadAdError*)> LoadAnswer(
    const Ref<AdmobAdsManager>& self, AdTier tier, void (*failed)(AdmobAdsManager&, AdTier, const ads::LoadAdError&),
    void (*delivered)(AdmobAdsManager&, AdTier, std::shared_ptr<Ad>)) {
  return [self, tier, failed, delivered](std::shared_ptr<Ad> ad, const ads::LoadAdError* error) {
    if (error)
      HandOff(self, [tier, failed, failure = *error](AdmobAdsManager& m) { failed(m, tier, failure); });
    else
      HandOff(self, [tier, delivered, ad = std::move(ad)](AdmobAdsManager& m) { delivered(m, tier, ad); });
  };
}

}  // namespace ad_steps
