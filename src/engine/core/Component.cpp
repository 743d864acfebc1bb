/*
 * Turns a component's state changes into its lifecycle hooks, and passes its delayed calls and
 * coroutines to the current Engine. Waking comes first: enabling does nothing until awoken_ is
 * set, and signalledEnabled_ then pairs every OnDisable with an earlier OnEnable. Teardown sets
 * going_, after which Invoke and StartCoroutine refuse new work. Retick follows the flag changes
 * here that decide whether frame hooks run.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"

Component::~Component() = default;

// The wish is stored even while the object is inactive, but no hook runs then; enabled_ is what
// was asked for, signalledEnabled_ what the hooks have been told.
void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || isDestroyed()) return;
  if (value)
    EngineEnable();
  else
    EngineDisable();
}

std::string_view Component::TypeName() const { return TypeNameOf(typeid(*this)); }

// Each type is demangled once and cached. The returned view points into the map's own string,
// which stays put when later types are added.
std::string_view Component::TypeNameOf(const std::type_info& info) {
  // Main thread only, like every other component call.
  static std::unordered_map<std::type_index, std::string> names;
  auto it = names.find(info);
  if (it == names.end()) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : info.name();
    // "game::ui::Button" becomes "Button"; a name without "::" is kept whole.
    const std::size_t lastColon = full.rfind("::");
    it = names.emplace(info, lastColon == std::string::npos ? full : full.substr(lastColon + 2)).first;
  }
  return it->second;
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  if (going_) {
    Logging::Log("Trying to Invoke method: " + std::string(TypeName()) + "." + std::string(operation) +
                 " refused: the component is being destroyed.");
    return;
  }
  // An unknown name is refused now, while the caller is still running, rather than when the delay
  // ends.
  if (!FindOperation(operation)) {
    Logging::Log("Trying to Invoke method: " + std::string(TypeName()) + "." + std::string(operation) +
                 " couldn't be called.");
    return;
  }
  Engine::Current().invokes().Add(this, std::string(operation), Time::time, Time::time + delaySeconds);
}

void Component::CancelInvoke() { Engine::Current().invokes().Cancel(this); }
void Component::CancelInvoke(std::string_view operation) { Engine::Current().invokes().Cancel(this, operation); }
bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Current().invokes().Has(this, operation);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (going_) {
    Logging::Log("Coroutine couldn't be started because the " + std::string(TypeName()) + " on '" +
                 (gameObject_ ? gameObject_->name : std::string()) + "' is being destroyed!");
    return std::make_shared<RoutineState>(RoutineState{true});
  }
  if (!gameObject_ || !gameObject_->activeInHierarchy() || isDestroyed()) {
    Logging::Log("Coroutine couldn't be started because the the game object '" +
                 (gameObject_ ? gameObject_->name : std::string()) + "' is inactive!");
    return std::make_shared<RoutineState>(RoutineState{true});
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle) Engine::Current().routines().Stop(handle);
}
void Component::StopAllCoroutines() { Engine::Current().routines().StopOwner(this); }

// The pointer leads into operations_, so adding another operation may invalidate it.
const Operation* Component::FindOperation(std::string_view operationName) const {
  for (const auto& [n, op] : operations_)
    if (n == operationName) return &op;
  return nullptr;
}

std::vector<std::string> Component::OperationNames() const {
  std::vector<std::string> out;
  for (const auto& entry : operations_) out.push_back(entry.first);
  return out;
}

void Component::AddOperation(std::string operationName, OperationArgKind kind,
                             std::function<void(const OperationArg&)> fn) {
  // Registering a name again replaces its operation in place, so names stay unique and keep their
  // order.
  for (auto& [n, op] : operations_)
    if (n == operationName) {
      op = Operation{kind, std::move(fn)};
      return;
    }
  operations_.emplace_back(std::move(operationName), Operation{kind, std::move(fn)});
}

void Component::EngineAwake() {
  if (awoken_) return;
  // Set before Awake runs, so a nested call from inside it returns at once.
  awoken_ = true;
  Engine::Current().RegisterLive(this);
  Awake();
}

void Component::EngineEnable() {
  if (signalledEnabled_ || !awoken_) return;
  signalledEnabled_ = true;
  Retick();
  // A component disabled before its Start is queued again on the next enabling, since started_ is
  // still false.
  if (!started_) Engine::Current().QueueStart(this);
  OnEnable();
}

void Component::EngineDisable() {
  if (!signalledEnabled_) return;
  signalledEnabled_ = false;
  Retick();
  OnDisable();
}

void Component::EngineDestroy() {
  if (destroyRequested_) return;
  // Must precede OnDisable, so that neither it nor OnDestroy can schedule work that outlives the
  // component.
  going_ = true;
  EngineDisable();
  Engine& e = Engine::Current();
  e.routines().StopOwner(this);
  e.invokes().Cancel(this);
  // A component that never woke gets no OnDestroy either.
  if (awoken_) OnDestroy();
  destroyRequested_ = true;
  Retick();
}
