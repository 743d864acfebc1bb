#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

using SceneBuilder = std::function<void(Scene&)>;

// The running game: the build list of scenes, the loaded scenes, the live components and the
// frame loop. One exists at a time; the static facades (SceneManager, GameObject::Find, Object::
// Destroy...) reach it through Current(). Creating one models a fresh launch of the game clock.
//
// Frame cost. A component is put on the list of each frame hook its type overrides when it
// wakes (Update, LateUpdate, OnGUI), and on the start list when it is enabled before it ever
// started; the start list empties as they start. So a component that overrides nothing costs
// nothing per frame, and a frame loop is a walk over a vector testing one flag before each
// call. A steady frame (nothing woken, destroyed or loaded) allocates nothing: the lists and the
// schedulers reuse their storage.
//
// Teardown. A component is marked as going before its OnDisable runs, for a whole tree (or a
// whole scene) at once, and from then on refuses delayed calls and routines, which would outlive
// it. A scene change tears the old scene down until it holds no roots; objects made meanwhile
// (from OnDisable or OnDestroy) belong to the incoming scene and wake with it.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Build list.
  void AddScene(std::string name, SceneBuilder builder);
  int SceneCount() const { return static_cast<int>(buildList_.size()); }
  int SceneIndex(std::string_view name) const;  // -1 when not in the list
  const std::string& SceneName(int index) const { return buildList_.at(index).name; }
  // The first frame loads the scene at `index` (the start scene by default).
  void Boot(int index = 0) { pendingLoad_ = index; }
  int pendingSceneIndex() const { return pendingLoad_; }  // -1 when no immediate load waits

  // One frame with `realDt` seconds of real time. The order of everything a frame does is here.
  void Step(double realDt);
  long long frame() const;

  // Scenes.
  Scene* activeScene() const { return active_.get(); }
  Scene& dontDestroyScene() { return dontDestroy_; }
  void RequestLoad(int index);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(int index);
  // How many frames a background load takes before it is ready (progress 0.9).
  void SetBackgroundLoadFrames(int frames) { backgroundLoadFrames_ = frames < 1 ? 1 : frames; }
  Scene* sceneUnderConstruction() const { return building_; }
  void MoveToDontDestroy(GameObject* root);
  std::vector<std::function<void(Scene&)>> sceneLoaded;  // after a scene went live
  // After the old scene's objects are all gone, before the next scene is built.
  std::vector<std::function<void()>> sceneUnloaded;

  // Objects, in hierarchy order: the active scene first, then the objects kept across loads.
  void ForEachObject(const std::function<bool(GameObject&)>& visit) const;
  GameObject* Find(std::string_view name) const;     // active objects only; "a/b" paths too
  GameObject* FindAny(std::string_view name) const;  // active ones first, then inactive
  GameObject* FindPath(std::string_view path) const; // "root/child/child", any state
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent);
  void RequestDestroy(GameObject* object, float delay);
  void RequestDestroy(Component* component, float delay);

  // Components that have woken, in the order they woke.
  const std::vector<Component*>& liveComponents() const { return live_; }
  void RegisterLive(Component* c);
  void QueueStart(Component* c) { startPending_.push_back(c); }
  Component* FindComponentByTypeName(std::string_view typeName) const;

  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }
  MainThreadQueue& mainThread() { return mainThread_; }

  // Platform events. The application pause reaches the audio (every sound stands still) and
  // then every enabled component's OnApplicationPause.
  void SendApplicationPause(bool paused);
  bool applicationPaused() const { return applicationPaused_; }  // what the last event said
  void RequestQuit() { quitRequested_ = true; }

  // The collision world's frame work (bodies move, triggers report entries), plugged in by the
  // physics module the first time something of it exists, so the core needs no physics.
  void SetPhysicsStep(std::function<void()> step) { physicsStep_ = std::move(step); }
  // The navigation's frame work (agents walk their paths), right after the physics step and
  // before Update, so the AI reads where its agent stands now. Plugged in like the physics.
  void SetNavigationStep(std::function<void()> step) { navigationStep_ = std::move(step); }
  // Platform services on a stepped clock (the sandbox ad network of a headless run) move on with
  // each frame's real time, before the frame takes what they handed to the main thread.
  void SetPlatformClock(std::function<void(double realDt)> advance) { platformClock_ = std::move(advance); }
  // What the platform tells the application as a frame begins, once its clock has moved and
  // before the frame takes what was handed to the main thread: the screen taken by something
  // else or given back (a full-screen ad), as SendApplicationPause.
  void SetPlatformEvents(std::function<void()> raise) { platformEvents_ = std::move(raise); }
  // The audio's answer to the application pause, plugged in by the audio module when a source
  // is enabled, so the core needs no audio. Handed the current pause at once.
  void SetAudioPause(void (*pause)(bool paused));
  bool quitRequested() const { return quitRequested_; }

 private:
  struct BuildEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };

  void AdvanceClock(double realDt);
  void ProcessSceneLoads();
  void SwitchTo(int index);
  void TearDown(Scene& scene);
  void DropOrphanedLoads();
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunOnGUI();
  template <class Call>
  void RunHook(const std::vector<Component*>& list, const char* hook, Call call);
  void ProcessDestroys();
  void DestroyNow(std::vector<std::unique_ptr<GameObject>> objects);
  void DestroyComponentNow(Component* c);
  void ForgetDestroyed();
  GameObject* FindFirst(const std::function<bool(const GameObject&)>& match) const;

  std::vector<BuildEntry> buildList_;
  std::unique_ptr<Scene> active_;
  Scene dontDestroy_{"DontDestroyOnLoad", -1};
  Scene* building_ = nullptr;
  Scene detached_{"", -1};  // never live: Instantiate builds copies here before placing them
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> backgroundLoads_;
  int backgroundLoadFrames_ = 3;

  std::vector<Component*> live_;
  std::vector<Component*> updates_;      // woken components whose type overrides Update
  std::vector<Component*> lateUpdates_;  // ... LateUpdate
  std::vector<Component*> guis_;         // ... OnGUI
  std::vector<Component*> startPending_; // enabled, not yet started
  std::vector<Component*> starting_;     // the start list being worked through
  std::vector<DelayedDestroy> destroyQueue_;
  std::vector<DelayedDestroy> destroyDue_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  MainThreadQueue mainThread_;
  std::function<void(double)> platformClock_;
  std::function<void()> platformEvents_;
  void (*audioPause_)(bool) = nullptr;
  bool applicationPaused_ = false;
  bool quitRequested_ = false;
  std::function<void()> physicsStep_;
  std::function<void()> navigationStep_;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject& g) {
    if (!includeInactive && !g.activeInHierarchy()) return true;
    found = g.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine::Current().ForEachObject([&](GameObject& g) {
    if (includeInactive || g.activeInHierarchy())
      for (const auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return true;
  });
  return out;
}
