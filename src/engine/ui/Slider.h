/*
 * Holds a number within two limits, rounded on request; both setters share that path, but only
 * SetValue notifies listeners.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

class Slider : public Component {
 public:
  bool interactable = true;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  // An empty or reversed range gives 0, which also avoids dividing by zero.
  float normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f; }
  // Held within minValue and maxValue; fires onValueChanged when the value changes.
  void SetValue(float v) {
    float held = Hold(v);
    if (held == value_) return;
    value_ = held;
    onValueChanged.Invoke(value_);
  }
  void SetValueWithoutNotify(float v) { value_ = Hold(v); }

 private:
  float Hold(float v) const {
    if (std::isnan(v)) v = minValue;
    // std::clamp needs its lower bound first, so reversed limits are put in order.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
  }
  float value_ = 0.f;
};
