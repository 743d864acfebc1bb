/*
 * Stores triggers in a bounded record and answers reads of names never set with false or 0.
 */
#include "kit/KitAnimator.h"

#include <iterator>

void KitAnimator::SetTrigger(const std::string& name) {
  // At 64 entries the oldest 32 go, so the push leaves 33.
  if (triggers_.size() >= 2 * kKeptTriggers)
    triggers_.erase(triggers_.begin(), std::next(triggers_.begin(), static_cast<std::ptrdiff_t>(kKeptTriggers)));
  triggers_.push_back(name);
  ++triggerCount_;
}

bool KitAnimator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float KitAnimator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

const std::string& KitAnimator::lastTrigger() const {
  // Static, so the returned reference stays valid.
  static const std::string none;
  return triggers_.empty() ? none : triggers_.back();
}
