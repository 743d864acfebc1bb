#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/GUI.h"
#include "game/GlobalScripts.h"

// An empty running scene for the small trigger components: objects are made in it as a test
// needs them, and time runs (game speed 1) unless a test freezes it. A fresh launch each.
class TriggerWorld {
 public:
  TriggerWorld() {
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
    engine.AddScene("Test", nullptr);
    engine.Boot();
    engine.Step(kFrame);
  }
  ~TriggerWorld() { PlayerPrefs::Use(nullptr); }
  TriggerWorld(const TriggerWorld&) = delete;
  TriggerWorld& operator=(const TriggerWorld&) = delete;

  void Frames(int n, double dt = kFrame) {
    for (int k = 0; k < n; ++k) engine.Step(dt);
  }
  // Whole frames until `seconds` of scaled game time have passed.
  void GameSeconds(double seconds) {
    const double end = Time::time + seconds - 1e-9;
    for (int guard = 0; Time::time < end && guard < 100000; ++guard) engine.Step(kFrame);
  }

  // Something that moves and is noticed by triggers: a ball on a kinematic body.
  GameObject* Mover(const std::string& name, const std::string& tag, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform().SetPosition(at);
    g->AddComponent<SphereCollider>()->radius = 0.4f;
    g->AddComponent<Rigidbody>()->isKinematic = true;
    return g;
  }
  // A still trigger volume.
  static BoxCollider* Volume(GameObject* g, Vector3 at, Vector3 size = {2, 2, 2}) {
    g->transform().SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
  }
  // Moves `g` and lets the next frame's trigger check see it there.
  void StepTo(GameObject* g, Vector3 at) {
    g->transform().SetPosition(at);
    Frames(1);
  }

  static constexpr double kFrame = 1.0 / 60;

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
};
