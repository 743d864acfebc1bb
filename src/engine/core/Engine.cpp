#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"

namespace {

Engine* g_current = nullptr;

// A component's error must not stop the frame for everybody else; it is logged and the frame
// goes on, as the phone's engine does.
void LogHookError(const Component* c, const char* hook, const char* what) {
  Logging::Log(std::string(c->TypeName()) + "." + hook + " failed" + (what ? std::string(": ") + what : ""));
}

// A scene that keeps making roots while it is torn down is not settling; after this many rounds
// what is left goes without callbacks.
constexpr int kTearDownRounds = 16;

}  // namespace

Engine::Engine() {
  g_current = this;
  Time::ResetForProcessStart();
  Input::ResetForProcessStart();
  dontDestroy_.SetLive(true);
}

Engine::~Engine() {
  building_ = nullptr;
  if (active_) TearDown(*active_);
  TearDown(dontDestroy_);
  if (active_) TearDown(*active_);  // made by the kept objects as they went
  active_.reset();
  routines_.StopAll();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) std::terminate();  // a component ran with no game around it: a programming error
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

long long Engine::frame() const { return Time::frameCount; }

void Engine::AddScene(std::string name, SceneBuilder builder) {
  buildList_.push_back(BuildEntry{std::move(name), std::move(builder)});
}

int Engine::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------------------------
// The frame. Everything a frame does, in this order and nowhere else.
void Engine::Step(double realDt) {
  AdvanceClock(realDt);
  Input::BeginFrame();
  if (platformClock_) platformClock_(realDt);  // a stepped platform delivers what fell due
  if (platformEvents_) platformEvents_();  // the platform: a full-screen ad taking or giving back the screen
  mainThread_.Drain();  // answers handed over from other threads (the ad SDK)
  ProcessSceneLoads();
  RunStarts();
  if (physicsStep_) physicsStep_();  // bodies move and fall, triggers report who entered
  if (navigationStep_) navigationStep_();  // agents walk their paths
  RunUpdates();
  routines_.ResumeDue(Time::frameCount, Time::time, Time::unscaledTime);
  invokes_.FireDue(Time::time);
  RunLateUpdates();
  RunOnGUI();
  ProcessDestroys();
  // Drawing follows in the app, after this returns.
}
// ---------------------------------------------------------------------------------------------

void Engine::AdvanceClock(double realDt) {
  if (realDt < 0) realDt = 0;
  const float scale = std::max(0.f, Time::timeScale);
  Time::unscaledDeltaTime = static_cast<float>(realDt);
  Time::deltaTime = static_cast<float>(realDt * scale);
  Time::time += realDt * scale;
  Time::unscaledTime += realDt;
  Time::timeSinceLevelLoad += realDt * scale;
  ++Time::frameCount;
}

void Engine::RequestLoad(int index) {
  if (index < 0 || index >= SceneCount()) {
    Logging::Log("Scene with build index " + std::to_string(index) +
                 " couldn't be loaded because it is not in the build list.");
    return;
  }
  pendingLoad_ = index;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(int index) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex = index;
  if (index < 0 || index >= SceneCount()) {
    Logging::Log("Scene with build index " + std::to_string(index) +
                 " couldn't be loaded because it is not in the build list.");
    op->failed = true;  // handed back all the same, so a caller that never checks can't crash
    return op;
  }
  backgroundLoads_.push_back(op);
  return op;
}

void Engine::ProcessSceneLoads() {
  if (pendingLoad_ >= 0) {
    const int index = std::exchange(pendingLoad_, -1);
    SwitchTo(index);
    return;
  }
  if (backgroundLoads_.empty()) return;
  // Background loads run one after another, as on the phone: a held load holds up the rest.
  std::shared_ptr<AsyncOperation> op = backgroundLoads_.front();
  if (op->framesLoaded < backgroundLoadFrames_) {
    ++op->framesLoaded;
    op->progress = 0.9f * static_cast<float>(op->framesLoaded) / static_cast<float>(backgroundLoadFrames_);
  }
  if (op->framesLoaded >= backgroundLoadFrames_ && op->allowSceneActivation) {
    backgroundLoads_.erase(backgroundLoads_.begin());
    op->progress = 1.f;
    op->isDone = true;
    SwitchTo(op->sceneIndex);
  }
}

void Engine::SwitchTo(int index) {
  auto scene = std::make_unique<Scene>(buildList_[index].name, index);
  // Whatever the outgoing scene makes while it goes lands in the incoming one, still asleep.
  building_ = scene.get();
  if (active_) {
    TearDown(*active_);
    active_->SetLive(false);
    for (auto& listener : sceneUnloaded) listener();
  }
  DropOrphanedLoads();
  if (buildList_[index].builder) buildList_[index].builder(*scene);
  building_ = nullptr;
  active_ = std::move(scene);
  Time::timeSinceLevelLoad = 0;

  active_->SetLive(true);
  std::vector<GameObject*> roots;
  for (const auto& r : active_->roots()) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (r->scene() == active_.get() || r->scene() == &dontDestroy_) r->RefreshHierarchy(true);
  for (auto& listener : sceneLoaded) listener(*active_);
}

void Engine::TearDown(Scene& scene) {
  for (int round = 0; !scene.roots().empty(); ++round) {
    std::vector<std::unique_ptr<GameObject>> roots = scene.TakeRoots();
    if (round == kTearDownRounds) {
      Logging::Log("Scene '" + scene.name + "' kept making objects while it was unloaded; the rest go without callbacks.");
      for (auto& g : roots) g->MarkTreeGone();
      ForgetDestroyed();
      return;
    }
    DestroyNow(std::move(roots));
  }
}

// Background loads run one at a time, so a load nobody holds any more (its holder went with the
// old scene) would block every later one for good. The engine's own reference is the last.
void Engine::DropOrphanedLoads() {
  std::erase_if(backgroundLoads_, [this](const std::shared_ptr<AsyncOperation>& op) {
    if (op.use_count() > 1) return false;
    op->failed = true;
    Logging::Log("The background load of scene '" + SceneName(op->sceneIndex) +
                 "' was dropped: nothing holds it any more.");
    return true;
  });
}

void Engine::RegisterLive(Component* c) {
  live_.push_back(c);
  const unsigned hooks = c->hooks();
  if (hooks & kHookUpdate) updates_.push_back(c);
  if (hooks & kHookLateUpdate) lateUpdates_.push_back(c);
  if (hooks & kHookOnGUI) guis_.push_back(c);
}

void Engine::RunStarts() {
  // Components enabled during this phase start next frame.
  starting_.swap(startPending_);
  std::size_t i = 0;
  while (i < starting_.size()) {
    try {
      for (; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (c->started() || !c->isActiveAndEnabled() || c->isDestroyed() || c->isDestroyPending()) continue;
        c->MarkStarted();
        c->Start();
      }
    } catch (const std::exception& e) {
      LogHookError(starting_[i++], "Start", e.what());
    } catch (...) {
      LogHookError(starting_[i++], "Start", nullptr);
    }
  }
  starting_.clear();
}

// Calls `hook` on the components of `list` that tick. Components that wake during the pass wait
// for the next one. One try block covers the loop; after a failure it resumes with the next.
template <class Call>
void Engine::RunHook(const std::vector<Component*>& list, const char* hook, Call call) {
  const std::size_t count = list.size();
  std::size_t i = 0;
  while (i < count) {
    try {
      for (; i < count; ++i) {
        Component* c = list[i];
        if (c->ticking()) call(*c);
      }
    } catch (const std::exception& e) {
      LogHookError(list[i++], hook, e.what());
    } catch (...) {
      LogHookError(list[i++], hook, nullptr);
    }
  }
}

void Engine::RunUpdates() {
  RunHook(updates_, "Update", [](Component& c) { c.Update(); });
}

void Engine::RunLateUpdates() {
  RunHook(lateUpdates_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void Engine::RunOnGUI() {
  RunHook(guis_, "OnGUI", [](Component& c) { c.OnGUI(); });
}

void Engine::SetAudioPause(void (*pause)(bool)) {
  if (audioPause_ == pause) return;
  audioPause_ = pause;
  if (audioPause_) audioPause_(applicationPaused_);
}

void Engine::SendApplicationPause(bool paused) {
  applicationPaused_ = paused;
  if (audioPause_) audioPause_(paused);
  // Not a frame hook: every enabled component hears it, started or not.
  std::vector<Ref<Component>> listeners;
  for (Component* c : live_)
    if (c->isActiveAndEnabled() && !c->isDestroyed() && !c->isDestroyPending()) listeners.emplace_back(c);
  for (const Ref<Component>& ref : listeners) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      LogHookError(c, "OnApplicationPause", e.what());
    } catch (...) {
      LogHookError(c, "OnApplicationPause", nullptr);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Objects.

void Engine::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& g) {
    if (!visit(g)) return false;
    for (const auto& child : g.children())
      if (!walk(*child)) return false;
    return true;
  };
  for (const Scene* s : {static_cast<const Scene*>(active_.get()), &dontDestroy_}) {
    if (!s) continue;
    for (const auto& r : s->roots())
      if (!walk(*r)) return;
  }
}

GameObject* Engine::FindFirst(const std::function<bool(const GameObject&)>& match) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& g) {
    if (match(g)) found = &g;
    return found == nullptr;
  });
  return found;
}

GameObject* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    GameObject* g = FindPath(name);
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  return FindFirst([&](const GameObject& g) { return g.activeInHierarchy() && g.name == name; });
}

GameObject* Engine::FindAny(std::string_view name) const {
  if (GameObject* g = Find(name)) return g;
  if (name.find('/') != std::string_view::npos) return FindPath(name);
  return FindFirst([&](const GameObject& g) { return g.name == name; });
}

GameObject* Engine::FindPath(std::string_view path) const {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (parts.empty() || parts.front().empty()) return nullptr;
  std::function<GameObject*(GameObject&, std::size_t)> descend = [&](GameObject& g, std::size_t i) -> GameObject* {
    if (i == parts.size()) return &g;
    for (const auto& child : g.children())
      if (child->name == parts[i])
        if (GameObject* hit = descend(*child, i + 1)) return hit;
    return nullptr;
  };
  for (const Scene* s : {static_cast<const Scene*>(active_.get()), &dontDestroy_}) {
    if (!s) continue;
    for (const auto& r : s->roots())
      if (r->name == parts[0])
        if (GameObject* hit = descend(*r, 1)) return hit;
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FindFirst([&](const GameObject& g) { return g.activeInHierarchy() && g.tag == tag; });
}

Component* Engine::FindComponentByTypeName(std::string_view typeName) const {
  for (Component* c : live_)
    if (!c->isDestroyed() && c->TypeName() == typeName) return c;
  // Not yet woken (its object was never active): a button bound to it still reaches it.
  Component* found = nullptr;
  ForEachObject([&](GameObject& g) {
    for (const auto& c : g.components())
      if (!c->isDestroyed() && c->TypeName() == typeName) {
        found = c.get();
        break;
      }
    return found == nullptr;
  });
  return found;
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, GameObject* parent) {
  Scene* target = parent ? parent->scene() : building_ ? building_ : active_ ? active_.get() : &dontDestroy_;
  // Built away from any live scene, so nothing wakes before the whole tree exists.
  auto holder = std::make_unique<GameObject>(prefab.name + "(Clone)", &detached_, nullptr);
  GameObject* g = holder.get();
  if (prefab.build) prefab.build(*g);
  g->SetSceneRecursive(target);
  if (parent)
    parent->AdoptChild(std::move(holder));
  else
    target->AdoptRoot(std::move(holder));
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  if (target->isLive()) g->RefreshHierarchy(parent ? parent->activeInHierarchy() : true);
  return g;
}

void Engine::MoveToDontDestroy(GameObject* root) {
  if (root->parent()) {
    Logging::Log("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* from = root->scene();
  if (!from || from == &dontDestroy_) return;
  const bool wasLive = from->isLive();
  std::unique_ptr<GameObject> owned = from->DetachRoot(root);
  if (!owned) return;
  root->SetSceneRecursive(&dontDestroy_);
  dontDestroy_.AdoptRoot(std::move(owned));
  if (!wasLive) root->RefreshHierarchy(true);
}

void Engine::RequestDestroy(GameObject* object, float delay) {
  if (!object || object->isDestroyed()) return;
  if (delay <= 0) object->MarkTreeDestroyPending();
  destroyQueue_.push_back(DelayedDestroy{object, {}, Time::time + std::max(0.f, delay)});
}

void Engine::RequestDestroy(Component* component, float delay) {
  if (!component || component->isDestroyed()) return;
  if (delay <= 0) component->MarkDestroyPending();
  destroyQueue_.push_back(DelayedDestroy{{}, component, Time::time + std::max(0.f, delay)});
}

void Engine::ProcessDestroys() {
  // OnDestroy may ask for more; a few rounds settle it.
  for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
    // Due requests move out in order; the others close up behind, with no scratch storage.
    destroyDue_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
      if (destroyQueue_[i].due > Time::time + kTimeEpsilon) {
        if (kept != i) destroyQueue_[kept] = std::move(destroyQueue_[i]);
        ++kept;
      } else
        destroyDue_.push_back(std::move(destroyQueue_[i]));
    }
    destroyQueue_.resize(kept);
    if (destroyDue_.empty()) return;

    // OnDestroy asks land in destroyQueue_, so this list holds still while it is worked through.
    std::vector<std::unique_ptr<GameObject>> objects;
    for (DelayedDestroy& d : destroyDue_) {
      if (Component* c = d.component.get()) {
        DestroyComponentNow(c);
        continue;
      }
      GameObject* g = d.object.get();
      if (!g || g->isDestroyed()) continue;
      std::unique_ptr<GameObject> owned = g->parent() ? g->parent()->DetachChild(g) : g->scene()->DetachRoot(g);
      if (owned) objects.push_back(std::move(owned));
    }
    DestroyNow(std::move(objects));
    destroyDue_.clear();
  }
}

void Engine::DestroyNow(std::vector<std::unique_ptr<GameObject>> objects) {
  // Every object going together learns it before any of them hears OnDisable.
  for (auto& g : objects) g->MarkTreeGoing();
  for (auto& g : objects) g->RunDestroyCallbacks();
  for (auto& g : objects) g->MarkTreeGone();
  ForgetDestroyed();
  objects.clear();
}

void Engine::DestroyComponentNow(Component* c) {
  c->EngineDestroy();
  c->MarkGoneNow();
  ForgetDestroyed();
  std::unique_ptr<Component> owned = c->gameObject().DetachComponent(c);
}

void Engine::ForgetDestroyed() {
  auto gone = [](Component* c) { return c->isDestroyed(); };
  std::erase_if(live_, gone);
  std::erase_if(updates_, gone);
  std::erase_if(lateUpdates_, gone);
  std::erase_if(guis_, gone);
  std::erase_if(startPending_, gone);
}
