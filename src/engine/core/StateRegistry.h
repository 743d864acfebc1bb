#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/ProcessStart.h"

// Named pieces of game state (statics and singletons' fields) that tools may read and set by
// name, e.g. "GlobalScripts.CurrLevelIndex". Each folder registers its own at start-up.
using StateValue = std::variant<std::monostate, bool, long long, double, std::string>;

// What a read found: the value, or the sentence a tool is told instead (empty when found).
struct StateAnswer {
  StateValue value;
  std::string refusal;
};

class StateRegistry {
 public:
  using Getter = std::function<StateValue()>;
  // Returns an empty string when set, else why not.
  using Setter = std::function<std::string(const StateValue&)>;
  // For families of names, e.g. every field under "AdmobAdsManager.ADMOB_ID.": the resolver
  // receives the rest of the name and returns nothing when it does not know it.
  using Resolver = std::function<std::optional<StateValue>(std::string_view rest)>;

  // A name whose read can be refused, e.g. an instance field while there is no live instance.
  using Answerer = std::function<StateAnswer()>;

  static void Register(std::string name, Getter get, Setter set = nullptr);
  static void RegisterAnswering(std::string name, Answerer answer, Setter set = nullptr);
  static void RegisterPrefix(std::string prefix, Resolver resolve);
  static std::optional<StateValue> Get(std::string_view name);
  // As Get, with the reason when there is no value ("there is no state named ...").
  static StateAnswer Answer(std::string_view name);
  // Empty on success; otherwise a sentence saying what was wrong.
  static std::string Set(std::string_view name, const StateValue& value);
  static std::vector<std::string> Names();
  static void ResetForProcessStart();

  // A value stored into a field of that kind: empty on success, else why it does not fit.
  static std::string Store(int& field, const StateValue& v);
  static std::string Store(bool& field, const StateValue& v);
  static std::string Store(float& field, const StateValue& v);
  static std::string Store(std::string& field, const StateValue& v);

  // Helpers for the common kinds of field.
  static void RegisterInt(std::string name, int* field);
  static void RegisterBool(std::string name, bool* field);
  static void RegisterFloat(std::string name, float* field);
  static void RegisterString(std::string name, std::string* field);
  // The same, chosen by the field's type, for a holder's list of fields.
  static void RegisterField(std::string name, int* field) { RegisterInt(std::move(name), field); }
  static void RegisterField(std::string name, bool* field) { RegisterBool(std::move(name), field); }
  static void RegisterField(std::string name, float* field) {
    RegisterFloat(std::move(name), field);
  }
  static void RegisterField(std::string name, std::string* field) {
    RegisterString(std::move(name), field);
  }
};

inline const ProcessStart::Registrar kStateRegistryStart{
    ProcessStart::Ring::StateNames, "StateRegistry", &StateRegistry::ResetForProcessStart};
