#pragma once

#include "frontend/SliderLoadingBar.h"

class GameObject;

class FieldTable;

// A pause between two panels of the same scene: when full it opens `pannelToOpen` and hides
// itself, empty again for the next time it is shown.
class PannelLoading : public SliderLoadingBar {
 public:
  // What tools read by name, "PannelLoading.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  GameObject* pannelToOpen = nullptr;

 protected:
  void OnFull() override;
};
