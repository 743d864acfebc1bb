#pragma once

#include "frontend/SliderLoadingBar.h"

class FieldTable;

// The "next level" bar of a won mission: when full it moves on to the next level of the mode
// and loads the mission scene afresh for it.
class LvlLoading : public SliderLoadingBar {
 public:
  // What tools read by name, "LvlLoading.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

 protected:
  void OnFull() override;
};
