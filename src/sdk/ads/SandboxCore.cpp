#include "sdk/ads/SandboxCore.h"

#include <algorithm>
#include <utility>

namespace ads {

SandboxCore::SandboxCore(const AdScenario& scenario, bool steppedClock, bool headless,
                         RandomStream& random)
    : headless_(headless), random_(random), delivery_(steppedClock) {
  UseScenario(scenario);
}

void SandboxCore::Shutdown() {
  std::vector<Request> requests;
  std::optional<View> shown;
  std::vector<std::function<void(const AdapterStatusMap&)>> inits;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    // The records stay readable; what they hold of objects and callbacks goes.
    for (Request& r : requests_) {
      Request& dropped = requests.emplace_back();
      dropped.object = std::move(r.object);
      dropped.byUnit = std::move(r.byUnit);
    }
    shown.swap(shown_);
    inits.swap(heldInits_);
  }
  delivery_.Stop();
  // The objects and callbacks taken above go here, with no lock held and no thread left.
}

// --- settings ---

void SandboxCore::UseScenario(const AdScenario& scenario) {
  std::lock_guard lock(mutex_);
  init_ = scenario.initialization;
  defaults_ = UnitSettings{};
  Apply(scenario.defaults, defaults_);
  defaults_.refresh = ClampRefresh(defaults_.refresh);
  units_ = scenario.units;
  scriptUsed_.clear();
  ReleaseHeldLocked();
}

void SandboxCore::Configure(const std::string& unit, const UnitBehaviour& change) {
  std::lock_guard lock(mutex_);
  UnitBehaviour clamped = change;
  if (clamped.refresh) clamped.refresh = ClampRefresh(*clamped.refresh);
  if (unit == "*") {
    // Every unit: the default changes and no unit's own entry keeps an older value of it.
    Apply(clamped, defaults_);
    for (auto& [name, own] : units_) Forget(clamped, own);
    if (clamped.sequence) scriptUsed_.clear();
  } else {
    Merge(clamped, units_[unit]);
    if (clamped.sequence) scriptUsed_.erase(unit);
  }
  ReleaseHeldLocked();
}

UnitSettings SandboxCore::SettingsOf(const std::string& unit) const {
  std::lock_guard lock(mutex_);
  return SettingsLocked(unit);
}

UnitSettings SandboxCore::SettingsLocked(const std::string& unit) const {
  UnitSettings settings = defaults_;
  if (const auto own = units_.find(unit); own != units_.end()) Apply(own->second, settings);
  return settings;
}

bool SandboxCore::Draw(double chance, RandomStream& draws) {
  if (chance <= 0) return false;
  if (chance >= 1) return true;
  return draws.value() < chance;
}

// The unit's script first, one outcome per request, then its fill rate.
bool SandboxCore::OutcomeLocked(const std::string& unit, const UnitSettings& settings,
                                RandomStream& draws) {
  std::size_t& used = scriptUsed_[unit];
  if (used < settings.sequence.size()) return settings.sequence[used++];
  return Draw(settings.fill, draws);
}

// A unit that is no longer manual answers what it held, as if asked just now.
void SandboxCore::ReleaseHeldLocked() {
  for (Request& r : requests_) {
    if (!r.held || r.record.outcome != RequestOutcome::Pending) continue;
    if (SettingsLocked(r.record.unit).manual) continue;
    r.held = false;
    ScheduleAnswerLocked(r, random_);
  }
}

void SandboxCore::SetInitialization(std::vector<AdapterEntry> adapters, bool complete) {
  std::lock_guard lock(mutex_);
  init_.adapters = std::move(adapters);
  init_.complete = complete;
  if (!complete || stopped_) return;
  // An initialisation that was held back completes now, with what was just set.
  std::vector<std::function<void(const AdapterStatusMap&)>> held;
  held.swap(heldInits_);
  for (auto& onComplete : held) ScheduleInitLocked(std::move(onComplete));
}

InitializationScenario SandboxCore::Initialization() const {
  std::lock_guard lock(mutex_);
  return init_;
}

// --- objects ---

void SandboxCore::Register(const std::shared_ptr<SandboxObject>& object) {
  std::lock_guard lock(mutex_);
  RegisterLocked(object);
}

void SandboxCore::AdoptDelivered(const std::shared_ptr<SandboxObject>& object) {
  std::lock_guard lock(mutex_);
  RegisterLocked(object);
  object->state.loaded = true;
  object->state.loadedAt = delivery_.Now();
}

void SandboxCore::RegisterLocked(const std::shared_ptr<SandboxObject>& object) {
  std::erase_if(objects_, [](const Registered& r) { return r.object.expired(); });
  objects_.push_back({object->unitName(), object->kind(), object});
}

std::shared_ptr<SandboxObject> SandboxCore::NewestLocked(const std::string& unit) const {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    if (it->unit != unit) continue;
    if (std::shared_ptr<SandboxObject> object = it->object.lock()) return object;
  }
  return nullptr;
}

}  // namespace ads
