/*
 * Turns the fields of a JSON request into checked C++ values, finds the object a request is about
 * and describes objects as JSON. Bad input is thrown as a Refusal, which Console::Handle turns
 * into an answer with `ok` false, so handlers can read one field after another without testing for
 * errors. NumberField and IntField return the caller's fallback for an absent field, while the
 * string, bool and vector readers insist on it.
 */
#include "app/automation/RequestFields.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using nlohmann::json;

// Returns a reference into `r`, so it must not outlive the request.
const json& Field(const json& r, const char* name) {
  if (!r.contains(name)) throw Refusal(std::string("missing field '") + name + "'");
  return r.at(name);
}

std::string StringField(const json& r, const char* name) {
  const json& v = Field(r, name);
  if (!v.is_string()) throw Refusal(std::string("field '") + name + "' must be a string");
  return v.get<std::string>();
}

bool BoolField(const json& r, const char* name) {
  const json& v = Field(r, name);
  if (!v.is_boolean()) throw Refusal(std::string("field '") + name + "' must be true or false");
  return v.get<bool>();
}

double NumberField(const json& r, const char* name, double fallback) {
  if (!r.contains(name)) return fallback;
  const json& v = r.at(name);
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    throw Refusal(std::string("field '") + name + "' must be a number");
  return v.get<double>();
}

long long IntField(const json& r, const char* name, long long fallback) {
  if (!r.contains(name)) return fallback;
  const json& v = r.at(name);
  // Goes by how the number was written: 5 passes, 5.0 is a float to the parser and is refused.
  if (!v.is_number_integer()) throw Refusal(std::string("field '") + name + "' must be a whole number");
  return v.get<long long>();
}

std::size_t SinceField(const json& r) {
  const long long since = IntField(r, "since", 0);
  // Tested before the cast, which would turn -1 into a huge unsigned position.
  if (since < 0) throw Refusal("field 'since' must not be negative");
  return static_cast<std::size_t>(since);
}

int Int32(long long v, const char* name) {
  // Compared while still a long long; after the cast the overflow could no longer be seen.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw Refusal(std::string("field '") + name + "' does not fit a 32-bit integer");
  return static_cast<int>(v);
}

Vector3 VectorField(const json& r, const char* name) {
  const json& v = Field(r, name);
  // Runs only after the shape check below, so `at(i)` stays within the array. An entry that is not
  // a number becomes NaN and fails the same finite test as one that is too large.
  const auto coordinate = [&](std::size_t i) {
    // A double past the float range would land in the world as infinity.
    const double d = v.at(i).is_number() ? v.at(i).get<double>() : std::nan("");
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) throw Refusal(std::string("field '") + name + "' must be [x, y, z], three numbers");
    return f;
  };
  if (!v.is_array() || v.size() != 3) throw Refusal(std::string("field '") + name + "' must be [x, y, z], three numbers");
  return {coordinate(0), coordinate(1), coordinate(2)};
}

json Vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }

// `path` wins when both fields are given. Find matches the "no object" start of both messages, so
// keep it when rewording them.
GameObject& Target(const Engine& engine, const json& r) {
  if (r.contains("path")) {
    const std::string path = StringField(r, "path");
    if (GameObject* g = engine.FindPath(path)) return *g;
    throw Refusal("no object at path '" + path + "'");
  }
  const std::string name = StringField(r, "name");
  if (GameObject* g = engine.FindAny(name)) return *g;
  throw Refusal("no object named '" + name + "'");
}

void Check(const std::string& why) {
  if (!why.empty()) throw Refusal(why);
}

// The keys after `components` appear only when the object has the matching component, so a missing
// key means there is no such widget.
json Describe(GameObject& g) {
  json a{{"found", true}, {"activeSelf", g.activeSelf()}, {"activeInHierarchy", g.activeInHierarchy()},
         {"position", Vec(g.transform().position())}};
  json types = json::array();
  for (const auto& c : g.components()) types.push_back(std::string(c->TypeName()));
  a["components"] = types;
  if (auto* t = g.GetComponent<Text>()) a["text"] = t->text;
  // Slider and Scrollbar share the key `value`; on an object with both, the slider's is reported.
  if (auto* s = g.GetComponent<Slider>()) a["value"] = s->value();
  else if (auto* sb = g.GetComponent<Scrollbar>()) a["value"] = sb->value();
  if (auto* i = g.GetComponent<Image>()) a["fill"] = i->fillAmount();
  if (auto* t = g.GetComponent<Toggle>()) a["isOn"] = t->isOn();
  if (auto* b = g.GetComponent<Button>()) a["interactable"] = b->interactable;
  return a;
}
