/*
 * Checks how the JSON that scripts the sandbox ad network is read: the settings a unit ends up
 * with, the message each mistake yields, and whether the project's own ads.json is usable. Text
 * goes through ContentFile::Parse, and the root of the result is handed to ads::ReadAdScenario.
 * Mistakes in fields are not thrown at that point but gathered on the ContentFile, so the tests
 * look at Issues() or Ok() after reading. Settings are seen either through a SandboxNetwork built
 * from the scenario or by applying the scenario's defaults to a fresh UnitSettings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentFile.h"
#include "engine/core/RandomStream.h"
#include "sdk/ads/AdScenario.h"
#include "sdk/ads/SandboxNetwork.h"

namespace {

// ctest names the content folder; a plain run of the binary uses the checkout's own.
std::filesystem::path ContentDir() {
  // getenv gives null when the variable is unset. The fallback starts from the folder of this
  // source file, so tests/sdk plus ../../content leads to the content folder at the root. __FILE__
  // is the path the compiler was given, so a relative one resolves only from the directory the
  // build ran in.
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  return dir ? std::filesystem::path(dir)
             : std::filesystem::path(__FILE__).parent_path() / "../../content";
}

// The settings a network built from `json` gives `unit`.
ads::UnitSettings SettingsFrom(const std::string& json, const std::string& unit) {
  // Reading adds its issues to this object, so it has to outlive ReadAdScenario, and Ok() asked
  // any earlier would miss mistakes in the fields.
  const ContentFile file = ContentFile::Parse(json, "scenario.json");
  ads::SandboxNetwork::Options options;
  options.scenario = ads::ReadAdScenario(file.Root());
  // EXPECT is needed here because ASSERT does a bare return, which does not compile in a function
  // that returns a value. The first issue is read only when there is one, as front() of an empty
  // list is undefined.
  EXPECT_TRUE(file.Ok()) << (file.Ok() ? "" : file.Issues().front().ToString());
  // The network gets this stream by pointer, so it is declared first and destroyed last. The
  // settings are returned by value and outlive both.
  RandomStream random(1);
  options.random = &random;
  ads::SandboxNetwork network(std::move(options));
  return network.SettingsOf(unit);
}

// Settings come in layers: built-in values, then "*", then the unit's own entry, each replacing
// only the fields it names. SettingsFrom also expects no issues, so every value in this JSON
// counts as valid input.
TEST(AdScenarioTest, AUnitsOwnEntryNamesOnlyWhatDiffersFromTheDefault) {
  const std::string json = R"({
    "units": {
      "*": {"fill": 0.75, "latency": [0.5, 2], "videoLength": 15, "reward": {"type": "gems", "amount": 3},
            "faults": {"duplicateEvents": 0.01}},
      "ca-app-pub-1/2": {"sequence": ["fail", "fill"], "manual": true, "latency": 4, "timeout": 12, "refresh": 20, "expiry": false,
                         "paid": {"micros": 2500, "currency": "EUR", "precision": "precise"},
                         "faults": {"eventsAfterDestroy": true, "rewardAfterClose": 0.5}}
    }
  })";
  const ads::UnitSettings own = SettingsFrom(json, "ca-app-pub-1/2");
  EXPECT_EQ(own.fill, 0.75) << "from \"*\"";
  // "fail" is stored as false and "fill" as true, in the order written.
  EXPECT_EQ(own.sequence, (std::vector<bool>{false, true}));
  EXPECT_TRUE(own.manual);
  // A single number is a range with equal ends, and it replaces the whole [0.5, 2] of "*", not
  // just one end.
  EXPECT_EQ(own.latency.min, 4);
  EXPECT_EQ(own.latency.max, 4);
  EXPECT_EQ(own.timeout, 12);
  EXPECT_EQ(own.videoLength, 15);
  EXPECT_EQ(own.reward.type, "gems");
  // The 20 is raised to 30 without an issue, unlike a rate outside 0 to 1, which is reported.
  EXPECT_EQ(own.refresh, 30) << "held to the shortest period";
  // false is stored as 0 and so replaces the built-in 3600 that the other unit shows below.
  EXPECT_EQ(own.expiry, 0);
  EXPECT_TRUE(own.paid.raised);
  EXPECT_EQ(own.paid.value.valueMicros, 2500);
  EXPECT_EQ(own.paid.value.currencyCode, "EUR");
  EXPECT_EQ(own.paid.value.precision, ads::AdValue::Precision::Precise);
  // The unit has a "faults" object of its own without this field, yet the 0.01 of "*" remains:
  // nested objects are merged field by field, not replaced whole.
  EXPECT_EQ(own.duplicateEvents, 0.01);
  // A fault takes a switch or a rate: true is stored as 1, while 0.5 stays 0.5.
  EXPECT_EQ(own.eventsAfterDestroy, 1);
  EXPECT_EQ(own.rewardAfterClose, 0.5);

  // A unit without an entry gets "*" alone. What "*" leaves out shows the built-in values: refresh
  // 60, timeout 30, expiry 3600 and 1000 micros.
  const ads::UnitSettings other = SettingsFrom(json, "any other");
  EXPECT_EQ(other.latency.min, 0.5);
  EXPECT_EQ(other.latency.max, 2);
  EXPECT_TRUE(other.sequence.empty());
  EXPECT_FALSE(other.manual);
  EXPECT_EQ(other.refresh, 60);
  EXPECT_EQ(other.timeout, 30);
  EXPECT_EQ(other.expiry, 3600);
  EXPECT_EQ(other.paid.value.valueMicros, 1000);
  EXPECT_EQ(other.eventsAfterDestroy, 0);
}

// Every case holds one mistake, and the expected text is the complete line: file, line number,
// path of the field, reason. The line breaks inside the JSON put the mistake on a known line; in
// the first case two breaks come before "fill", hence the 3. A change to any message has to be
// repeated here word for word.
TEST(AdScenarioTest, EveryMistakeNamesTheFileTheLineAndTheField) {
  struct Case {
    const char* name;
    const char* json;
    const char* expected;  // the one line reported
  };
  // clang-format off
  const Case cases[] = {
      {"rate too high", "{\n\"units\": {\n\"*\": {\"fill\": 1.5}}}", "scenario.json:3: units.*.fill: 1.5 is out of range (0 to 1)"},
      {"rate as text", "{\n\"units\": {\n\"u\": {\"fill\": \"half\"}}}",
       "scenario.json:3: units.u.fill: expected true, false or a number from 0 to 1"},
      {"unknown outcome", "{\"units\": {\"u\": {\"sequence\": [\"fill\",\n\"maybe\"]}}}",
       "scenario.json:2: units.u.sequence[1]: \"maybe\" is not one of \"fill\", \"fail\""},
      {"latency range reversed", "{\"units\": {\n\"u\": {\n\"latency\": [2, 1]}}}",
       "scenario.json:3: units.u.latency: the shorter latency comes first: [min, max]"},
      {"negative latency", "{\"units\": {\"u\": {\n\"latency\": -1}}}",
       "scenario.json:2: units.u.latency: -1 is out of range (0 to 3600)"},
      {"latency as text", "{\"units\": {\"u\": {\"latency\": \"slow\"}}}",
       "scenario.json:1: units.u.latency: expected seconds or [min, max] seconds"},
      {"latency range of one", "{\"units\": {\"u\": {\"latency\": [1]}}}",
       "scenario.json:1: units.u.latency: has 1 item, expected exactly 2"},
      {"time-out as text", "{\"units\": {\"u\": {\n\"timeout\": \"soon\"}}}",
       "scenario.json:2: units.u.timeout: expected seconds, or false for never"},
      {"negative time-out", "{\"units\": {\"*\": {\"timeout\": -5}}}",
       "scenario.json:1: units.*.timeout: -5 is out of range (0 to 3600)"},
      {"time-out as a list", "{\"units\": {\"u\": {\"timeout\": [30]}}}",
       "scenario.json:1: units.u.timeout: expected seconds, or false for never"},
      {"video too long", "{\"units\": {\"u\": {\"videoLength\": 4000}}}",
       "scenario.json:1: units.u.videoLength: 4000 is out of range (0 to 3600)"},
      {"currency in small letters", "{\"units\": {\"u\": {\"paid\": {\n\"currency\": \"usd\"}}}}",
       "scenario.json:2: units.u.paid.currency: expected a three-letter ISO code in capitals, such as \"USD\""},
      {"unknown precision", "{\"units\": {\"u\": {\"paid\": {\"precision\": \"exact\"}}}}",
       "scenario.json:1: units.u.paid.precision: \"exact\" is not one of \"unknown\", \"estimated\", "
       "\"publisherProvided\", \"precise\""},
      {"paid as a number", "{\"units\": {\"u\": {\"paid\": 5}}}",
       "scenario.json:1: units.u.paid: expected an object, found a number"},
      {"negative reward", "{\"units\": {\"u\": {\"reward\": {\"amount\": -1}}}}",
       "scenario.json:1: units.u.reward.amount: -1 is out of range (at least 0)"},
      {"refresh as text", "{\"units\": {\"u\": {\"refresh\": \"often\"}}}",
       "scenario.json:1: units.u.refresh: expected seconds, or false for never"},
      {"manual as text", "{\"units\": {\"u\": {\"manual\": \"yes\"}}}",
       "scenario.json:1: units.u.manual: expected a boolean, found a string"},
      {"misspelt switch", "{\"units\": {\"u\": {\n\"latancy\": 1}}}",
       "scenario.json:2: units.u.latancy: unknown field (known: fill, sequence, manual, latency, timeout, "
       "videoLength, reward, paid, expiry, refresh, faults)"},
      {"fault rate too high", "{\"units\": {\"u\": {\"faults\": {\n\"duplicateEvents\": 2}}}}",
       "scenario.json:2: units.u.faults.duplicateEvents: 2 is out of range (0 to 1)"},
      {"unknown fault", "{\"units\": {\"u\": {\"faults\": {\"crash\": true}}}}",
       "scenario.json:1: units.u.faults.crash: unknown field (known: duplicateEvents, eventsAfterDestroy, "
       "rewardAfterClose)"},
      {"adapter without a name", "{\"initialization\": {\"adapters\": [\n{\"ready\": true}]}}",
       "scenario.json:2: initialization.adapters[0].name: missing"},
      {"completion as text", "{\"initialization\": {\n\"complete\": \"no\"}}",
       "scenario.json:2: initialization.complete: expected a boolean, found a string"},
      {"unit entry not an object", "{\"units\": {\"u\": true}}",
       "scenario.json:1: units.u: expected an object, found a boolean"},
      {"misspelt section", "{\n\"unit\": {}}", "scenario.json:2: unit: unknown field (known: initialization, units)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ContentFile file = ContentFile::Parse(c.json, "scenario.json");
    // The returned scenario is dropped, as the call is made only for the issues it adds to `file`.
    ads::ReadAdScenario(file.Root());
    // ASSERT keeps Issues()[0] below from being read out of an empty list. It also ends the whole
    // test at the first case with a wrong count, so later cases are not tried.
    ASSERT_EQ(file.Issues().size(), 1u)
        << c.name << (file.Ok() ? "" : ": " + file.Issues()[0].ToString());
    EXPECT_EQ(file.Issues()[0].ToString(), c.expected) << c.name;
  }
}

// Keys such as "_comment" and "_why" are accepted at the root, among the units and inside a unit.
// Otherwise "_why" would be an unknown field, and the "_comment" among the units would be a unit
// that is not an object.
TEST(AdScenarioTest, AllMistakesOfAFileAreReportedAtOnceAndNotesAreNoMistake) {
  const ContentFile file = ContentFile::Parse(R"({
    "_comment": "a note",
    "units": {
      "_comment": "a note among the units",
      "a": {"fill": 2, "_why": "a note on a unit"},
      "b": {"latency": -3}
    }
  })",
                                              "scenario.json");
  ads::ReadAdScenario(file.Root());
  std::vector<std::string> lines;
  for (const ContentIssue& i : file.Issues()) lines.push_back(i.ToString());
  EXPECT_THAT(lines,
              testing::ElementsAre(testing::StartsWith("scenario.json:5: units.a.fill:"),
                                   testing::StartsWith("scenario.json:6: units.b.latency:")));
}

TEST(AdScenarioTest, TheShippedScenarioReadsCleanlyAndNeverLeavesAHeadlessRunWaitingOnAnAd) {
  // The shipped file keeps the scenario under "network", one level further down than the bare
  // scenarios above, so the callback passes on that object and not the root.
  const ads::AdScenario scenario = ContentFile::LoadOrThrow(
      ContentDir() / "ads.json", "content/ads.json",
      [](const ContentNode& root) { return ads::ReadAdScenario(root.Object("network")); });
  // These start with the built-in values and Apply lays the scenario's defaults over them, so the
  // check holds whether or not the file names videoLength. Entries of single units are not looked
  // at.
  ads::UnitSettings settings;
  ads::Apply(scenario.defaults, settings);
  EXPECT_GT(settings.videoLength, 0) << "headless, nobody closes a shown ad";
  // ASSERT, because adapters[0] on the next line needs at least one element.
  ASSERT_FALSE(scenario.initialization.adapters.empty());
  EXPECT_EQ(scenario.initialization.adapters[0].name, "MobileAds");
}

}  // namespace
