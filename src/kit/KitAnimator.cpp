#include "kit/KitAnimator.h"

bool KitAnimator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float KitAnimator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

const std::string& KitAnimator::lastTrigger() const {
  static const std::string none;
  return triggers_.empty() ? none : triggers_.back();
}
