// The requests every build answers: time, scenes, widgets, calls, log, sounds, the device and
// the session itself.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/automation/AdCovers.h"
#include "app/automation/Console.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/IsoTime.h"
#include "engine/core/Operation.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiLayout.h"
#include "sdk/Device.h"
#include "sdk/ads/SandboxNetwork.h"

using nlohmann::json;

namespace {

// ---- Time ------------------------------------------------------------------------------------

double FrameDt(const json& r) {
  const double dt = NumberField(r, "dt", 1.0 / 60.0);
  if (dt <= 0 || dt > 10) throw Refusal("field 'dt' must be above 0 and at most 10 seconds");
  return dt;
}

// Shared by `step` and `wait`, which differ only in how they arrive at the frame count. A count of
// 0 is accepted: nothing is stepped, but `afterSteps` still runs and the clocks are answered as
// they stand.
json RunFrames(Console& console, long long frames, double dt) {
  if (frames < 0 || frames > 10'000'000) throw Refusal("the number of frames must be between 0 and 10000000");
  Engine& engine = console.game().engine();
  // The quit request is looked at before each frame, so a game that quits midway ends the loop
  // early and fewer frames run than were asked for; `frame` and `time` in the answer show how far
  // it got.
  for (long long i = 0; i < frames && !engine.quitRequested(); ++i) {
    // The order matters: collected input has to reach the game before the step that should see it,
    // and the effects move on by the same dt afterwards. Both hooks are empty in a headless run,
    // and calling an empty std::function would throw, hence the tests.
    if (console.beforeFrame) console.beforeFrame();
    engine.Step(dt);
    if (console.afterFrame) console.afterFrame(dt);
  }
  if (console.afterSteps) console.afterSteps();
  const Scene* scene = engine.activeScene();
  return {{"frame", Time::frameCount},
          {"time", Time::time},
          {"unscaledTime", Time::unscaledTime},
          {"timeScale", Time::timeScale},
          {"scene", scene ? scene->name : std::string()}};
}

// With no fields this is one frame of 1/60 s. A bad `dt` is refused before any frame runs.
json Step(Console& console, const json& r) {
  const double dt = FrameDt(r);
  return RunFrames(console, IntField(r, "frames", 1), dt);
}

// Turns seconds into whole frames, rounding up so that at least the asked time passes: 0.1 s at a
// dt of 0.03 is 3.33 frames, so 4 run and 0.12 s go by. The 1e-9 taken off first absorbs division
// error, so a quotient of 3.0000000001 stays 3 frames instead of becoming 4.
json Wait(Console& console, const json& r) {
  const double dt = FrameDt(r);
  // NumberField lets only finite numbers through, so a NaN here can only be the fallback and means
  // the field is absent.
  const double seconds = NumberField(r, "seconds", std::nan(""));
  if (std::isnan(seconds)) throw Refusal("missing field 'seconds'");
  if (seconds < 0) throw Refusal("field 'seconds' must not be negative");
  // Capped before the cast, which has no defined result past the range of a long long; a wait
  // that long is refused by the frame limit all the same.
  const double frames = std::min(std::ceil(seconds / dt - 1e-9), 1e9);
  // The cap of 1e9 lies above the 10,000,000 frames RunFrames accepts, so a capped wait is still
  // refused there, not silently shortened.
  return RunFrames(console, static_cast<long long>(frames), dt);
}

// ---- Scenes and objects ----------------------------------------------------------------------

json SceneNow(Console& console, const json&) {
  const Engine& engine = console.game().engine();
  if (const Scene* s = engine.activeScene()) return {{"name", s->name}, {"index", s->buildIndex}};
  // Before the first step: the scene that step will create.
  const int pending = engine.pendingSceneIndex();
  if (pending >= 0) return {{"name", engine.SceneName(pending)}, {"index", pending}};
  // Neither an active scene nor a pending one: an empty name and index -1 instead of a refusal, so
  // a script can ask at any time.
  return {{"name", ""}, {"index", -1}};
}

json Find(Console& console, const json& r) {
  // Tested ahead of the lookup so that a request naming nothing is an error and cannot pass for an
  // object that was not found.
  if (!r.contains("name") && !r.contains("path")) throw Refusal("missing field 'name' or 'path'");
  try {
    return Describe(Target(console.game().engine(), r));
  } catch (const Refusal& e) {
    // Refusals are told apart by their text: only one that begins with "no object" becomes `found:
    // false`, and the rest go on to the caller. Rewording that message where Target raises it
    // would turn a plain "not found" into a failed request.
    if (std::string(e.what()).rfind("no object", 0) == 0) return {{"found", false}};
    throw;
  }
}

// ---- Widgets ---------------------------------------------------------------------------------
// A player can only press what they can see and reach. Headless runs draw no frame, so the
// widgets are laid out afresh for each request, as the painter would draw them now.

// The screen as a player's press meets it: the game's widgets under what the ad network shows.
std::vector<UiItem> OnScreen(Console& console) {
  std::vector<UiItem> items = CollectUi(console.game().engine());
  // The covers go in after the game's widgets because they lie on top of them. Without an ad
  // network the list is the game's widgets alone.
  if (const ads::SandboxNetwork* network = console.game().adNetwork()) AddAdCovers(items, network->Showing());
  return items;
}

// The target is looked up first, then judged against a freshly collected screen. Pointer answers
// with a reason when the press cannot be made, and Check throws it as a refusal; success is an
// empty object. `toggle` and `slide` follow the same path.
json Click(Console& console, const json& r) {
  Engine& engine = console.game().engine();
  GameObject& g = Target(engine, r);
  Check(Pointer::Click(g, OnScreen(console)));
  return json::object();
}

json SetToggle(Console& console, const json& r) {
  Engine& engine = console.game().engine();
  GameObject& g = Target(engine, r);
  const bool isOn = BoolField(r, "isOn");
  Check(Pointer::SetToggle(g, isOn, OnScreen(console)));
  return json::object();
}

json Slide(Console& console, const json& r) {
  Engine& engine = console.game().engine();
  GameObject& g = Target(engine, r);
  const double v = NumberField(r, "value", std::nan(""));
  if (std::isnan(v)) throw Refusal("missing field 'value'");
  Check(Pointer::Slide(g, static_cast<float>(v), OnScreen(console)));
  return json::object();
}

// ---- Calls -----------------------------------------------------------------------------------

OperationArg ArgFromJson(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  // Integers must be tested before is_number, which is true for them as well. So 2 is passed as an
  // int and 2.0 as a float.
  if (v.is_number_integer()) return Int32(v.get<long long>(), "arg");
  if (v.is_number()) return static_cast<float>(v.get<double>());
  if (v.is_string()) return v.get<std::string>();
  throw Refusal("field 'arg' must be an int, float, bool or string");
}

json Call(Console& console, const json& r) {
  const std::string type = StringField(r, "component");
  const std::string method = StringField(r, "method");
  Component* c = console.game().engine().FindComponentByTypeName(type);
  if (!c) throw Refusal("no live component of type '" + type + "'");
  // A rewarded show is tried first, and only for a call without `arg`; when it takes the call, the
  // component's operations are not consulted.
  if (!r.contains("arg") && CallRewardedShow(*c, method)) return json::object();
  const Operation* operation = c->FindOperation(method);
  if (!operation) throw Refusal("'" + type + "' has no operation '" + method + "'");
  // An absent `arg` gives a default OperationArg, while an explicit null counts as present and is
  // refused by ArgFromJson.
  OperationArg arg = r.contains("arg") ? ArgFromJson(r.at("arg")) : OperationArg{};
  const std::string why = operation->Call(arg);
  if (!why.empty()) throw Refusal(type + "." + method + ": " + why);
  return json::object();
}

// ---- What the game wrote and played ----------------------------------------------------------

json Log(Console&, const json& r) {
  std::size_t next = 0;
  auto lines = Logging::Lines(SinceField(r), &next);
  return {{"lines", lines}, {"next", next}};
}

json Played(Console&, const json& r) {
  std::size_t next = 0;
  auto sounds = AudioListener::Played(SinceField(r), &next);
  return {{"sounds", sounds}, {"next", next}};
}

// ---- The platform ----------------------------------------------------------------------------

// The phone's UTC clock set to `at`, running on from there with the system's clock.
void SetUtcNow(const std::string& at) {
  const std::optional<IsoTime::Parsed> parsed = IsoTime::Parse(at);
  // A time without a zone does not name one moment, so it is refused here; SetLocalNow accepts it
  // because it can fall back on the phone's zone.
  if (!parsed || !parsed->offsetMinutes)
    throw Refusal("field 'utcNow' must be an ISO 8601 time with its zone, e.g. \"2027-01-04T09:30:00Z\"");
  const auto set = IsoTime::ToUtc(parsed->civil, *parsed->offsetMinutes);
  const auto since = std::chrono::system_clock::now();
  // Both time points are captured by value, since the clock outlives this call. Set to 09:30:00
  // and read five seconds later, it gives 09:30:05, however many frames were stepped meanwhile.
  Device::SetUtcClock([set, since] { return set + (std::chrono::system_clock::now() - since); });
}

// The phone's local clock set to `at`: with its zone, that zone becomes the phone's; without one,
// it is read in the phone's zone as it stands.
void SetLocalNow(const std::string& at) {
  const std::optional<IsoTime::Parsed> parsed = IsoTime::Parse(at);
  if (!parsed)
    throw Refusal("field 'now' must be an ISO 8601 local time, e.g. \"2027-01-08T09:30:00\" or "
                  "\"2027-01-08T09:30:00+01:00\"");
  // With the phone at +60 minutes, "09:30" without a zone means 08:30 UTC. Written with "+02:00"
  // it means 07:30 UTC, and the phone moves to +120.
  const int offset = parsed->offsetMinutes.value_or(Device::utcOffsetMinutes());
  Device::SetUtcOffsetMinutes(offset);
  const auto set = IsoTime::ToUtc(parsed->civil, offset);
  const auto since = std::chrono::system_clock::now();
  Device::SetUtcClock([set, since] { return set + (std::chrono::system_clock::now() - since); });
}

json DeviceFacts(Console&, const json& r) {
  // Refused before either setter runs, so the clock is left as it was.
  if (r.contains("utcNow") && r.contains("now")) throw Refusal("give 'now' or 'utcNow', not both: they set one clock");
  if (r.contains("utcNow")) SetUtcNow(StringField(r, "utcNow"));
  if (r.contains("now")) SetLocalNow(StringField(r, "now"));
  if (r.contains("reachable")) Device::SetReachable(BoolField(r, "reachable"));
  if (r.contains("memoryMB")) {
    const long long mb = IntField(r, "memoryMB", 0);
    if (mb < 0) throw Refusal("field 'memoryMB' must not be negative");
    Device::SetMemoryMB(Int32(mb, "memoryMB"));
  }
  // Read back after the changes above, so the answer shows the new state; a request with no fields
  // changes nothing and just reports. A URL not opened yet is null, not an empty string.
  return {{"reachable", Device::reachable()},
          {"memoryMB", Device::memoryMB()},
          {"lastOpenedUrl", Device::lastOpenedUrl().empty() ? json(nullptr) : json(Device::lastOpenedUrl())},
          {"utcNow", IsoTime::FormatUtc(Device::utcNow())},
          {"now", IsoTime::FormatInZone(Device::utcNow(), Device::utcOffsetMinutes())}};
}

json AppPause(Console& console, const json& r) {
  console.game().applicationPause().FromConsole(BoolField(r, "paused"));
  return json::object();
}

// ---- The session -----------------------------------------------------------------------------

json Screenshot(Console& console, const json& r) {
  const std::string file = StringField(r, "file");
  if (!console.screenshot) throw Refusal("this run has no window; start it without --headless to take screenshots");
  // An empty string means the picture was taken; anything else is the reason it was not.
  if (const std::string why = console.screenshot(file); !why.empty()) throw Refusal(why);
  return {{"file", file}};
}

json Quit(Console& console, const json&) {
  // Only raises the flag that `quitting()` reports, so this request still gets its own answer
  // before the session ends.
  console.EndSession();
  return json::object();
}

// Maps the name a request carries to its handler. A new request needs a handler with this same
// signature and a row here.
constexpr Request kRequests[] = {
    {"step", Step},
    {"wait", Wait},
    {"scene", SceneNow},
    {"find", Find},
    {"click", Click},
    {"toggle", SetToggle},
    {"slide", Slide},
    {"call", Call},
    {"log", Log},
    {"played", Played},
    {"device", DeviceFacts},
    {"app.pause", AppPause},
    {"screenshot", Screenshot},
    {"quit", Quit},
};

}  // namespace

// The span only points at the table, which has static storage, so it stays valid for the whole
// run.
std::span<const Request> CoreRequests() { return kRequests; }
