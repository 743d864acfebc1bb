#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "../ads/RecordingManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdSdk.h"


// A fresh launch with a build list the test fills, stepped in fixed frames.
class AdTriggerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AdTriggerTest() { ProcessStart::ResetAll(); }

  void Scene(std::string name, std::function<void(::Scene&)> build = nullptr) {
    engine.AddScene(std::move(name), std::move(build));
  }
  // Boots the first scene and runs its first frame.
  void Boot() {
    engine.Boot();
    engine.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Whole frames until at least `seconds` of real time have passed; `eachFrame` looks after each.
  void Seconds(double seconds, const std::function<void()>& eachFrame = nullptr) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) {
      engine.Step(kFrame);
      if (eachFrame) eachFrame();
    }
  }

  Engine engine;
};
