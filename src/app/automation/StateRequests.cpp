// state.*: the named game state tools read and set (the names are listed in docs/automation.md).

#include <string>
#include <variant>

#include "app/automation/Console.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"
#include "engine/core/StateRegistry.h"

using nlohmann::json;

namespace {

// An empty state (monostate) becomes JSON null, which FromJson turns back into monostate, so all
// five kinds of value survive a round trip.
json ToJson(const StateValue& v) {
  struct Visitor {
    json operator()(std::monostate) const { return nullptr; }
    json operator()(bool b) const { return b; }
    json operator()(long long i) const { return i; }
    json operator()(double d) const { return d; }
    json operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, v);
}

// The order of the tests matters: is_number() is true for integers as well, so the integer test
// has to come first. 3 is stored as a long long and 3.0 as a double; an array or an object falls
// through to the refusal.
StateValue FromJson(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return std::monostate{};
  throw Refusal("field 'value' must be a boolean, number, string or null");
}

json Get(Console&, const json& r) {
  const std::string name = StringField(r, "name");
  const StateAnswer a = StateRegistry::Answer(name);
  if (!a.refusal.empty()) throw Refusal(a.refusal);
  return {{"value", ToJson(a.value)}};
}

// FromJson runs before the registry's Set, so a value of the wrong kind throws with the state
// untouched. Success adds no fields of its own, hence the empty object.
json Set(Console&, const json& r) {
  const std::string name = StringField(r, "name");
  Check(StateRegistry::Set(name, FromJson(Field(r, "value"))));
  return json::object();
}

constexpr Request kRequests[] = {
    {"state.get", Get},
    {"state.set", Set},
};

}  // namespace

std::span<const Request> StateRequests() { return kRequests; }
