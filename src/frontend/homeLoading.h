#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "frontend/SliderLoadingBar.h"

// A bar that loads `sceneName` while it fills and lets the scene in when it is full, so the
// player never waits longer than the bar, and never less.
class homeLoading : public SliderLoadingBar {
 public:
  std::string sceneName;
  std::shared_ptr<AsyncOperation> async;

  void OnEnable() override;

 protected:
  void OnFull() override;
};
