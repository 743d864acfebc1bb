#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdSdk.h"

class ContentNode;

// What the sandbox network is told to do: how each ad unit answers its requests, how its ads
// behave once shown, which faults it injects, and what initialisation reports. Read from the
// "network" key of content/ads.json or from a scenario file given with --ads-scenario, whose root
// has the same shape:
//
//   {
//     "initialization": {
//       "complete": true, "latency": 0.2,
//       "adapters": [{"name": "MobileAds", "ready": true, "description": "Ready"}]},
//     "units": {
//       "*":         {"fill": 0.9, "latency": [0.3, 1.2], "timeout": 30, "videoLength": 5},
//       "unit-id-a": {"sequence": ["fail", "fill"], "manual": false, "refresh": 30,
//                     "reward": {"type": "coins", "amount": 50},
//                     "paid": {"micros": 2500, "currency": "EUR", "precision": "precise"},
//                     "expiry": 120, "faults": {"duplicateEvents": 0.01, "rewardAfterClose": true}}
//     }
//   }
//
// "*" is what every unit does; a unit's own entry names only what differs. Every field may be
// left out (see UnitSettings for the built-in values), and a mistake names file, line and field.

namespace ads {

// Seconds from a request to its answer; drawn evenly between the two when they differ.
struct Latency {
  double min = 0.5;
  double max = 0.5;
};

// Whether paid events are raised when an ad is shown, and the value they carry.
struct PaidRule {
  bool raised = true;
  AdValue value{1000, "USD", AdValue::Precision::Estimated};
};

// One unit's behaviour with every field decided: the built-in values, then "*", then the unit's
// own entry.
struct UnitSettings {
  double fill = 1;             // chance that a request fills, 0..1
  std::vector<bool> sequence;  // scripted outcomes (true: fill), used up in order before `fill`
  bool manual = false;         // requests wait for SandboxNetwork::Complete; time never answers
  Latency latency;
  // Seconds of the network's clock after which a request still unanswered fails with
  // "Timeout." (code kSandboxTimeout), as a real SDK gives up on a load; its late answer is
  // dropped. Only a latency longer than this times out; a manual unit's held requests wait for
  // Complete however long. 0 (or false): a request waits for its answer however long it takes.
  double timeout = 30;
  double videoLength = 0;  // headless: seconds a shown ad stays open; 0: until closed
  Reward reward;           // what a rewarded format pays
  PaidRule paid;
  double expiry = 3600;  // seconds a loaded full-screen ad stays usable; 0: for ever
  double refresh = 60;   // seconds between a banner's reloads, 30..150; 0: no reloads
  // Faults, each the share of views (or of destroyed objects) it strikes, 0..1.
  double duplicateEvents = 0;     // the reward and close events of a view arrive twice
  double eventsAfterDestroy = 0;  // answers and events still reach a destroyed object
  double rewardAfterClose = 0;    // the reward event of a view comes after its close event
};

// A change to a unit's behaviour: only the fields that are set apply. The form of a unit's own
// scenario entry and of a change made at run time.
struct UnitBehaviour {
  std::optional<double> fill;
  std::optional<std::vector<bool>> sequence;
  std::optional<bool> manual;
  std::optional<Latency> latency;
  std::optional<double> timeout;
  std::optional<double> videoLength;
  std::optional<Reward> reward;
  std::optional<PaidRule> paid;
  std::optional<double> expiry;
  std::optional<double> refresh;
  std::optional<double> duplicateEvents;
  std::optional<double> eventsAfterDestroy;
  std::optional<double> rewardAfterClose;
};

// Writes every field `change` sets into `settings`.
void Apply(const UnitBehaviour& change, UnitSettings& settings);
// Writes every field `change` sets into `behaviour`, keeping the others.
void Merge(const UnitBehaviour& change, UnitBehaviour& behaviour);
// Unsets in `behaviour` every field that `change` sets, so the default decides them again.
void Forget(const UnitBehaviour& change, UnitBehaviour& behaviour);

// A banner reloads no sooner than 30 s and no later than 150 s after its last answer; a period
// outside that is moved to the nearer bound, as the network's own console does. 0 stays "never".
double ClampRefresh(double seconds);

// One mediation adapter as initialisation reports it.
struct AdapterEntry {
  std::string name;
  bool ready = true;
  std::string description;
};

struct InitializationScenario {
  bool complete = true;  // false: the completion never runs
  double latency = 0;    // seconds from Initialize to its completion
  std::vector<AdapterEntry> adapters{{"MobileAds", true, "Ready"},
                                     {"AppLovinMediationAdapter", true, "Ready"}};
};

struct AdScenario {
  InitializationScenario initialization;
  UnitBehaviour defaults;                      // the "*" entry
  std::map<std::string, UnitBehaviour> units;  // each unit's own entry
};

// Reads a scenario (the "network" object of content/ads.json, or a scenario file's root). Every
// mistake is recorded on the node's file; unknown fields are mistakes too (except "_..." notes),
// so a misspelt switch is never silently ignored.
AdScenario ReadAdScenario(const ContentNode& root);

}  // namespace ads
