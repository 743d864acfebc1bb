/*
 * Turns a scenario's parsed content into per-unit changes whose unset fields mean "not mentioned",
 * and layers such changes over settings or over one another. The readers report a mistake on its
 * content node and carry on, so one pass can gather several. ReadAdScenario hands each unit entry
 * to ReadUnit, which calls a small reader per kind of field. Apply, Merge and Forget then walk the
 * same field table, so a field that stayed unset passes through them without effect.
 */
#include "sdk/ads/AdScenario.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/content/ContentNode.h"

namespace ads {

namespace {

// Every field of a unit's behaviour, as (change, settings) member pairs, so applying and
// forgetting a change cannot miss one.
template <class Visit>
void ForEachField(Visit&& visit) {
  // A field added to both structs needs its pair here too, or Apply, Merge and Forget will all
  // pass over it.
  visit(&UnitBehaviour::fill, &UnitSettings::fill);
  visit(&UnitBehaviour::sequence, &UnitSettings::sequence);
  visit(&UnitBehaviour::manual, &UnitSettings::manual);
  visit(&UnitBehaviour::latency, &UnitSettings::latency);
  visit(&UnitBehaviour::timeout, &UnitSettings::timeout);
  visit(&UnitBehaviour::videoLength, &UnitSettings::videoLength);
  visit(&UnitBehaviour::reward, &UnitSettings::reward);
  visit(&UnitBehaviour::paid, &UnitSettings::paid);
  visit(&UnitBehaviour::expiry, &UnitSettings::expiry);
  visit(&UnitBehaviour::refresh, &UnitSettings::refresh);
  visit(&UnitBehaviour::duplicateEvents, &UnitSettings::duplicateEvents);
  visit(&UnitBehaviour::eventsAfterDestroy, &UnitSettings::eventsAfterDestroy);
  visit(&UnitBehaviour::rewardAfterClose, &UnitSettings::rewardAfterClose);
}

constexpr double kLongestWait = 3600;  // no latency, video or expiry beyond an hour is useful

// A misspelt switch would otherwise be ignored without a word and the scenario run as if it
// were not there; notes may still be written as "_comment".
void RefuseUnknownFields(const ContentNode& node, std::initializer_list<std::string_view> known) {
  for (const std::string& key : node.Keys()) {
    // The empty test has to come before front(), which is undefined on an empty string; an empty
    // key goes on to be reported as unknown.
    if (!key.empty() && key.front() == '_') continue;
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    node.Report(key, "unknown field (known: " + list + ")");
  }
}

// A chance written as a boolean (always or never) or a number from 0 to 1.
std::optional<double> ReadChance(const ContentNode& parent, std::string_view field) {
  // Absent and malformed both give nullopt, so either way the layer below keeps deciding the
  // chance.
  if (!parent.Has(field)) return std::nullopt;
  const ContentNode node = parent.Field(field);
  if (node.IsNumber()) return node.AsNumber(0, 1);
  if (node.IsBool()) return node.AsBool() ? 1.0 : 0.0;
  node.Report("expected true, false or a number from 0 to 1");
  return std::nullopt;
}

// Seconds, or [min, max] seconds to draw from.
std::optional<Latency> ReadLatency(const ContentNode& parent) {
  if (!parent.Has("latency")) return std::nullopt;
  const ContentNode node = parent.Field("latency");
  if (node.IsNumber()) {
    // A single number becomes a range with equal ends: 0.2 gives {0.2, 0.2}, which leaves nothing
    // to draw.
    const double s = node.AsNumber(0, kLongestWait);
    return Latency{s, s};
  }
  // Caught before AsArray so that the message can name both accepted forms.
  if (node.IsString() || node.IsBool()) {
    node.Report("expected seconds or [min, max] seconds");
    return std::nullopt;
  }
  const ContentNode range = node.AsArray(2, 2);
  // Ensures both entries exist before At(0) and At(1) read them; otherwise the latency stays
  // unset.
  if (range.Size() != 2) return std::nullopt;
  const Latency l{range.At(0).AsNumber(0, kLongestWait), range.At(1).AsNumber(0, kLongestWait)};
  if (l.min > l.max) range.Report("the shorter latency comes first: [min, max]");
  return l;
}

// Seconds where false (or 0) means never and true means `whenTrue`.
std::optional<double> ReadSecondsOrOff(const ContentNode& parent, std::string_view field,
                                       double whenTrue) {
  if (!parent.Has(field)) return std::nullopt;
  const ContentNode node = parent.Field(field);
  if (node.IsNumber()) return node.AsNumber(0, kLongestWait);
  // False gives a set 0, not an unset field, so a unit's "expiry": false overrides an expiry given
  // under "*".
  if (node.IsBool()) return node.AsBool() ? whenTrue : 0.0;
  node.Report("expected seconds, or false for never");
  return std::nullopt;
}

// ["fail", "fill"] becomes {false, true}. A list without steps is still a set value and replaces
// an earlier sequence when applied or merged.
std::optional<std::vector<bool>> ReadSequence(const ContentNode& parent) {
  if (!parent.Has("sequence")) return std::nullopt;
  std::vector<bool> outcomes;
  for (const ContentNode step : parent.Array("sequence"))
    outcomes.push_back(step.AsOneOf({"fill", "fail"}) == "fill");
  return outcomes;
}

std::optional<Reward> ReadReward(const ContentNode& parent) {
  if (!parent.Has("reward")) return std::nullopt;
  const ContentNode node = parent.Object("reward");
  RefuseUnknownFields(node, {"type", "amount"});
  // Starts from the built-in reward, not from the one under "*". The reward is one field to Apply
  // and Merge, so a unit that writes only "amount" gets the built-in type even where "*" names
  // another.
  Reward reward;
  reward.type = node.StringOr("type", reward.type);
  if (reward.type.empty()) node.Report("type", "must not be empty");
  reward.amount = node.NumberOr("amount", reward.amount, 0);
  return reward;
}

// Tests the shape only, not whether the currency exists: "USD" passes, "usd" and "US" do not.
// Comparing with 'A' and 'Z' keeps the locale out of it.
bool IsCurrencyCode(const std::string& code) {
  return code.size() == 3 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Estimated is also the fallback, so a new precision must be added both here and to the list in
// ReadPaid, or it will read as estimated.
AdValue::Precision PrecisionNamed(const std::string& name) {
  if (name == "unknown") return AdValue::Precision::Unknown;
  if (name == "publisherProvided") return AdValue::Precision::PublisherProvided;
  if (name == "precise") return AdValue::Precision::Precise;
  return AdValue::Precision::Estimated;
}

// false: no paid events; true: the built-in value; an object: the value paid events carry.
std::optional<PaidRule> ReadPaid(const ContentNode& parent) {
  if (!parent.Has("paid")) return std::nullopt;
  // `raised` starts true, so an object turns paid events on without saying so. Members it omits
  // take the built-in values: {"micros": 2500} is 2500 in USD, even if "*" says EUR.
  PaidRule rule;
  const ContentNode field = parent.Field("paid");
  if (field.IsBool()) {
    rule.raised = field.AsBool();
    return rule;
  }
  const ContentNode node = field.AsObject();
  RefuseUnknownFields(node, {"micros", "currency", "precision"});
  // The cast loses nothing, as the rule was only just built and still holds its default of 1000.
  rule.value.valueMicros = node.IntOr("micros", static_cast<int>(rule.value.valueMicros), 0);
  rule.value.currencyCode = node.StringOr("currency", rule.value.currencyCode);
  if (!IsCurrencyCode(rule.value.currencyCode))
    node.Report("currency", "expected a three-letter ISO code in capitals, such as \"USD\"");
  rule.value.precision = PrecisionNamed(node.OneOfOr(
      "precision", "estimated", {"unknown", "estimated", "publisherProvided", "precise"}));
  return rule;
}

UnitBehaviour ReadUnit(const ContentNode& node) {
  RefuseUnknownFields(node, {"fill", "sequence", "manual", "latency", "timeout", "videoLength",
                             "reward", "paid", "expiry", "refresh", "faults"});
  UnitBehaviour b;
  b.fill = ReadChance(node, "fill");
  b.sequence = ReadSequence(node);
  // BoolOr yields a value even when the key is absent. Without the Has test, a unit silent on
  // "manual" would set it to false and cancel a true under "*"; "videoLength" is guarded for the
  // same reason.
  if (node.Has("manual")) b.manual = node.BoolOr("manual", false);
  b.latency = ReadLatency(node);
  // True means the built-in 30 seconds, not whatever "*" asks for.
  b.timeout = ReadSecondsOrOff(node, "timeout", UnitSettings{}.timeout);
  if (node.Has("videoLength")) b.videoLength = node.NumberOr("videoLength", 0, 0, kLongestWait);
  b.reward = ReadReward(node);
  b.paid = ReadPaid(node);
  b.expiry = ReadSecondsOrOff(node, "expiry", UnitSettings{}.expiry);
  // The clamped value is what gets stored: 10 becomes 30, true becomes the built-in 60, and false
  // stays 0 yet counts as set.
  if (const auto refresh = ReadSecondsOrOff(node, "refresh", UnitSettings{}.refresh))
    b.refresh = ClampRefresh(*refresh);
  // The nested faults become separate fields of the behaviour, so a unit can change one and leave
  // the other two to "*".
  const ContentNode faults = node.OptionalObject("faults");
  RefuseUnknownFields(faults, {"duplicateEvents", "eventsAfterDestroy", "rewardAfterClose"});
  b.duplicateEvents = ReadChance(faults, "duplicateEvents");
  b.eventsAfterDestroy = ReadChance(faults, "eventsAfterDestroy");
  b.rewardAfterClose = ReadChance(faults, "rewardAfterClose");
  return b;
}

InitializationScenario ReadInitialization(const ContentNode& node) {
  InitializationScenario init;
  RefuseUnknownFields(node, {"complete", "latency", "adapters"});
  init.complete = node.BoolOr("complete", init.complete);
  init.latency = node.NumberOr("latency", init.latency, 0, kLongestWait);
  if (node.Has("adapters")) {
    // A written list replaces the two built-in adapters instead of adding to them.
    init.adapters.clear();
    for (const ContentNode a : node.Array("adapters")) {
      RefuseUnknownFields(a, {"name", "ready", "description"});
      // The reference is good only until the next emplace_back, which may move the entries; it is
      // not used past this iteration.
      AdapterEntry& entry = init.adapters.emplace_back();
      entry.name = a.String("name");
      if (a.Has("name") && entry.name.empty()) a.Report("name", "must not be empty");
      entry.ready = a.BoolOr("ready", true);
      // Needs `ready` read first, since the default text depends on it.
      entry.description = a.StringOr("description", entry.ready ? "Ready" : "Not ready");
    }
  }
  return init;
}

}  // namespace

// Fields differ in type, hence the generic lambda. With fill 0.9 applied from "*" and then an
// entry that sets only refresh, fill remains 0.9; where both set a field, the later call wins.
void Apply(const UnitBehaviour& change, UnitSettings& settings) {
  ForEachField([&](auto field, auto setting) {
    if (change.*field) settings.*setting = *(change.*field);
  });
}

// The test matters: copying an unset optional would erase what `behaviour` already holds.
void Merge(const UnitBehaviour& change, UnitBehaviour& behaviour) {
  ForEachField([&](auto field, auto) {
    if (change.*field) behaviour.*field = change.*field;
  });
}

// Only which fields are set in `change` counts, not their values: a change with fill 0.2 also
// clears a fill of 0.7.
void Forget(const UnitBehaviour& change, UnitBehaviour& behaviour) {
  ForEachField([&](auto field, auto) {
    if (change.*field) (behaviour.*field).reset();
  });
}

double ClampRefresh(double seconds) {
  // Returns before the clamp, which would otherwise raise 0 to 30 and turn "never" into the
  // fastest reload. Beyond that, 10 gives 30, 60 stays and 200 gives 150.
  if (seconds <= 0) return 0;
  return std::clamp(seconds, 30.0, 150.0);
}

AdScenario ReadAdScenario(const ContentNode& root) {
  AdScenario scenario;
  RefuseUnknownFields(root, {"initialization", "units"});
  const ContentNode init = root.OptionalObject("initialization");
  // Without this object the scenario keeps the built-in initialisation.
  if (init.Exists()) scenario.initialization = ReadInitialization(init);
  const ContentNode units = root.OptionalObject("units");
  // Unit names are free, so they are not checked against a known list as the root's keys are.
  for (const std::string& unit : units.Keys()) {
    // Notes are skipped before Object is called, as a note may be plain text.
    if (!unit.empty() && unit.front() == '_') continue;
    const ContentNode entry = units.Object(unit);
    if (unit.empty()) entry.Report("an ad unit needs a name; \"*\" is every unit");
    if (unit == "*") {
      // Kept apart from the named units, so "*" never appears as a key in `units`.
      scenario.defaults = ReadUnit(entry);
    } else {
      scenario.units[unit] = ReadUnit(entry);
    }
  }
  return scenario;
}

}  // namespace ads
