#include "app/automation/Console.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "app/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "sdk/Device.h"

using nlohmann::json;

namespace {

// A request that cannot be carried out; its message becomes the answer's "error".
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
  if (!v.is_number_integer()) throw Refusal(std::string("field '") + name + "' must be a whole number");
  return v.get<long long>();
}

std::size_t SinceField(const json& r) {
  const long long since = IntField(r, "since", 0);
  if (since < 0) throw Refusal("field 'since' must not be negative");
  return static_cast<std::size_t>(since);
}

int Int32(long long v, const char* name) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw Refusal(std::string("field '") + name + "' does not fit a 32-bit integer");
  return static_cast<int>(v);
}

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

StateValue FromJson(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return std::monostate{};
  throw Refusal("field 'value' must be a boolean, number, string or null");
}

OperationArg ArgFromJson(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return Int32(v.get<long long>(), "arg");
  if (v.is_number()) return static_cast<float>(v.get<double>());
  if (v.is_string()) return v.get<std::string>();
  throw Refusal("field 'arg' must be an int, float, bool or string");
}

json Vec(Vector3 v) { return json::array({v.x, v.y, v.z}); }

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

json Describe(GameObject& g) {
  json a{{"found", true}, {"activeSelf", g.activeSelf()}, {"activeInHierarchy", g.activeInHierarchy()},
         {"position", Vec(g.transform().position())}};
  json types = json::array();
  for (const auto& c : g.components()) types.push_back(std::string(c->TypeName()));
  a["components"] = types;
  if (auto* t = g.GetComponent<Text>()) a["text"] = t->text;
  if (auto* s = g.GetComponent<Slider>()) a["value"] = s->value();
  else if (auto* sb = g.GetComponent<Scrollbar>()) a["value"] = sb->value();
  if (auto* i = g.GetComponent<Image>()) a["fill"] = i->fillAmount();
  if (auto* t = g.GetComponent<Toggle>()) a["isOn"] = t->isOn();
  if (auto* b = g.GetComponent<Button>()) a["interactable"] = b->interactable;
  return a;
}

}  // namespace

json Console::Step(long long frames, double dt) {
  Engine& engine = game_.engine();
  for (long long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(dt);
  if (afterSteps) afterSteps();
  const Scene* scene = engine.activeScene();
  return {{"frame", Time::frameCount},
          {"time", Time::time},
          {"unscaledTime", Time::unscaledTime},
          {"timeScale", Time::timeScale},
          {"scene", scene ? scene->name : std::string()}};
}

json Console::Dispatch(const json& r) {
  const std::string op = StringField(r, "op");
  Engine& engine = game_.engine();

  if (op == "step" || op == "wait") {
    const double dt = NumberField(r, "dt", 1.0 / 60.0);
    if (dt <= 0 || dt > 10) throw Refusal("field 'dt' must be above 0 and at most 10 seconds");
    long long frames = 0;
    if (op == "step") {
      frames = IntField(r, "frames", 1);
    } else {
      const double seconds = NumberField(r, "seconds", std::nan(""));
      if (std::isnan(seconds)) throw Refusal("missing field 'seconds'");
      if (seconds < 0) throw Refusal("field 'seconds' must not be negative");
      frames = static_cast<long long>(std::ceil(seconds / dt - 1e-9));
    }
    if (frames < 0 || frames > 10'000'000) throw Refusal("the number of frames must be between 0 and 10000000");
    return Step(frames, dt);
  }
  if (op == "scene") {
    if (const Scene* s = engine.activeScene()) return {{"name", s->name}, {"index", s->buildIndex}};
    // Before the first step: the scene that step will create.
    const int pending = engine.pendingSceneIndex();
    if (pending >= 0) return {{"name", engine.SceneName(pending)}, {"index", pending}};
    return {{"name", ""}, {"index", -1}};
  }
  if (op == "find") {
    if (!r.contains("name") && !r.contains("path")) throw Refusal("missing field 'name' or 'path'");
    try {
      return Describe(Target(engine, r));
    } catch (const Refusal& e) {
      if (std::string(e.what()).rfind("no object", 0) == 0) return {{"found", false}};
      throw;
    }
  }
  // A player can only press what they can see and reach. Headless runs draw no frame, so the
  // widgets are laid out afresh for each request, as the painter would draw them now.
  if (op == "click") {
    GameObject& g = Target(engine, r);
    Check(Pointer::Click(g, CollectUi(engine)));
    return json::object();
  }
  if (op == "toggle") {
    GameObject& g = Target(engine, r);
    const bool isOn = BoolField(r, "isOn");
    Check(Pointer::SetToggle(g, isOn, CollectUi(engine)));
    return json::object();
  }
  if (op == "slide") {
    GameObject& g = Target(engine, r);
    const double v = NumberField(r, "value", std::nan(""));
    if (std::isnan(v)) throw Refusal("missing field 'value'");
    Check(Pointer::Slide(g, static_cast<float>(v), CollectUi(engine)));
    return json::object();
  }
  if (op == "call") {
    const std::string type = StringField(r, "component");
    const std::string method = StringField(r, "method");
    Component* c = engine.FindComponentByTypeName(type);
    if (!c) throw Refusal("no live component of type '" + type + "'");
    const Operation* operation = c->FindOperation(method);
    if (!operation) throw Refusal("'" + type + "' has no operation '" + method + "'");
    OperationArg arg = r.contains("arg") ? ArgFromJson(r.at("arg")) : OperationArg{};
    const std::string why = operation->Call(arg);
    if (!why.empty()) throw Refusal(type + "." + method + ": " + why);
    return json::object();
  }
  if (op == "prefs.get") {
    const std::string key = StringField(r, "key");
    const std::string type = r.contains("type") ? StringField(r, "type") : "int";
    PrefsStore& p = game_.prefs();
    if (type == "int") return {{"value", p.GetInt(key)}, {"exists", p.HasKey(key)}};
    if (type == "float") return {{"value", p.GetFloat(key)}, {"exists", p.HasKey(key)}};
    throw Refusal("field 'type' must be \"int\" or \"float\"");
  }
  if (op == "prefs.set") {
    const std::string key = StringField(r, "key");
    const bool hasInt = r.contains("int"), hasFloat = r.contains("float");
    if (hasInt == hasFloat) throw Refusal("give exactly one of the fields 'int' and 'float'");
    if (hasInt) {
      if (!r.at("int").is_number_integer()) throw Refusal("field 'int' must be a whole number");
      game_.prefs().SetInt(key, Int32(r.at("int").get<long long>(), "int"));
    } else {
      game_.prefs().SetFloat(key, static_cast<float>(NumberField(r, "float", 0)));
    }
    return json::object();
  }
  if (op == "prefs.clear") {
    game_.prefs().DeleteAll();
    return json::object();
  }
  if (op == "state.get") {
    const std::string name = StringField(r, "name");
    auto v = StateRegistry::Get(name);
    if (!v) throw Refusal("there is no state named " + name);
    return {{"value", ToJson(*v)}};
  }
  if (op == "state.set") {
    const std::string name = StringField(r, "name");
    Check(StateRegistry::Set(name, FromJson(Field(r, "value"))));
    return json::object();
  }
  if (op == "log") {
    std::size_t next = 0;
    auto lines = Logging::Lines(SinceField(r), &next);
    return {{"lines", lines}, {"next", next}};
  }
  if (op == "played") {
    std::size_t next = 0;
    auto sounds = AudioListener::Played(SinceField(r), &next);
    return {{"sounds", sounds}, {"next", next}};
  }
  if (op == "device") {
    if (r.contains("reachable")) Device::SetReachable(BoolField(r, "reachable"));
    if (r.contains("memoryMB")) {
      const long long mb = IntField(r, "memoryMB", 0);
      if (mb < 0) throw Refusal("field 'memoryMB' must not be negative");
      Device::SetMemoryMB(Int32(mb, "memoryMB"));
    }
    return {{"reachable", Device::reachable()},
            {"memoryMB", Device::memoryMB()},
            {"lastOpenedUrl", Device::lastOpenedUrl().empty() ? json(nullptr) : json(Device::lastOpenedUrl())}};
  }
  if (op == "app.pause") {
    engine.SendApplicationPause(BoolField(r, "paused"));
    return json::object();
  }
  if (op == "screenshot") {
    const std::string file = StringField(r, "file");
    if (!screenshot) throw Refusal("this run has no window; start it without --headless to take screenshots");
    if (const std::string why = screenshot(file); !why.empty()) throw Refusal(why);
    return {{"file", file}};
  }
  if (op == "quit") {
    quitting_ = true;
    return json::object();
  }
  throw Refusal("unknown op '" + op + "'");
}

json Console::Handle(const std::string& line) {
  json request;
  try {
    request = json::parse(line);
  } catch (const json::parse_error&) {
    return {{"ok", false}, {"error", "the line is not a JSON object"}};
  }
  if (!request.is_object()) return {{"ok", false}, {"error", "the line is not a JSON object"}};
  json answer;
  try {
    answer = Dispatch(request);
    answer["ok"] = true;
  } catch (const Refusal& e) {
    answer = {{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    answer = {{"ok", false}, {"error", std::string("the request failed: ") + e.what()}};
  }
  // Whatever made the game quit (a frame, a pressed button, a call), the answer says so and
  // the console ends after writing it.
  if (game_.engine().quitRequested()) {
    quitting_ = true;
    answer["quitting"] = true;
  }
  if (request.contains("id")) answer["id"] = request["id"];
  return answer;
}

void AnswerLine(Console& console, const std::string& line, std::ostream& out) {
  if (line.find_first_not_of(" \t\r") == std::string::npos) return;  // blank lines ask nothing
  // Replace invalid UTF-8 rather than fail: a game text must never make an answer unprintable.
  out << console.Handle(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
}

int RunConsole(Game& game, std::istream& in, std::ostream& out) {
  Console console(game);
  std::string line;
  while (!console.quitting() && std::getline(in, line)) AnswerLine(console, line, out);
  return 0;
}
