#pragma once

#include <string>

#include "frontend/SliderLoadingBar.h"

class FieldTable;

// A bar that loads `sceneName` once it is full; the scene takes over as soon as it is ready.
class MainLoadingSlider : public SliderLoadingBar {
 public:
  // What tools read by name, "MainLoadingSlider.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  std::string sceneName;
  int val = 0;  // 1 once the load was started

  void Awake() override { Restart(); }
  void OnEnable() override { Restart(); }
  void Start() override { Restart(); }

 protected:
  bool IsFull(float value) const override { return value >= 0.99f && value <= 1.01f; }
  void OnFull() override;

 private:
  void Restart();
};
