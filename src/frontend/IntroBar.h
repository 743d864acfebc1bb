#pragma once

#include "frontend/SliderLoadingBar.h"

// The intro's bar: the loading bars' look and real-time ramp, timed to the intro's own length so
// it is full as the intro gives way to the next screen. Full, it stays full; shown again, it
// starts from empty, as the intro does.
class IntroBar : public SliderLoadingBar {
 public:
  void OnEnable() override { SetBar(0); }

 protected:
  void OnFull() override { SetBar(1); }
};
