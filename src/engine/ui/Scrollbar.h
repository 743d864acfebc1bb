/*
 * Holds a scroll position from 0 to 1 and notifies listeners only when it changes.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

class Scrollbar : public Component {
 public:
  bool interactable = true;
  float size = 0.2f;  // the handle's share of the track
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) {
    // NaN would pass through the clamp and never equal the stored value.
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.f, 1.f);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
  }

 private:
  float value_ = 0.f;
};
