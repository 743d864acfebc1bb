#include "app/FramePacer.h"

#include <algorithm>

namespace {
constexpr int kFallbackHz = 60;
}  // namespace

FramePacer::FramePacer(int cap, int refreshHz, bool vsync)
    : period_(1.0 / (cap > 0 ? cap : refreshHz > 0 ? refreshHz : kFallbackHz)), sleeping_(cap > 0 || !vsync) {}

double FramePacer::AfterFrame(double now) {
  if (!started_) {
    started_ = true;
    next_ = watchStart_ = now;
    if (!sleeping_) return 0;
  }
  if (!sleeping_) {
    if (++watched_ < kWatchedFrames) return 0;  // frame intervals seen since watchStart_
    const double average = (now - watchStart_) / watched_;
    if (average < kUnpacedShare * period_) {
      sleeping_ = true;  // the display does not hold the frames back; the pacer will
      next_ = now;
    } else {
      watched_ = 0;  // keep watching: a driver may stop waiting later (a window moved to another display)
      watchStart_ = now;
      return 0;
    }
  }
  next_ += period_;
  if (next_ < now) next_ = now;  // late: no hurrying to catch up
  return std::max(0.0, next_ - now);
}
