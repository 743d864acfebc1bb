#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "kit/KitHooks.h"
#include "kit/KitPrefabs.h"
#include "kit/KitSettings.h"

inline KitSettings LoadKitSettings() {
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  const std::filesystem::path folder = dir ? dir : std::filesystem::path(__FILE__).parent_path() / "../../content";
  return ContentFile::LoadOrThrow(folder / "kit.json", "content/kit.json", ReadKitSettings);
}

// A flat test ground, 200 m square, in a live scene; the kit's tuning from content/kit.json; a
// fresh launch's statics and an empty in-memory store. `Start`'s builder adds to the scene before
// it goes live; enemies can be added later with `SpawnEnemy`. Apart from the gtest fixture so one
// test can play several fresh launches in turn, one world at a time.
class KitWorld {
 public:
  KitWorld() {
    ProcessStart::ResetAll();
    Random::InitState(1234);
    KitSettings::Use(LoadKitSettings());
    PlayerPrefs::Use(store.get());
  }
  ~KitWorld() {
    PlayerPrefs::Use(nullptr);
    KitHooks::ResetForProcessStart();
  }
  KitWorld(const KitWorld&) = delete;
  KitWorld& operator=(const KitWorld&) = delete;

  const KitSettings& settings() const { return KitSettings::Current(); }

  // Starts the scene: the ground, then whatever `build` adds.
  void Start(const std::function<void(Scene&)>& build = nullptr) {
    engine.AddScene("KitTest", [build](Scene& s) {
      GameObject* ground = s.CreateRoot("Ground");
      ground->transform().localPosition = {0, -0.5f, 0};
      ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
      if (build) build(s);
    });
    engine.Boot();
    engine.Step(kFrame);
  }

  // The player built in the scene under construction, standing at `at`.
  static PlayerRig MakePlayer(Scene& s, Vector3 at) {
    GameObject* root = s.CreateRoot("Player");
    root->transform().localPosition = at;
    return BuildPlayer(*root, KitSettings::Current());
  }

  // An enemy placed in the live scene.
  GameObject* SpawnEnemy(Vector3 at, bool ragdoll = true, Quaternion facing = Quaternion::identity()) {
    // Instantiate builds the whole copy before it returns, so the recipe need not outlive it.
    const Prefab prefab = EnemyPrefab(settings(), ragdoll);
    return Object::Instantiate(prefab, at, facing);
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  void Seconds(double seconds, double dt = kFrame) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) engine.Step(dt);
  }

  static constexpr double kFrame = 1.0 / 60;
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};

class KitTest : public ::testing::Test, public KitWorld {};
