#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "frontend/SliderLoadingBar.h"

class FieldTable;

// A bar that loads `sceneName` while it fills and lets the scene in when it is full, so the
// player never waits longer than the bar, and never less.
class homeLoading : public SliderLoadingBar {
 public:
  // What tools read by name, "homeLoading.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  std::string sceneName;
  std::shared_ptr<AsyncOperation> async;

  void OnEnable() override;

 protected:
  void OnFull() override;
};
