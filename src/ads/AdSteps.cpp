/*
 * Makes a step's optional log line and report, and queues handlers' steps for the main thread.
 */
#include "ads/AdSteps.h"

#include <utility>

#include "ads/AdmobAdsManager.h"
#include "ads/AdmobGA_Helper.h"
#include "engine/log/Logging.h"

namespace ad_steps {

AdTier Next(AdTier tier) { return tier == kHigh ? kMedium : kLow; }

void Say(const Says& says, const std::string& appended) {
  Log(says, appended);
  Report(says);
}

void Log(const Says& says, const std::string& appended) {
  if (says.log) Logging::Log(says.log + appended);
}

void Report(const Says& says) {
  if (says.event) AdmobGA_Helper::GA_Log(*says.event);
}

void HandOff(const Ref<AdmobAdsManager>& self, std::function<void(AdmobAdsManager&)> step) {
  ads::MainThreadExecutor::ExecuteInUpdate([self, step = std::move(step)] {
    // The manager is looked up when the queued step runs, not when it is queued; if it is gone by
    // then, the step is dropped.
    if (AdmobAdsManager* m = self.get()) step(*m);
  });
}

}  // namespace ad_steps
