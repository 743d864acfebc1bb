#pragma once

#include "frontend/SliderLoadingBar.h"

// The "next level" bar of a won mission: when full it moves on to the next level of the mode
// and loads the mission scene afresh for it.
class LvlLoading : public SliderLoadingBar {
 protected:
  void OnFull() override;
};
