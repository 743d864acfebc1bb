/*
 * Keeps two process-wide tables: exact names with a read callback and an optional write callback,
 * and prefixes with resolvers. A read tries the exact names first and then the prefixes, while a
 * write looks at exact names only. The typed helpers wrap a field's pointer in such callbacks, and
 * their writes go through the Store overloads, which check the value's kind before touching the
 * field.
 */
#include "engine/core/StateRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

struct Entry {
  StateRegistry::Answerer answer;
  StateRegistry::Setter set;
};

// Built on the first call, so registrations made during static initialisation find the table ready
// whatever order the files initialise in.
std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}
std::vector<std::pair<std::string, StateRegistry::Resolver>>& Prefixes() {
  static std::vector<std::pair<std::string, StateRegistry::Resolver>> prefixes;
  return prefixes;
}

}  // namespace

void StateRegistry::Register(std::string name, Getter get, Setter set) {
  RegisterAnswering(
      std::move(name), [get = std::move(get)] { return StateAnswer{get(), {}}; }, std::move(set));
}

void StateRegistry::RegisterAnswering(std::string name, Answerer answer, Setter set) {
  // Registering a name again replaces its earlier entry, setter included.
  Entries()[std::move(name)] = Entry{std::move(answer), std::move(set)};
}

void StateRegistry::RegisterPrefix(std::string prefix, Resolver resolve) {
  Prefixes().emplace_back(std::move(prefix), std::move(resolve));
}

std::optional<StateValue> StateRegistry::Get(std::string_view name) {
  StateAnswer a = Answer(name);
  // The refusal alone decides: an empty value without a refusal still counts as found.
  if (!a.refusal.empty()) return std::nullopt;
  return std::move(a.value);
}

StateAnswer StateRegistry::Answer(std::string_view name) {
  auto it = Entries().find(name);
  if (it != Entries().end()) return it->second.answer();
  // Prefixes are tried in registration order, and a resolver that declines does not end the
  // search. With "A." and then "A.B." registered, "A.B.x" is offered to the first as "B.x", then
  // to the second as "x".
  for (const auto& [prefix, resolve] : Prefixes())
    if (name.starts_with(prefix))
      if (auto v = resolve(name.substr(prefix.size()))) return StateAnswer{std::move(*v), {}};
  return StateAnswer{{}, "there is no state named " + std::string(name)};
}

std::string StateRegistry::Set(std::string_view name, const StateValue& value) {
  auto it = Entries().find(name);
  if (it == Entries().end()) return "there is no state named " + std::string(name);
  // A setter left at its nullptr default is what marks a name read-only.
  if (!it->second.set) return std::string(name) + " can only be read";
  return it->second.set(value);
}

// Sorted, as the map is; names answered through a prefix are not listed.
std::vector<std::string> StateRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : Entries()) out.push_back(name);
  return out;
}

void StateRegistry::ResetForProcessStart() {
  Entries().clear();
  Prefixes().clear();
}

std::string StateRegistry::Store(int& field, const StateValue& v) {
  const auto* i = std::get_if<long long>(&v);
  if (!i) return "expected an integer";
  // Compared while still 64 bits wide: 2147483648 is refused here and the field keeps its old
  // value.
  if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
    return "the value does not fit a 32-bit integer";
  field = static_cast<int>(*i);
  return {};
}

std::string StateRegistry::Store(bool& field, const StateValue& v) {
  const auto* b = std::get_if<bool>(&v);
  if (!b) return "expected true or false";
  field = *b;
  return {};
}

std::string StateRegistry::Store(float& field, const StateValue& v) {
  if (const auto* d = std::get_if<double>(&v)) {
    if (!std::isfinite(*d)) return "expected a finite number";
    field = static_cast<float>(*d);
  } else if (const auto* i = std::get_if<long long>(&v)) {
    // Whole numbers are accepted too, rounded where a float cannot hold them: 16777217 is stored
    // as 16777216.
    field = static_cast<float>(*i);
  } else {
    return "expected a number";
  }
  return {};
}

std::string StateRegistry::Store(std::string& field, const StateValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  if (!s) return "expected a string";
  field = *s;
  return {};
}

// The callbacks hold the pointer, not a copy, so the field must outlive its entry.
void StateRegistry::RegisterInt(std::string name, int* field) {
  Register(
      std::move(name), [field] { return StateValue{static_cast<long long>(*field)}; },
      [field](const StateValue& v) { return Store(*field, v); });
}

void StateRegistry::RegisterBool(std::string name, bool* field) {
  Register(
      std::move(name), [field] { return StateValue{*field}; },
      [field](const StateValue& v) { return Store(*field, v); });
}

void StateRegistry::RegisterFloat(std::string name, float* field) {
  Register(
      std::move(name), [field] { return StateValue{static_cast<double>(*field)}; },
      [field](const StateValue& v) { return Store(*field, v); });
}

void StateRegistry::RegisterString(std::string name, std::string* field) {
  Register(
      std::move(name), [field] { return StateValue{*field}; },
      [field](const StateValue& v) { return Store(*field, v); });
}
