#pragma once

#include "frontend/SliderLoadingBar.h"

class GameObject;

// A pause between two panels of the same scene: when full it opens `pannelToOpen` and hides
// itself, empty again for the next time it is shown.
class PannelLoading : public SliderLoadingBar {
 public:
  GameObject* pannelToOpen = nullptr;

 protected:
  void OnFull() override;
};
