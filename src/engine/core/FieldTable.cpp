/*
 * Serves component fields to the state registry by name, looking up an instance field's component
 * afresh on each call, so no pointer to it is kept between calls.
 */
#include "engine/core/FieldTable.h"

#include "engine/core/Engine.h"

FieldTable::FieldTable(const std::type_info& type) : typeInfo_(type), type_(Component::TypeNameOf(type)) {}

std::vector<Component*> FieldTable::LiveInstances() const {
  std::vector<Component*> out;
  const Engine* engine = Engine::CurrentOrNull();
  if (!engine) return out;
  // A component awaiting destruction stays in the engine's list until its destroy is processed;
  // counting it would make its replacement look like a second instance.
  for (Component* c : engine->liveComponents())
    if (!c->isDestroyed() && !c->isDestroyPending() && typeid(*c) == typeInfo_) out.push_back(c);
  return out;
}

std::string FieldTable::Refusal(const Row& row, std::size_t liveCount) const {
  const std::string count = liveCount == 0 ? "no" : std::to_string(liveCount);
  return count + " live " + type_ + ": " + type_ + "." + row.name + " is read from the one live instance";
}

StateAnswer FieldTable::Read(const Row& row) const {
  if (row.isStatic) return {row.read(nullptr), {}};
  const std::vector<Component*> live = LiveInstances();
  if (live.size() == 1) return {row.read(live.front()), {}};
  // Covers zero instances only: with two live, even a nullWhenNone row is refused.
  if (live.empty() && row.nullWhenNone) return {};
  return {{}, Refusal(row, live.size())};
}

std::string FieldTable::Write(const Row& row, const StateValue& value) const {
  if (row.isStatic) return row.write(nullptr, value);
  const std::vector<Component*> live = LiveInstances();
  if (live.size() != 1) return Refusal(row, live.size());
  return row.write(live.front(), value);
}

void FieldTable::Register() const {
  for (const Row& row : rows_) {
    StateRegistry::Setter set;
    // The closures hold references into rows_, so a row added after registration could reallocate
    // it and leave them dangling. A read-only row passes an empty setter.
    if (row.write) set = [this, &row](const StateValue& v) { return Write(row, v); };
    StateRegistry::RegisterAnswering(
        type_ + "." + row.name, [this, &row] { return Read(row); }, std::move(set));
  }
}
