#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

// A repeating scale pulse, switched on and off per widget by enabling the component. It runs
// in real time so a menu over a frozen game still pulses. Switching it off leaves the scale
// where it was; whoever switches it off sets the scale they want.
class TweenScale : public Component {
 public:
  float from = 1.f;
  float to = 1.15f;
  float period = 0.8f;  // seconds for one grow-and-shrink

  void OnEnable() override { phase_ = 0; }
  void Update() override {
    if (period <= 0) return;
    phase_ = std::fmod(phase_ + Time::unscaledDeltaTime / period, 1.f);
    const float wave = 0.5f - 0.5f * std::cos(phase_ * 6.2831853f);
    const float s = from + (to - from) * wave;
    transform().localScale.x = s;
    transform().localScale.y = s;
  }

 private:
  float phase_ = 0;
};
