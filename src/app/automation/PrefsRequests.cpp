// prefs.*: the stored settings, read and written through the store the game itself uses.

#include <string>

#include "app/Game.h"
#include "app/automation/Console.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"

using nlohmann::json;

namespace {

json Get(Console& console, const json& r) {
  const std::string key = StringField(r, "key");
  // Without `type` the key is read as an int.
  const std::string type = r.contains("type") ? StringField(r, "type") : "int";
  PrefsStore& p = console.game().prefs();
  // `exists` lets the caller tell a stored value from what the getter returns for a key that is
  // not there.
  if (type == "int") return {{"value", p.GetInt(key)}, {"exists", p.HasKey(key)}};
  if (type == "float") return {{"value", p.GetFloat(key)}, {"exists", p.HasKey(key)}};
  throw Refusal("field 'type' must be \"int\" or \"float\"");
}

json Set(Console& console, const json& r) {
  const std::string key = StringField(r, "key");
  const bool hasInt = r.contains("int"), hasFloat = r.contains("float");
  // The two flags are equal when both fields are given and when neither is, so one test refuses
  // both cases.
  if (hasInt == hasFloat) throw Refusal("give exactly one of the fields 'int' and 'float'");
  PrefsStore& p = console.game().prefs();
  if (hasInt) {
    if (!r.at("int").is_number_integer()) throw Refusal("field 'int' must be a whole number");
    // Int32 checks the range before narrowing: 3000000000 is refused, not stored as some other
    // number.
    p.SetInt(key, Int32(r.at("int").get<long long>(), "int"));
  } else {
    // The fallback 0 is not reached, since `float` is known to be present in this branch.
    p.SetFloat(key, static_cast<float>(NumberField(r, "float", 0)));
  }
  return json::object();
}

// A fresh install, as far as the stored settings go.
json Clear(Console& console, const json&) {
  console.game().prefs().DeleteAll();
  return json::object();
}

// These ops share one table with the other families, so the "prefs." prefix helps keep them
// unique.
constexpr Request kRequests[] = {
    {"prefs.get", Get},
    {"prefs.set", Set},
    {"prefs.clear", Clear},
};

}  // namespace

std::span<const Request> PrefsRequests() { return kRequests; }
