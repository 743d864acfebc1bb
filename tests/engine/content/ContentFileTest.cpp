/*
 * Checks a JSON content reader by what its callers see: the values that come back and the exact
 * text of the issues it collects. The tests parse text or load a file, walk ContentNode objects
 * from Root(), then compare the list from IssueLines() with lines of the form "file:line: path:
 * message". A faulty read does not stop the loader: it adds an issue to the file and returns a
 * usable default, so the list has to be taken after the reads. ReadLevels serves as a whole loader
 * for valid, faulty and unparsable text, while tables of small cases cover single mistakes, syntax
 * errors and positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentFile.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Keeps the order that Issues() gives, so an ElementsAre check on the result pins the order as
// well as the text. The file is const in the tests, yet its list grows as nodes are read; a call
// made before the reads would miss their issues.
std::vector<std::string> IssueLines(const ContentFile& file) {
  std::vector<std::string> lines;
  for (const ContentIssue& issue : file.Issues()) lines.push_back(issue.ToString());
  return lines;
}

// A loader of the shape the game's own ones have, used by the main-path and all-errors tests.
struct Level {
  int timeLimit = 0;
  int enemies = 0;
  std::string difficulty;
  bool night = false;
  std::vector<std::string> objectives;
  // The braces zero all three floats however a Level is created.
  std::array<float, 3> spawn{};
};

struct Mode {
  std::string name;
  std::vector<Level> levels;
};

struct Levels {
  std::vector<Mode> modes;
  // A vector of pairs keeps the keys in the order they were read. A std::map would sort them, and
  // the check on file order could not be made.
  std::vector<std::pair<std::string, int>> prices;
};

// Holds no error handling of its own. A missing or wrong array yields no items, so its loop is
// skipped, and scalar reads return defaults, so the function gets to its end and gathers the
// mistakes of the whole file in one call.
Levels ReadLevels(const ContentNode& root) {
  Levels out;
  // The lone 1 is a minimum with no maximum: an empty or absent "modes" is an issue, and any
  // longer list is accepted.
  for (const ContentNode mode : root.Array("modes", 1)) {
    // The reference stays valid for the whole body because the next append to out.modes happens
    // only in the next round. The same holds for the level reference below.
    Mode& m = out.modes.emplace_back();
    m.name = mode.String("name");
    for (const ContentNode level : mode.Array("levels", 1, 30)) {
      Level& l = m.levels.emplace_back();
      l.timeLimit = level.Int("timeLimit", 10, 3600);
      l.enemies = level.Int("enemies", 1, 99);
      l.difficulty = level.OneOf("difficulty", {"easy", "normal", "hard"});
      l.night = level.BoolOr("night", false);
      // An absent "objectives" gives no items and no issue, unlike Array(), which reports a
      // missing field.
      for (const ContentNode objective : level.OptionalArray("objectives")) {
        l.objectives.push_back(objective.AsString());
      }
      // Equal bounds demand an exact length. A wrong length is reported but the items stay
      // readable, so the loop below still asks for all three: for [1, 2] it adds "spawn[2]:
      // missing" to the length issue.
      const ContentNode spawn = level.Array("spawn", 3, 3);
      for (std::size_t i = 0; i < 3; ++i) l.spawn[i] = spawn.At(i).AsFloat();
      // The cast cannot wrap a negative number, since a bad "enemies" comes back as a value within
      // 1 to 99. An objective of the wrong type is still pushed as a default and counts here:
      // ["Find the radio", 7] with 1 enemy gives 2 > 1 and a report.
      if (l.objectives.size() > static_cast<std::size_t>(l.enemies)) {
        level.Report("objectives", "more objectives than enemies");
      }
    }
  }
  const ContentNode prices = root.Object("prices");
  // The field names are data here, so the loader asks for the keys and reads each one by name. The
  // bound 0 lets a free item through and rejects -5.
  for (const std::string& weapon : prices.Keys()) {
    out.prices.emplace_back(weapon, prices.Int(weapon, 0));
  }
  return out;
}

// The "_comment" fields at the root and inside a level are never asked for, and Ok() below shows
// that unread fields raise no issue. The first level leaves out "night" and the second
// "objectives", which covers both optional reads.
TEST(ContentFileTest, ReadsARealisticFileIntoStructsIgnoringUnknownFields) {
  const ContentFile file = ContentFile::Parse(R"({
  "_comment": "Per mode and level: seconds allowed and enemies to defeat.",
  "modes": [
    {
      "name": "Assault",
      "levels": [
        { "timeLimit": 120, "enemies": 8, "difficulty": "normal",
          "objectives": ["Reach the depot", "Plant the charge"],
          "spawn": [1.5, 0, -3.25] },
        { "timeLimit": 90, "enemies": 12, "difficulty": "hard", "night": true,
          "spawn": [0, 2, 0], "_comment": "no objectives: clear the area" }
      ]
    }
  ],
  "prices": { "rifle": 1500, "pistol": 0, "shotgun": 2200 }
})",
                                              "content/levels.json");
  const Levels levels = ReadLevels(file.Root());

  EXPECT_TRUE(file.Ok()) << testing::PrintToString(IssueLines(file));
  // The size checks are ASSERTs because the lines after them index into the vectors; an EXPECT
  // would carry on and read past the end.
  ASSERT_EQ(levels.modes.size(), 1u);
  EXPECT_EQ(levels.modes[0].name, "Assault");
  ASSERT_EQ(levels.modes[0].levels.size(), 2u);
  const Level& first = levels.modes[0].levels[0];
  EXPECT_EQ(first.timeLimit, 120);
  EXPECT_EQ(first.enemies, 8);
  EXPECT_EQ(first.difficulty, "normal");
  EXPECT_FALSE(first.night);
  EXPECT_THAT(first.objectives, ElementsAre("Reach the depot", "Plant the charge"));
  // The outer parentheses keep the commas of the template and the initializer from splitting the
  // macro's arguments. Exact comparison works because 1.5, 0 and -3.25 have exact float values.
  EXPECT_EQ(first.spawn, (std::array<float, 3>{1.5f, 0.0f, -3.25f}));
  const Level& second = levels.modes[0].levels[1];
  EXPECT_TRUE(second.night);
  EXPECT_TRUE(second.objectives.empty());
  EXPECT_EQ(second.spawn[1], 2.0f);
  // Object keys come back in file order, not sorted.
  EXPECT_THAT(levels.prices, ElementsAre(std::pair<std::string, int>{"rifle", 1500},
                                         std::pair<std::string, int>{"pistol", 0},
                                         std::pair<std::string, int>{"shotgun", 2200}));
}

TEST(ContentFileTest, ReportsEveryMistakeOfAFileInOnePassSortedByLine) {
  const ContentFile file = ContentFile::Parse(R"({
  "modes": [
    {
      "name": "Assault",
      "levels": [
        { "timeLimit": "90", "enemies": 0, "difficulty": "Hard",
          "spawn": [1, 2] },
        { "timeLimit": 60, "enemies": 1, "difficulty": "easy", "spawn": [0, 0, 0],
          "objectives": ["Find the radio", 7] }
      ]
    },
    { "name": "Sniper" }
  ],
  "prices": { "rifle": -5 }
})",
                                              "content/levels.json");
  const Levels levels = ReadLevels(file.Root());

  EXPECT_THAT(IssueLines(file),
              ElementsAre("content/levels.json:6: modes[0].levels[0].timeLimit: expected an "
                          "integer, found a string",
                          "content/levels.json:6: modes[0].levels[0].enemies: 0 is out of range "
                          "(1 to 99)",
                          "content/levels.json:6: modes[0].levels[0].difficulty: \"Hard\" is not "
                          "one of \"easy\", \"normal\", \"hard\"",
                          "content/levels.json:7: modes[0].levels[0].spawn: has 2 items, "
                          "expected exactly 3",
                          "content/levels.json:7: modes[0].levels[0].spawn[2]: missing",
                          "content/levels.json:9: modes[0].levels[1].objectives[1]: expected a "
                          "string, found a number",
                          "content/levels.json:9: modes[0].levels[1].objectives: more objectives "
                          "than enemies",
                          "content/levels.json:12: modes[1].levels: missing",
                          "content/levels.json:14: prices.rifle: -5 is out of range (at least 0)"));

  // The loader ran to its end on defaults that stay within each range.
  ASSERT_EQ(levels.modes.size(), 2u);
  const Level& broken = levels.modes[0].levels[0];
  // A wrong type ("90") and a value out of range (0) both come back as the lower bound, 10 and 1
  // here. OneOf answers its first option, so "Hard" becomes "easy".
  EXPECT_EQ(broken.timeLimit, 10);
  EXPECT_EQ(broken.enemies, 1);
  EXPECT_EQ(broken.difficulty, "easy");
  EXPECT_EQ(levels.modes[1].name, "Sniper");
  // The mode itself is kept, since its name was readable; only its list stays empty.
  EXPECT_TRUE(levels.modes[1].levels.empty());

  // A plain try block, because EXPECT_THROW would check the type but give no access to the
  // exception's text and issues.
  try {
    file.ThrowIfIssues();
    // Reached only if nothing was thrown. It fails the test and returns, so the catch block is not
    // entered.
    FAIL() << "expected ContentError";
  } catch (const ContentError& e) {
    const std::vector<std::string> lines = IssueLines(file);
    std::string joined = lines[0];
    // The exception text is the issue lines joined by line feeds, with none after the last, so the
    // separator goes before each line but the first.
    for (std::size_t i = 1; i < lines.size(); ++i) joined += '\n' + lines[i];
    EXPECT_EQ(e.what(), joined);
    EXPECT_EQ(e.Issues(), file.Issues());
  }
}

// One row: the text to parse, a read that makes a single mistake, and the one line it must
// produce. The name only labels a failure.
struct MistakeCase {
  const char* name;
  const char* json;
  std::function<void(const ContentNode&)> read;
  const char* issue;
};

TEST(ContentFileTest, EachKindOfMistakeIsOneLineWithFileLineAndField) {
  const MistakeCase cases[] = {
      {"missing root field", "{\n  \"title\": \"Redmarch\"\n}",
       [](const ContentNode& r) { r.String("privacyPolicyUrl"); },
       "game.json:1: privacyPolicyUrl: missing"},
      {"missing field names the line of its object", "{\n  \"reminder\":\n  {\n  }\n}",
       [](const ContentNode& r) { r.Object("reminder").Int("delay"); },
       "game.json:3: reminder.delay: missing"},
      {"integer from string", "{\"delay\": \"30\"}", [](const ContentNode& r) { r.Int("delay"); },
       "game.json:1: delay: expected an integer, found a string"},
      {"integer from fraction", "{\"delay\": 3.5}", [](const ContentNode& r) { r.Int("delay"); },
       "game.json:1: delay: expected an integer, found 3.5"},
      {"boolean from number", "{\"test\": 1}", [](const ContentNode& r) { r.Bool("test"); },
       "game.json:1: test: expected a boolean, found a number"},
      {"string from null", "{\"url\": null}", [](const ContentNode& r) { r.String("url"); },
       "game.json:1: url: expected a string, found null"},
      {"number from boolean", "{\"volume\": true}",
       [](const ContentNode& r) { r.Number("volume"); },
       "game.json:1: volume: expected a number, found a boolean"},
      {"object from array", "{\"shop\": []}", [](const ContentNode& r) { r.Object("shop"); },
       "game.json:1: shop: expected an object, found an array"},
      {"array from object", "{\"texts\": {}}", [](const ContentNode& r) { r.Array("texts"); },
       "game.json:1: texts: expected an array, found an object"},
      {"optional field present with the wrong type", "{\"delay\": \"soon\"}",
       [](const ContentNode& r) { r.IntOr("delay", 5); },
       "game.json:1: delay: expected an integer, found a string"},
      {"iterating something that is not an array", "{\"texts\": {\"a\": \"x\"}}",
       [](const ContentNode& r) {
         // Object() succeeds because "texts" is an object; it is the iteration that reports the
         // wrong type, and the body never runs.
         for (const ContentNode t : r.Object("texts")) t.AsString();
       },
       "game.json:1: texts: expected an array, found an object"},
      {"a scalar asked for its items", "{\"spawn\": 4}",
       [](const ContentNode& r) { r.Field("spawn").At(0).AsFloat(); },
       "game.json:1: spawn: expected an array, found a number"},
      {"reading fields of a root that is no object, many times", "[1, 2]",
       [](const ContentNode& r) {
         // Three failed reads of the same root make the same issue, and it is listed once. The
         // root's path is empty, so the message follows the line number directly.
         r.Int("a");
         r.String("b");
         r.Keys();
       },
       "game.json:1: expected an object, found an array"},
      {"below the minimum", "{\"enemies\": 0}",
       [](const ContentNode& r) { r.Int("enemies", 1, 99); },
       "game.json:1: enemies: 0 is out of range (1 to 99)"},
      {"above the maximum only", "{\"enemies\": 120}",
       [](const ContentNode& r) { r.Int("enemies", INT_MIN, 99); },
       "game.json:1: enemies: 120 is out of range (at most 99)"},
      {"beyond 32 bits", "{\"coins\": 3000000000}", [](const ContentNode& r) { r.Int("coins"); },
       "game.json:1: coins: 3000000000 is out of range (-2147483648 to 2147483647)"},
      {"beyond 32 bits, negative", "{\"coins\": -3000000000}",
       [](const ContentNode& r) { r.Int("coins", 0); },
       "game.json:1: coins: -3000000000 is out of range (at least 0)"},
      {"whole float beyond the range", "{\"coins\": 1e12}",
       [](const ContentNode& r) { r.Int("coins"); },
       "game.json:1: coins: 1000000000000.0 is out of range (-2147483648 to 2147483647)"},
      {"number out of range", "{\"volume\": 1.5}",
       [](const ContentNode& r) { r.Number("volume", 0, 1); },
       "game.json:1: volume: 1.5 is out of range (0 to 1)"},
      {"float beyond what a float holds", "{\"speed\": 1e39}",
       [](const ContentNode& r) { r.Float("speed"); },
       "game.json:1: speed: 1e+39 is out of range (-3.4028235e+38 to 3.4028235e+38)"},
      {"string outside its set", "{\"format\": \"Banner\"}",
       [](const ContentNode& r) {
         // The match is case-sensitive, so "Banner" is outside the set although "banner" is in it.
         r.OneOf("format", {"banner", "interstitial", "rewarded"});
       },
       "game.json:1: format: \"Banner\" is not one of \"banner\", \"interstitial\", \"rewarded\""},
      {"array too long", "{\"texts\": [\"a\", \"b\", \"c\"]}",
       [](const ContentNode& r) { r.Array("texts", 0, 2); },
       "game.json:1: texts: has 3 items, expected at most 2"},
      {"array too short", "{\"texts\": []}", [](const ContentNode& r) { r.Array("texts", 7, 7); },
       "game.json:1: texts: has 0 items, expected exactly 7"},
      {"item past the end", "{\"spawn\": [1, 2]}",
       [](const ContentNode& r) { r.Array("spawn").At(2).AsFloat(); },
       "game.json:1: spawn[2]: missing"},
      {"loader's own check", "{\"min\": 5,\n \"max\": 2}",
       [](const ContentNode& r) {
         if (r.Int("min") > r.Int("max")) r.Report("max", "below min");
       },
       "game.json:2: max: below min"},
  };
  for (const MistakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh file for each row, so issues cannot carry over and ElementsAre can demand exactly
    // one line.
    const ContentFile file = ContentFile::Parse(c.json, "game.json");
    c.read(file.Root());
    EXPECT_THAT(IssueLines(file), ElementsAre(c.issue));
  }
}

// A container that is absent or of the wrong type is reported once, by the call that asked for it.
// Reads below it return their defaults silently; otherwise one missing object would bring an issue
// for each of its fields.
TEST(ContentFileTest, AMissingOrWrongContainerHidesNothingButAddsNoNoise) {
  const ContentFile file = ContentFile::Parse("{\n  \"shop\": 3\n}", "game.json");
  const ContentNode root = file.Root();
  const ContentNode reminder = root.Object("reminder");
  EXPECT_EQ(reminder.String("title"), "");
  EXPECT_EQ(reminder.Int("delay", 60, 600), 60);
  // The length rule of exactly 7 is not applied beneath a missing parent, so no "has 0 items"
  // issue appears.
  EXPECT_EQ(reminder.Array("texts", 7, 7).Size(), 0u);
  const ContentNode shop = root.Object("shop");
  EXPECT_EQ(shop.OneOf("currency", {"coins", "gems"}), "coins");
  EXPECT_EQ(shop.IntOr("discount", 10), 10);
  // A value of the wrong type counts as not existing once it was asked for as an object, but the
  // node keeps its path.
  EXPECT_FALSE(shop.Exists());
  EXPECT_EQ(shop.Path(), "shop");
  EXPECT_THAT(IssueLines(file), ElementsAre("game.json:1: reminder: missing",
                                            "game.json:2: shop: expected an object, found a "
                                            "number"));
}

// The fallback itself is not an issue: of all these reads only "volume" adds a line, because it is
// present but wrong.
TEST(ContentFileTest, OptionalFieldsAnswerTheFallbackOnlyWhenAbsentOrWrong) {
  const ContentFile file = ContentFile::Parse(
      R"({"delay": 30, "title": "Back to the front", "volume": 2, "test": true, "mode": "dev"})",
      "game.json");
  const ContentNode r = file.Root();
  EXPECT_EQ(r.IntOr("delay", 5), 30);
  EXPECT_EQ(r.IntOr("absent", 5), 5);
  EXPECT_EQ(r.StringOr("title", "x"), "Back to the front");
  EXPECT_EQ(r.StringOr("absent", "x"), "x");
  // The answer is the fallback 0.5, not 2 clamped to the maximum of 1.
  EXPECT_EQ(r.FloatOr("volume", 0.5f, 0, 1), 0.5f);  // present, out of range: reported
  EXPECT_EQ(r.NumberOr("absent", 0.25), 0.25);
  EXPECT_TRUE(r.BoolOr("test", false));
  // The fallback comes before the list of options, so "live" is what an absent field answers and
  // "dev" is the value read from the file.
  EXPECT_EQ(r.OneOfOr("mode", "live", {"live", "dev"}), "dev");
  EXPECT_EQ(r.OneOfOr("absent", "live", {"live", "dev"}), "live");
  EXPECT_FALSE(r.OptionalArray("absent").Exists());
  EXPECT_TRUE(r.Has("delay"));
  EXPECT_FALSE(r.Has("absent"));
  EXPECT_THAT(IssueLines(file), ElementsAre("game.json:1: volume: 2 is out of range (0 to 1)"));
}

// What counts is the value, not the spelling: 1e2 is 100, 2.5e1 is 25 and -0.0 is 0. Both ends of
// the int range are included in what is accepted.
TEST(ContentFileTest, WholeNumbersWrittenAsFloatsAreIntegers) {
  const ContentFile file =
      ContentFile::Parse("[3.0, 1e2, -0.0, 2147483647, -2147483648, 2.5e1]", "levels.json");
  std::vector<int> read;
  for (const ContentNode item : file.Root()) read.push_back(item.AsInt());
  EXPECT_THAT(read, ElementsAre(3, 100, 0, INT_MAX, INT_MIN, 25));
  EXPECT_TRUE(file.Ok()) << testing::PrintToString(IssueLines(file));
}

struct SyntaxCase {
  const char* name;
  const char* json;
  int line;
  const char* reason;
};

TEST(ContentFileTest, SyntaxErrorsNameTheLineAndNlohmannsReasonWithoutItsPosition) {
  const SyntaxCase cases[] = {
      {"trailing comma", "{\n  \"a\": 1,\n}", 3, "unexpected '}'; expected string literal"},
      {"missing comma", "{\n  \"a\": 1\n  \"b\": 2\n}", 3, "unexpected string literal"},
      {"unescaped newline in a string", "{\n  \"a\": \"abc\n\"}", 2, "must be escaped"},
      {"truncated file", "{\n  \"a\": [1, 2,\n\n\n", 2, "unexpected end of input"},
      {"empty file", "", 1, "unexpected end of input"},
      {"after quotes and braces inside strings",
       "{\n  \"t\": \"say \\\"}\\\" {[\",\n  \"u\": \"\\\\\",\n  \"b\": tru\n}", 4,
       "invalid literal"},
      {"comment", "{\n  // no comments in JSON\n}", 2, "invalid literal"},
      {"number too large", "{\n  \"a\": 1,\n  \"b\": 1e400\n}", 3, "number overflow"},
  };
  for (const SyntaxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ContentFile file = ContentFile::Parse(c.json, "content/ads.json");
    // Fatal, since the next line takes the first issue. A syntax error is a single issue because
    // parsing does not go on after it.
    ASSERT_EQ(file.Issues().size(), 1u);
    const std::string line = file.Issues()[0].ToString();
    EXPECT_THAT(line, testing::StartsWith("content/ads.json:" + std::to_string(c.line) +
                                          ": syntax error: "));
    EXPECT_THAT(line, HasSubstr(c.reason));
    // The library's own messages begin with an exception id and a position with line and column.
    // Both must be cut, or the issue would give its place twice in two formats.
    EXPECT_THAT(line, Not(HasSubstr("json.exception")));
    EXPECT_THAT(line, Not(HasSubstr("column")));
    EXPECT_EQ(file.Issues()[0].line, c.line);
  }
}

// The loader asks for "modes" and "prices", and neither is reported as missing: once the text
// cannot be parsed, reads from the root are silent and return defaults. The syntax error is then
// the only issue shown.
TEST(ContentFileTest, AFileThatIsNotJsonReportsOnlyThatWhileTheLoaderStillRuns) {
  const ContentFile file = ContentFile::Parse("{\n  \"modes\": [\n", "content/levels.json");
  const Levels levels = ReadLevels(file.Root());
  EXPECT_TRUE(levels.modes.empty());
  ASSERT_EQ(file.Issues().size(), 1u);
  EXPECT_THAT(file.Issues()[0].message, HasSubstr("syntax error"));
}

// The function returns the node by value from a chain of temporary parents, so a node has to stay
// usable after the nodes it was reached through are gone.
struct LineCase {
  std::function<ContentNode(const ContentNode&)> find;
  const char* path;
  int line;
};

TEST(ContentFileTest, LinesAndPathsHoldThroughNestingEscapesAndTrickyStrings) {
  // The strings hold quotes, braces, brackets and backslashes that would mislead a line finder
  // which counts brackets without following string escapes. An escaped \n inside a string is not a
  // line end and must not move the count.
  const ContentFile file = ContentFile::Parse(R"({
  "note": "a \"quoted\" {brace} [bracket], \\",
  "grid": [
    [1, 2],
    [3,
     4]
  ],
  "deep": {"a": {"b":
    [ {"c": "line\nbreak"},
      {"c": "}\"]:,{"} ]}},
  "caf\u00e9": {"x\/y": 5},
  "a.b": 6,
  "after": true
})",
                                              "levels.json");
  const ContentNode r = file.Root();
  const LineCase cases[] = {
      {[](const ContentNode& n) { return n; }, "", 1},
      {[](const ContentNode& n) { return n.Array("grid"); }, "grid", 3},
      {[](const ContentNode& n) { return n.Array("grid").At(0).At(1); }, "grid[0][1]", 4},
      {[](const ContentNode& n) { return n.Array("grid").At(1); }, "grid[1]", 5},
      {[](const ContentNode& n) { return n.Array("grid").At(1).At(1); }, "grid[1][1]", 6},
      {[](const ContentNode& n) { return n.Object("deep").Object("a"); }, "deep.a", 8},
      {[](const ContentNode& n) { return n.Object("deep").Object("a").Array("b"); }, "deep.a.b", 9},
      {[](const ContentNode& n) { return n.Object("deep").Object("a").Array("b").At(1); },
       "deep.a.b[1]", 10},
      {[](const ContentNode& n) { return n.Object("café").Field("x/y"); }, "café.x/y", 11},
      {[](const ContentNode& n) { return n.Field("a.b"); }, "a.b", 12},
      {[](const ContentNode& n) { return n.Field("after"); }, "after", 13},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.path);
    const ContentNode node = c.find(r);
    EXPECT_EQ(node.Path(), c.path);
    EXPECT_EQ(node.Line(), c.line);
  }
  EXPECT_EQ(r.Object("deep").Object("a").Array("b").At(1).String("c"), "}\"]:,{");
  EXPECT_EQ(r.Object("café").Int("x/y"), 5);
  r.Object("deep").Object("a").Array("b").At(0).Int("c");
  r.Array("grid").At(1).At(0).AsString();
  r.Int("after");
  EXPECT_THAT(IssueLines(file),
              ElementsAre("levels.json:5: grid[1][0]: expected a string, found a number",
                          "levels.json:9: deep.a.b[0].c: expected an integer, found a string",
                          "levels.json:13: after: expected an integer, found a boolean"));
}

TEST(ContentFileTest, ByteOrderMarkAndWindowsLineEndsDoNotShiftLines) {
  const ContentFile file = ContentFile::Parse(
      "\xEF\xBB\xBF{\r\n  \"a\": 1,\r\n  \"b\": {\r\n  }\r\n}\r\n", "content/game.json");
  file.Root().Object("b").String("url");
  EXPECT_EQ(file.Root().Object("b").Line(), 3);
  EXPECT_THAT(IssueLines(file), ElementsAre("content/game.json:3: b.url: missing"));
}

// A path that begins with an index has no name or dot in front of it, so the field of the second
// item is "[1].x".
TEST(ContentFileTest, RootArrayItemsHaveBracketedPaths) {
  const ContentFile file = ContentFile::Parse("[\n  {\"x\": 1},\n  {}\n]", "spawns.json");
  EXPECT_EQ(file.Root().At(0).Int("x"), 1);
  file.Root().At(1).Int("x");
  EXPECT_THAT(IssueLines(file), ElementsAre("spawns.json:3: [1].x: missing"));
}

TEST(ContentFileTest, AFieldWrittenTwiceIsReportedAndTheLastOneIsRead) {
  const ContentFile file = ContentFile::Parse(
      "{\n  \"level\": {\"timeLimit\": 60},\n  \"level\": {\"timeLimit\": 90}\n}", "levels.json");
  const ContentNode level = file.Root().Object("level");
  EXPECT_EQ(level.Int("timeLimit"), 90);
  EXPECT_EQ(level.Line(), 3);
  EXPECT_THAT(IssueLines(file),
              ElementsAre("levels.json:3: level: appears twice in one object (also on line 2)"));
}

class ContentFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the test's name, so the tests of this fixture do not share files.
    dir_ =
        std::filesystem::path(::testing::TempDir()) /
        ("content-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion as well, so no files are left behind for the next run.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir_ / name;
    // Binary mode keeps line feeds as written on every platform. The stream is a temporary that
    // closes at the end of this statement, so the content is on disk before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(ContentFileOnDiskTest, LoadsUnderTheShownName) {
  // The first argument says where to read, the second what to call the file in issues. The
  // expected text therefore holds no temporary path.
  const ContentFile file =
      ContentFile::Load(Write("game.json", "{\n  \"delay\": \"x\"\n}"), "content/game.json");
  file.Root().Int("delay");
  EXPECT_THAT(IssueLines(file),
              ElementsAre("content/game.json:2: delay: expected an integer, found a string"));
}

TEST_F(ContentFileOnDiskTest, AnUnreadableFileIsOneIssueOnLineZero) {
  const ContentFile missing = ContentFile::Load(dir_ / "nope.json", "content/nope.json");
  // Adds no "delay: missing" issue, as the failed load is already on record.
  missing.Root().Int("delay");
  EXPECT_THAT(IssueLines(missing),
              ElementsAre("content/nope.json:0: cannot read the file: No such file or directory"));
  const ContentFile folder = ContentFile::Load(dir_, "content");
  EXPECT_THAT(IssueLines(folder), ElementsAre("content:0: cannot read the file: Is a directory"));
}

TEST_F(ContentFileOnDiskTest, LoadOrThrowAnswersTheResultOrThrowsEveryIssue) {
  auto readDelay = [](const ContentNode& root) { return root.Int("delay", 1); };
  EXPECT_EQ(
      ContentFile::LoadOrThrow(Write("good.json", R"({"delay": 30})"), "good.json", readDelay), 30);
  try {
    // This reader returns nothing, while readDelay returns an int, so both kinds must be accepted.
    // Its two reads both run before the throw, which is why the text below has two lines.
    ContentFile::LoadOrThrow(Write("bad.json", R"({"delay": 0, "title": 1})"), "bad.json",
                             [](const ContentNode& root) {
                               root.Int("delay", 1);
                               root.String("title");
                             });
    FAIL() << "expected ContentError";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "bad.json:1: delay: 0 is out of range (at least 1)\n"
                 "bad.json:1: title: expected a string, found a number");
  }
  // The reader would answer its default of 1 for a file that is absent; the throw keeps that
  // made-up value from reaching the caller.
  EXPECT_THROW(ContentFile::LoadOrThrow(dir_ / "absent.json", "absent.json", readDelay),
               ContentError);
}

}  // namespace
