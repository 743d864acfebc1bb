#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../ads/RecordingManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/StoredKeys.h"

// A fresh launch with an empty in-memory store and one scene: the recording manager, and what
// `Place` puts beside it before the boot, each placement on its own object, left inactive (a
// closed panel) until the test opens it.
class AdCallTest : public ::testing::Test {
 protected:
  using Calls = std::vector<std::string>;
  static constexpr double kFrame = 1.0 / 60;

  AdCallTest() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store_.get());
  }
  ~AdCallTest() override { PlayerPrefs::Use(nullptr); }

  // A closed panel named `name` carrying a placement of type T.
  template <class T>
  T* Place(const std::string& name) {
    GameObject* panel = scene_->CreateRoot(name);
    panel->SetActive(false);
    return panel->AddComponent<T>();
  }
  // Builds the scene: the manager first, then `place` adds the placements.
  void Boot(std::function<void()> place = nullptr) {
    engine.AddScene("MainMenu", [this, place](Scene& s) {
      scene_ = &s;
      manager = s.CreateRoot("AdmobAdsManager")->AddComponent<RecordingManager>();
      if (place) place();
    });
    engine.Boot();
    engine.Step(kFrame);
    manager->Take();
    linesSeen_ = Logging::LineCount();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Whole frames until at least `seconds` of real time have passed.
  void Seconds(double seconds) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) engine.Step(kFrame);
  }
  static void Open(Component* placement, bool open = true) {
    placement->gameObject().SetActive(open);
  }
  std::vector<std::string> NewLines() { return Logging::Lines(linesSeen_, &linesSeen_); }

  Engine engine;
  RecordingManager* manager = nullptr;

 private:
  std::unique_ptr<PrefsStore> store_ = PrefsStore::OpenInMemory();
  Scene* scene_ = nullptr;
  std::size_t linesSeen_ = 0;
};
