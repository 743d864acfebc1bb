#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operation.h"
#include "engine/core/Routine.h"

class Collider;

// Which per-frame hooks a component type overrides; decided from its type when it is added, so
// the engine only ever calls the hooks that do something.
enum ComponentHooks : unsigned {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookOnGUI = 1u << 2,
};

// Base of every behaviour. The engine calls the lifecycle hooks in the documented order:
// Awake once when the object is first active in the hierarchy (even if this component is
// disabled), OnEnable after it and on every later enabling, Start once before the first Update,
// OnDisable on disabling and before destruction, OnDestroy last.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnGUI() {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  const std::string& name() const { return gameObject_->name; }
  template <class T>
  T* GetComponent() const { return gameObject_->GetComponent<T>(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return signalledEnabled_; }

  // The class name, without namespaces; the automation console finds components by it.
  std::string_view TypeName() const;
  static std::string_view TypeNameOf(const std::type_info& type);

  // Delayed calls of named operations, in scaled game time.
  void Invoke(std::string_view operation, float delaySeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Waiting routines belong to this component and stop when its object is deactivated or
  // destroyed. Starting one on an inactive object does nothing but log, as on the phone.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Named public operations: what buttons bind to, delayed calls run and the console calls.
  const Operation* FindOperation(std::string_view operationName) const;
  std::vector<std::string> OperationNames() const;

  // Engine side.
  void AttachTo(GameObject& owner, unsigned hooks) {
    gameObject_ = &owner;
    hooks_ = hooks;
  }
  void EngineEnable();
  void EngineDisable();
  void EngineAwake();
  void EngineDestroy();
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  void MarkStarted() {
    started_ = true;
    Retick();
  }
  bool isDestroyed() const { return destroyRequested_; }
  void MarkDestroyRequested() {
    destroyRequested_ = true;
    Retick();
  }
  void MarkGoneNow() { MarkGone(); }
  unsigned hooks() const { return hooks_; }
  // Teardown has begun (OnDisable and OnDestroy are on their way): nothing new may be scheduled
  // for it, since it would outlive the component.
  void MarkGoing() { going_ = true; }
  // Destroyed with no delay this frame: it sits out every hook left in the frame and goes at
  // its end.
  bool isDestroyPending() const { return destroyPending_; }
  void MarkDestroyPending() {
    destroyPending_ = true;
    Retick();
  }
  // Whether the frame hooks (Update, LateUpdate, OnGUI) run for it: started, enabled on an
  // active object, and not on its way out. Kept as one flag so the frame loops test one byte.
  bool ticking() const { return ticking_; }

 protected:
  template <class C>
  void Expose(std::string operationName, void (C::*method)()) {
    AddOperation(std::move(operationName), OperationArgKind::None,
                 [this, method](const OperationArg&) { (static_cast<C*>(this)->*method)(); });
  }
  template <class C>
  void Expose(std::string operationName, void (C::*method)(int)) {
    AddOperation(std::move(operationName), OperationArgKind::Int, [this, method](const OperationArg& a) {
      (static_cast<C*>(this)->*method)(std::get<int>(a));
    });
  }
  template <class C>
  void Expose(std::string operationName, void (C::*method)(float)) {
    AddOperation(std::move(operationName), OperationArgKind::Float, [this, method](const OperationArg& a) {
      (static_cast<C*>(this)->*method)(std::get<float>(a));
    });
  }
  template <class C>
  void Expose(std::string operationName, void (C::*method)(bool)) {
    AddOperation(std::move(operationName), OperationArgKind::Bool, [this, method](const OperationArg& a) {
      (static_cast<C*>(this)->*method)(std::get<bool>(a));
    });
  }
  template <class C>
  void Expose(std::string operationName, void (C::*method)(const std::string&)) {
    AddOperation(std::move(operationName), OperationArgKind::String, [this, method](const OperationArg& a) {
      (static_cast<C*>(this)->*method)(std::get<std::string>(a));
    });
  }
  void AddOperation(std::string operationName, OperationArgKind kind,
                    std::function<void(const OperationArg&)> fn);

 private:
  void Retick() { ticking_ = started_ && signalledEnabled_ && !destroyRequested_ && !destroyPending_; }

  // The flags come first, so the frame loops' test shares a cache line with the vtable pointer.
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool signalledEnabled_ = false;
  bool destroyRequested_ = false;
  bool going_ = false;
  bool destroyPending_ = false;
  bool ticking_ = false;
  GameObject* gameObject_ = nullptr;
  std::vector<std::pair<std::string, Operation>> operations_;
};

// The hooks type T overrides. A type that declares none of its own takes the address of the
// base's, so the member pointer's class tells whether anyone below Component overrode it. (So a
// hook is overridden in public, or this does not compile.)
template <class T>
constexpr unsigned HooksOf() {
  unsigned hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) hooks |= kHookOnGUI;
  return hooks;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  Attach(std::move(c), HooksOf<T>());
  return raw;
}
