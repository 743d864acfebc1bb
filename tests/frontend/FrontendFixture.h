#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Constantss.h"
#include "game/GlobalScripts.h"
#include "sdk/Device.h"

// A fresh launch with an empty in-memory store and a build list the test fills: scenes are
// added with `Scene(name, builder)`; `Boot()` loads the first on the next frame.
class FrontendTest : public ::testing::Test {
 protected:
  FrontendTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
  }
  ~FrontendTest() override { PlayerPrefs::Use(nullptr); }

  void Scene(std::string name, std::function<void(::Scene&)> build = nullptr) {
    engine.AddScene(std::move(name), std::move(build));
  }
  // Boots the first scene and runs its first frame.
  void Boot() {
    engine.Boot();
    engine.Step(kFrame);
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Whole frames until at least `seconds` of real time have passed.
  void Seconds(double seconds, double dt = kFrame) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) engine.Step(dt);
  }
  std::string ActiveScene() const { return SceneManager::GetActiveScene().name; }
  std::vector<std::string> Played() const { return AudioListener::Played(0); }

  static constexpr double kFrame = 1.0 / 60;
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};
