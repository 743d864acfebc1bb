// ads.*: the sandbox ad network the game talks to, steered and watched the way the network's
// own console would: fill and latency per unit, what initialisation reports, the requests made,
// answering them, raising events, what is on screen and closing a shown ad. Answered before the
// first step too, so a session can set the network up before the manager starts it.
#include <optional>
#include <string>

#include "app/Game.h"
#include "app/automation/Console.h"
#include "app/automation/RequestFields.h"
#include "app/automation/Requests.h"
#include "sdk/ads/SandboxNetwork.h"

using nlohmann::json;

namespace {

// Throws instead of returning null, so the handlers can use the reference without a check.
ads::SandboxNetwork& Network(Console& console) {
  ads::SandboxNetwork* network = console.game().adNetwork();
  if (!network) throw Refusal("this run has no ad network");
  return *network;
}

// For network calls that return the reason they could not act: an empty string is success, and
// other text becomes the Refusal's message.
void Answered(const std::string& why) {
  if (!why.empty()) throw Refusal(why);
}

json Record(const ads::RequestRecord& r) {
  return {{"id", r.id}, {"unit", r.unit}, {"kind", ads::ToString(r.kind)}, {"outcome", ads::ToString(r.outcome)}};
}

json Records(const std::vector<ads::RequestRecord>& list) {
  // Starts as an array because a default json is null: with no records the answer must be [] and
  // not null.
  json out = json::array();
  for (const ads::RequestRecord& r : list) out.push_back(Record(r));
  return out;
}

json SetNetwork(Console& console, const json& r) {
  ads::SandboxNetwork& n = Network(console);
  const std::string unit = StringField(r, "unit");
  if (!r.contains("fill") && !r.contains("latency") && !r.contains("manual") && !r.contains("timeout"))
    throw Refusal("give at least one of the fields 'fill', 'latency', 'manual' and 'timeout'");
  if (r.contains("fill")) {
    const json& fill = r.at("fill");
    double chance = 0;
    if (fill.is_boolean()) {
      chance = fill.get<bool>() ? 1 : 0;
    } else {
      chance = NumberField(r, "fill", 0);
      if (chance < 0 || chance > 1) throw Refusal("field 'fill' must be a bool or a rate from 0 to 1");
    }
    n.SetFill(unit, chance);
  }
  if (r.contains("latency")) {
    const double seconds = NumberField(r, "latency", 0);
    if (seconds < 0) throw Refusal("field 'latency' must be 0 or more seconds");
    n.SetLatency(unit, seconds);
  }
  if (r.contains("timeout")) {
    const double seconds = NumberField(r, "timeout", 0);
    if (seconds < 0) throw Refusal("field 'timeout' must be 0 (never) or more seconds");
    ads::UnitBehaviour change;
    change.timeout = seconds;
    n.Configure(unit, change);
  }
  // Last: held requests it lets go are timed by everything set above.
  if (r.contains("manual")) n.SetManual(unit, BoolField(r, "manual"));
  return json::object();
}

json Init(Console& console, const json& r) {
  const json& list = Field(r, "adapters");
  // The shape has to be checked before the loop, since looping over a JSON object would visit its
  // values and a plain number would be visited once as itself.
  if (!list.is_array()) throw Refusal("field 'adapters' must be an array");
  std::vector<ads::AdapterEntry> adapters;
  for (const json& a : list) {
    if (!a.is_object()) throw Refusal("each adapter must be {name, ready, description}");
    adapters.push_back({StringField(a, "name"), BoolField(a, "ready"),
                        a.contains("description") ? StringField(a, "description") : std::string()});
  }
  const bool complete = r.contains("complete") ? BoolField(r, "complete") : true;
  // Set only after the whole list has been read, so an entry refused halfway leaves the network's
  // initialisation as it was. `complete` counts as true when left out.
  Network(console).SetInitialization(std::move(adapters), complete);
  return json::object();
}

json History(Console& console, const json& r) {
  std::size_t next = 0;
  // The list and `next` come from one call, so they describe the same state of the history.
  const auto list = Network(console).History(SinceField(r), &next);
  return {{"requests", Records(list)}, {"next", next}};
}

json Pending(Console& console, const json&) { return {{"requests", Records(Network(console).Pending())}}; }

// The request to answer is named by `request` or `unit`. `id` is the tag every answer echoes, so
// it names the request only in the first form this op had: alone, as a whole number. With
// `request` or `unit` beside it, it is only the tag.
const char* RequestNumberField(const json& r) {
  if (r.contains("request") && r.contains("unit"))
    throw Refusal("give only one of the fields 'request' and 'unit'");
  if (r.contains("request")) return "request";
  if (r.contains("unit")) return nullptr;
  if (r.contains("id") && r.at("id").is_number_integer()) return "id";
  throw Refusal("give one of the fields 'request' and 'unit'");
}

json Complete(Console& console, const json& r) {
  ads::SandboxNetwork& n = Network(console);
  const bool fill = BoolField(r, "fill");
  const std::string error = r.contains("error") ? StringField(r, "error") : std::string();
  if (const char* field = RequestNumberField(r)) {
    const long long number = IntField(r, field, 0);
    if (number <= 0) throw Refusal(std::string("field '") + field + "' must be a request's number, 1 or more");
    Answered(n.Complete(static_cast<std::uint64_t>(number), fill, error));
  } else {
    Answered(n.CompleteOldest(StringField(r, "unit"), fill, error));
  }
  return json::object();
}

json Event(Console& console, const json& r) {
  const std::string error = r.contains("error") ? StringField(r, "error") : std::string();
  // Stays unset when the field is missing, so the network can tell no value from a value of 0.
  std::optional<double> value;
  if (r.contains("value")) value = NumberField(r, "value", 0);
  Answered(Network(console).Raise(StringField(r, "unit"), StringField(r, "event"), error, value));
  return json::object();
}

json Showing(Console& console, const json&) {
  const ads::OnScreen screen = Network(console).Showing();
  json fullscreen = nullptr;
  if (screen.fullscreen)
    fullscreen = {{"unit", screen.fullscreen->unit},
                  {"kind", ads::ToString(screen.fullscreen->kind)},
                  {"rewardEarned", screen.fullscreen->rewardEarned}};
  json banners = json::array();
  for (const ads::ShownBanner& b : screen.banners)
    banners.push_back({{"unit", b.unit},
                       {"kind", ads::ToString(b.kind)},
                       {"position", b.position},
                       {"visible", b.visible},
                       {"width", b.width},
                       {"height", b.height},
                       {"size", ads::ToString(b.size)}});
  return {{"fullscreen", fullscreen}, {"banners", banners}};
}

json Close(Console& console, const json& r) {
  // Without the `reward` field the ad is closed with false, that is, with no reward asked for.
  Answered(Network(console).Close(r.contains("reward") ? BoolField(r, "reward") : false));
  return json::object();
}

// Ties each request name to its handler. The handlers share one signature, which is why Pending
// and Showing take a request they do not read; a new request needs a handler of that form and a
// row here.
constexpr Request kRequests[] = {
    {"ads.network", SetNetwork}, {"ads.init", Init},   {"ads.history", History}, {"ads.pending", Pending},
    {"ads.complete", Complete},  {"ads.event", Event}, {"ads.showing", Showing}, {"ads.close", Close},
};

}  // namespace

// The span points into the table above, which lasts as long as the program, so a caller may keep
// it.
std::span<const Request> AdsRequests() { return kRequests; }
