/*
 * Checks the level loader by feeding it a generated levels file, valid as it stands, with one line
 * swapped for the case at hand. Small string builders make the environments, scenery and levels,
 * FixtureLines puts them in a fixed order, and Fixture replaces a line by number and joins the
 * text. The result goes through ContentFile::Parse and ReadLevelSet; good input is checked through
 * the data returned, bad input through the issues gathered on the file. Expected messages contain
 * line numbers, so adding or removing a fixture line moves the numbers in the case tables too.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentFile.h"
#include "scenes/LevelContent.h"

namespace {

// The smallest file the loader takes, one value per line where a mistake is made: three 100 m
// yards with a crate at (10, 0, 0), the three hideable pieces at (40, 0, 40) of their copies, and
// every level one guard 50 m from its start. Mode 1's levels are lines 18 to 42, mode 2's 45 to
// 54, mode 3's 57 to 81 and mode 4's 84 to 128.
constexpr const char* kCrate = R"([{"name": "crate", "shape": "Box", "position": [10, 0, 0], "color": "grey"}])";

// The pieces are pasted in as a raw JSON array, so a test can put a broken one there. The object
// stays on one line, without a trailing comma, so that whatever is wrong in it is reported on the
// environment's own line.
std::string Environment(int index, const std::string& pieces = kCrate) {
  return R"(    {"name": "Yard )" + std::to_string(index) +
         R"(", "ground": {"size": [100, 100], "color": "#C9A66B"}, "sky": {"material": "Sky", "top": "#3070C0", "horizon": "#C0D0E0"}, "pieces": )" +
         pieces + "}";
}

// Scenery is placed in world coordinates, unlike an environment's pieces, which are relative to
// their copy. The 4 m size is given here because it differs from the default for a Box.
std::string Hideable(const char* name, int x, int z) {
  return R"(    {"name": ")" + std::string(name) + R"(", "shape": "Box", "position": [)" + std::to_string(x) +
         ", 0, " + std::to_string(z) + R"(], "size": [4, 4, 4], "color": "grey"})";
}

// 150 s each, but 0 at `zeroAt`.
std::string TimeLimits(int count, int zeroAt = -1) {
  // The default of -1 matches no index, so the list then holds no zero.
  std::string line = R"(  "timeLimits": [)";
  for (int i = 0; i < count; ++i) line += (i ? ", " : "") + std::to_string(i == zeroAt ? 0 : 150);
  return line + "]";
}

// The pieces of one level as raw JSON text, valid by default, so a case names just the field it
// changes. Designated initializers must follow the order of declaration: counter before enemies,
// enemies before objectives.
struct LevelParts {
  std::string start = R"({"position": [0, 0, -30]})";  // empty leaves the start out
  std::string counter = "1";
  std::string enemies = R"([{"name": "a1", "position": [0, 0, 20]}])";
  std::string objectives = R"([{"type": "Kill", "enemies": ["a1"]}])";
  std::string extra = "";  // more fields, each with its leading comma
};

// Writes the level on a single line, so a mistake anywhere inside it is reported on that line.
// Only an empty start drops its field; the other parts are pasted in as they are, and an empty
// counter, enemies or objectives would leave invalid JSON.
std::string Level(int index, const LevelParts& parts = {}) {
  std::string line = R"(    {"index": )" + std::to_string(index);
  if (!parts.start.empty()) line += R"(, "start": )" + parts.start;
  return line + R"(, "counter": )" + parts.counter + R"(, "enemies": )" + parts.enemies + R"(, "objectives": )" +
         parts.objectives + parts.extra + "}";
}

// One element is one line of text, so element n - 1 is line n of the file. Elements must hold no
// line break, and each carries its own separating comma, which Fixture relies on when it replaces
// one.
std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines = {
      "{",
      R"(  "defaults": {"enemy": {"ragdoll": true, "accuracy": 0.5, "sightRange": 25}, "zoneSize": [4, 3, 4], "pieceSizes": {"Box": [1.5, 1.5, 1.5]}},)",
      R"(  "palette": {"grey": "#808080"},)",
      R"(  "environments": [)",
      Environment(0) + ",",
      Environment(1) + ",",
      Environment(2),
      "  ],",
      R"(  "scenery": [)",
      Hideable("mountain", -207, 91) + ",",
      Hideable("container1", 440, 40) + ",",
      Hideable("container2", 240, 40),
      "  ],",
      TimeLimits(45) + ",",
      R"(  "missionStatements": ["Clear the yard."],)",
      R"(  "modes": [)",
  };
  for (int mode = 1; mode <= 4; ++mode) {
    lines.push_back(R"(    {"mode": )" + std::to_string(mode) + R"(, "levels": [)");
    // Modes count from 1 and the array from 0. JSON allows no comma after a last item, so the last
    // level of a mode and the fourth mode go without one.
    const int count = kLevelsPerMode[static_cast<std::size_t>(mode - 1)];
    for (int i = 0; i < count; ++i) lines.push_back(Level(i) + (i + 1 < count ? "," : ""));
    lines.push_back(mode < 4 ? "    ]}," : "    ]}");
  }
  lines.push_back("  ]");
  lines.push_back("}");
  return lines;
}

// The fixture with line `line` (1-based) replaced; the comma the line ended with is kept.
std::string Fixture(int line = 0, const std::string& replacement = "") {
  std::vector<std::string> lines = FixtureLines();
  if (line > 0) {
    // The number must not exceed the count of fixture lines, as nothing checks it here. The old
    // text is read for its comma before the assignment overwrites it. A replacement may contain
    // line breaks, which pushes the lines after it down.
    std::string& old = lines[static_cast<std::size_t>(line - 1)];
    old = replacement + (old.ends_with(",") ? "," : "");
  }
  std::ostringstream text;
  for (const std::string& l : lines) text << l << '\n';
  return text.str();
}

// Returns the messages in the order the file holds them, and an empty list for good input. The
// path is only a label that comes back at the head of each message; the text is parsed from
// memory. The level set itself is dropped, since reading it is what records the issues.
std::vector<std::string> IssuesOf(const std::string& text) {
  const ContentFile file = ContentFile::Parse(text, "content/levels.json");
  ReadLevelSet(file.Root());
  std::vector<std::string> issues;
  for (const ContentIssue& issue : file.Issues()) issues.push_back(issue.ToString());
  return issues;
}

TEST(LevelContentTest, TheFixtureReadsWithItsDefaultsFilledIn) {
  const ContentFile file = ContentFile::Parse(Fixture(), "content/levels.json");
  const LevelSet set = ReadLevelSet(file.Root());
  // Asked after ReadLevelSet, which adds its issues to the file while reading. The message after
  // the assertion is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(file.Ok()) << file.Issues().front().ToString();
  const LevelData* last = set.Find(2, 9);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->mode, 2);
  EXPECT_EQ(last->index, 9);
  // Index 10 is one past mode 2's last level and there is no mode 5; both lookups give null.
  EXPECT_EQ(set.Find(2, 10), nullptr);
  EXPECT_EQ(set.Find(5, 0), nullptr);
  ASSERT_EQ(last->enemies.size(), 1u);
  EXPECT_TRUE(last->enemies[0].ragdoll);
  EXPECT_FLOAT_EQ(last->enemies[0].accuracy, 0.5f);
  // The fixture's crate states no size and names its colour, so both values are resolved during
  // reading. The palette's grey is #808080, and hex 80 is 128.
  const PieceData& crate = set.environments[1].pieces.at(0);
  EXPECT_EQ(crate.size, (Vector3{1.5f, 1.5f, 1.5f})) << "the shape's default size";
  EXPECT_FLOAT_EQ(crate.color.r, 128 / 255.f) << "the palette's grey";
  EXPECT_EQ(set.timeLimits.size(), 45u);
}

TEST(LevelContentTest, BodiesMayStandOnPiecesAndBesideThem) {
  struct Case {
    const char* name;
    std::string level;
  };
  // The crate is 1.5 m a side, stands on its position and is centred on x 10, so it covers x 9.25
  // to 10.75 and y 0 to 1.5. A guard at y 1.5 is exactly on top, and one at x 10.8 is 5 cm clear
  // of its side.
  const Case cases[] = {
      {"OnTheCrate", Level(0, {.enemies = R"([{"name": "a1", "position": [10, 1.5, 0]}])"})},
      {"BesideTheCrate", Level(0, {.enemies = R"([{"name": "a1", "position": [10.8, 0, 0]}])"})},
      // The counter counts kills; a level that opens on a zone may start it at 0.
      {"SecureFirstCountsNothingYet",
       Level(0, {.counter = "0",
                 .objectives = R"([{"type": "Secure", "zone": {"position": [0, 0, 30]}}, {"type": "Kill", "enemies": ["a1"]}])"})},
  };
  for (const Case& c : cases) EXPECT_EQ(IssuesOf(Fixture(18, c.level)), std::vector<std::string>{}) << c.name;
}

// One row of a mistake table: a single fixture line is replaced, and the whole message is expected
// back, path and line included.
struct BadLevels {
  const char* name;
  int line;                 // the fixture line the mistake is made on
  std::string replacement;  // what stands there instead
  const char* issue;
};

// The full list of issues is compared, so a follow-up complaint caused by the same mistake fails
// the case as surely as a missing one.
TEST(LevelContentTest, EachMistakeIsReportedOnceWithItsLineAndField) {
  const BadLevels cases[] = {
      {"ModeWithAnExtraLevel", 54, Level(9) + ",\n" + Level(10),
       "content/levels.json:44: modes[1].levels: has 11 items, expected exactly 10"},
      {"LevelOutOfOrder", 19, Level(2), "content/levels.json:19: modes[0].levels[1].index: expected 1: levels are listed by index from 0"},
      {"UnknownTarget", 18, Level(0, {.objectives = R"([{"type": "Kill", "enemies": ["a9"]}])"}),
       "content/levels.json:18: modes[0].levels[0].objectives[0].enemies[0]: no enemy of this level is named \"a9\""},
      {"KillWithNoTargets", 18, Level(0, {.objectives = R"([{"type": "Kill", "enemies": []}])"}),
       "content/levels.json:18: modes[0].levels[0].objectives[0].enemies: has 0 items, expected at least 1"},
      {"SecureWithoutAZone", 18, Level(0, {.objectives = R"([{"type": "Kill", "enemies": ["a1"]}, {"type": "Secure"}])"}),
       "content/levels.json:18: modes[0].levels[0].objectives[1].zone: missing"},
      {"RescueNamingEnemies", 18,
       Level(0, {.objectives = R"([{"type": "Kill", "enemies": ["a1"]}, {"type": "Rescue", "zone": {"position": [0, 0, 30]}, "enemies": ["a1"]}])"}),
       "content/levels.json:18: modes[0].levels[0].objectives[1].enemies: only a Kill objective names enemies"},
      {"EnemyInTwoObjectives", 18,
       Level(0, {.objectives = R"([{"type": "Kill", "enemies": ["a1"]}, {"type": "Kill", "enemies": ["a1"]}])"}),
       "content/levels.json:18: modes[0].levels[0].objectives[1].enemies[0]: \"a1\" already belongs to objectives[0]"},
      {"TwoEnemiesOfOneName", 18,
       Level(0, {.enemies = R"([{"name": "a1", "position": [0, 0, 20]}, {"name": "a1", "position": [5, 0, 20]}])"}),
       "content/levels.json:18: modes[0].levels[0].enemies[1].name: a second enemy named \"a1\" in this level"},
      {"TwoPiecesOfOneName", 5,
       Environment(0, R"([{"name": "crate", "shape": "Box", "position": [10, 0, 0], "color": "grey"}, {"name": "crate", "shape": "Box", "position": [20, 0, 0], "color": "grey"}])"),
       "content/levels.json:5: environments[0].pieces[1].name: a second piece named \"crate\" in this list"},
      {"NoStart", 18, Level(0, {.start = ""}), "content/levels.json:18: modes[0].levels[0].start: missing"},
      // Mode 1 plays in Yard 2.
      {"EnemyInsideTheCrate", 18, Level(0, {.enemies = R"([{"name": "a1", "position": [10, 0, 0.5]}])"}),
       "content/levels.json:18: modes[0].levels[0].enemies[0].position: stands inside piece \"crate\" of Yard 2"},
      {"StartOffTheGround", 18, Level(0, {.start = R"({"position": [0, 0, -60]})"}),
       "content/levels.json:18: modes[0].levels[0].start.position: lies off the 100 x 100 m ground of Yard 2"},
      {"EnemyInTheAir", 18, Level(0, {.enemies = R"([{"name": "a1", "position": [0, 2, 20]}])"}),
       "content/levels.json:18: modes[0].levels[0].enemies[0].position: floats 2 m above what is under it"},
      // Mode 2 plays in Yard 0, whose copy stands at (200, 0, 0): container2 is at (40, 0, 40) there.
      {"ZoneInsideAHideablePiece", 45,
       Level(0, {.objectives = R"([{"type": "Kill", "enemies": ["a1"]}, {"type": "Secure", "zone": {"position": [40, 0, 40]}}])"}),
       "content/levels.json:45: modes[1].levels[0].objectives[1].zone.position: stands inside scenery piece \"container2\""},
      // Mode 3 plays in Yard 1.
      {"PatrolThroughTheCrate", 57,
       Level(0, {.enemies = R"([{"name": "a1", "position": [0, 0, 20], "patrol": [[0, 0, 20], [10, 0, 0]]}])"}),
       "content/levels.json:57: modes[2].levels[0].enemies[0].patrol[1]: stands inside piece \"crate\" of Yard 1"},
      {"PositionWithAString", 18, Level(0, {.enemies = R"([{"name": "a1", "position": [0, "0", 20]}])"}),
       "content/levels.json:18: modes[0].levels[0].enemies[0].position[1]: expected a number, found a string"},
      {"NothingToCount", 18, Level(0, {.counter = "0"}),
       "content/levels.json:18: modes[0].levels[0].counter: 0 is out of range (1 to 1000)"},
      {"TimeLimitsShorterThanTheLongestMode", 14, TimeLimits(44),
       "content/levels.json:14: timeLimits: has 44 items, expected at least 45"},
      {"NoTimeAtAll", 14, TimeLimits(45, 3), "content/levels.json:14: timeLimits[3]: 0 is out of range (1 to 3600)"},
      {"NoMountain", 10, Hideable("hill", -207, 91),
       "content/levels.json:9: scenery: has no piece named \"mountain\", which levels hide by name"},
      {"NoBriefing", 15, R"(  "missionStatements": [])", "content/levels.json:15: missionStatements: has 0 items, expected at least 1"},
      {"UnknownShape", 5, Environment(0, R"([{"name": "crate", "shape": "Pyramid", "position": [10, 0, 0], "color": "grey"}])"),
       "content/levels.json:5: environments[0].pieces[0].shape: \"Pyramid\" is not one of \"Box\", \"Ramp\", \"Cylinder\", "
       "\"Wall\", \"Container\", \"Tower\", \"Barrel\""},
      {"ShortColour", 5, Environment(0, R"([{"name": "crate", "shape": "Box", "position": [10, 0, 0], "color": "#80808"}])"),
       "content/levels.json:5: environments[0].pieces[0].color: \"#80808\" is neither a colour as \"#RRGGBB\" nor a palette name"},
      {"OvalBarrel", 5,
       Environment(0, R"([{"name": "barrel", "shape": "Barrel", "position": [10, 0, 0], "size": [0.6, 0.9, 0.8], "color": "grey"}])"),
       "content/levels.json:5: environments[0].pieces[0].size: a round piece needs the same width and depth"},
  };
  for (const BadLevels& c : cases)
    EXPECT_EQ(IssuesOf(Fixture(c.line, c.replacement)), std::vector<std::string>{c.issue}) << c.name;
}

TEST(LevelContentTest, ReinforcementsReadWithTheirDefaults) {
  // The extra text starts with the comma that parts it from the objectives. The counter stays at 1
  // although 23 reinforcements are added, and the file still reads without issues: the loader does
  // not compare the two.
  const std::string level = Level(0, {.extra = R"(, "spawners": [{"name": "s1", "position": [0, 0, 30]}],)"
                                               R"( "waves": {"waves": 3, "perSpawner": 2, "spawners": [{"name": "w1", "position": [5, 0, 30], "templates": ["plain", "ragdoll"]}, {"name": "w2", "position": [-5, 0, 30]}]})"});
  const ContentFile file = ContentFile::Parse(Fixture(18, level), "content/levels.json");
  const LevelSet set = ReadLevelSet(file.Root());
  ASSERT_TRUE(file.Ok()) << file.Issues().front().ToString();
  const LevelData& l = *set.Find(1, 0);
  ASSERT_EQ(l.spawners.size(), 1u);
  // The spawner gives only a name and a position, and the fixture's defaults say nothing of
  // spawners, so count, delay and hunt are the loader's own values.
  EXPECT_EQ(l.spawners[0].count, 5);
  EXPECT_FLOAT_EQ(l.spawners[0].delay, 30);
  EXPECT_TRUE(l.spawners[0].hunt);
  // A template is stored as whether it is a ragdoll: "ragdoll" reads as true and "plain" as false.
  // Without a list there is a single ragdoll template.
  EXPECT_EQ(l.spawners[0].templates, std::vector<bool>{true});
  ASSERT_TRUE(l.waves);
  EXPECT_EQ(l.waves->spawners[0].templates, (std::vector<bool>{false, true}));
  // Three waves starting at 2 per spawner release 2, 3 and 4 from each of the two spawners, 18 in
  // all.
  EXPECT_EQ(l.waves->TotalEnemies(), 2 * (2 + 3 + 4)) << "one more per spawner each wave";
  EXPECT_FLOAT_EQ(l.enemyDefaults.accuracy, 0.5f);
}

TEST(LevelContentTest, ReinforcementMistakesNameTheirField) {
  // The mistakes sit in the extra fields of a level that is otherwise valid. Spawners share one
  // set of names with the level's enemies, so a spawner called a1 clashes with the guard the level
  // has by default.
  const BadLevels cases[] = {
      {"SpawnerInsideTheCrate", 18, Level(0, {.extra = R"(, "spawners": [{"name": "s1", "position": [10, 0, 0]}])"}),
       "content/levels.json:18: modes[0].levels[0].spawners[0].position: stands inside piece \"crate\" of Yard 2"},
      {"SpawnerNamedLikeAnEnemy", 18, Level(0, {.extra = R"(, "spawners": [{"name": "a1", "position": [0, 0, 30]}])"}),
       "content/levels.json:18: modes[0].levels[0].spawners[0].name: a second enemy or spawner named \"a1\" in this level"},
      {"UnknownTemplate", 18,
       Level(0, {.extra = R"(, "spawners": [{"name": "s1", "position": [0, 0, 30], "templates": ["ghost"]}])"}),
       "content/levels.json:18: modes[0].levels[0].spawners[0].templates[0]: \"ghost\" is not one of \"ragdoll\", \"plain\""},
      {"SpawnerThatReleasesNobody", 18, Level(0, {.extra = R"(, "spawners": [{"name": "s1", "position": [0, 0, 30], "count": 0}])"}),
       "content/levels.json:18: modes[0].levels[0].spawners[0].count: 0 is out of range (1 to 50)"},
      {"WavesWithoutSpawners", 18, Level(0, {.extra = R"(, "waves": {"waves": 2, "spawners": []})"}),
       "content/levels.json:18: modes[0].levels[0].waves.spawners: has 0 items, expected at least 1"},
  };
  for (const BadLevels& c : cases)
    EXPECT_EQ(IssuesOf(Fixture(c.line, c.replacement)), std::vector<std::string>{c.issue}) << c.name;
}

}  // namespace

namespace {

// The fixture with a "missionEvents" object after the modes, on the line after their end.
std::string WithEvents(const std::string& events, int* eventsLine) {
  // The last two lines are the end of the modes list and the closing brace, so the size less one
  // is the 1-based number of the former. With 131 fixture lines that is 130, and the events land
  // on 131.
  const int closing = static_cast<int>(FixtureLines().size()) - 1;  // the modes' "  ]"
  *eventsLine = closing + 1;
  // The modes list was the last field and had no comma, so the replacement brings one. The events
  // must be given without line breaks for the returned number to hold for whatever is in them.
  return Fixture(closing, "  ],\n  \"missionEvents\": " + events);
}

}  // namespace

// Reads one entry of each kind of event and looks it up again by mode and level index. The radar
// is written as an environment and a piece name and comes back as a point.
TEST(LevelContentTest, MissionEventsReadIntoTheirLevelsFrames) {
  int line = 0;
  const std::string text = WithEvents(
      R"({"parachute": [{"mode": 1, "index": 4, "landing": [0, 0, 10], "yaw": 45}], )"
      R"("radars": [{"environment": 0, "piece": "crate"}], )"
      R"("levels": [{"mode": 4, "index": 1, "alarm": true, "jump": [0, 0, 5], "climb": {"arm": [0, 0, -5], "edge": [10, 1.5, 0]}, )"
      R"("animals": [{"kind": "deer", "position": [5, 0, 5], "yaw": 90}, {"kind": "goat", "position": [-5, 0, 5]}]}]})",
      &line);
  const ContentFile file = ContentFile::Parse(text, "content/levels.json");
  const LevelSet set = ReadLevelSet(file.Root());
  ASSERT_TRUE(file.Ok()) << file.Issues().front().ToString();
  const MissionEventsData& e = set.events;
  ASSERT_NE(e.FindParachute(1, 4), nullptr);
  EXPECT_EQ(e.FindParachute(1, 4)->landing, (Vector3{0, 0, 10}));
  // Mode 4 level 12 is a level that may have a drop, but this text gives it none, so the lookup
  // finds nothing.
  EXPECT_EQ(e.FindParachute(4, 12), nullptr);
  ASSERT_EQ(e.radars.size(), 1u);
  // The height comes from the piece: the crate's position (10, 0, 0) raised by its default height
  // of 1.5.
  EXPECT_EQ(e.radars[0].top, (Vector3{10, 1.5f, 0})) << "on top of the crate";
  const LevelEventsData* level = e.Find(4, 1);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->alarm);
  EXPECT_EQ(level->jump, (Vector3{0, 0, 5}));
  ASSERT_TRUE(level->climb);
  EXPECT_EQ(level->climb->edge, (Vector3{10, 1.5f, 0}));
  ASSERT_EQ(level->animals.size(), 2u);
  EXPECT_EQ(level->animals[1].kind, "goat");
  // A level without an entry gives null, so callers must test the result before using it.
  EXPECT_EQ(e.Find(4, 2), nullptr);
  // And a file without events plays with none.
  const ContentFile plain = ContentFile::Parse(Fixture(), "content/levels.json");
  // The whole missionEvents field may be left out; the level events are then an empty list.
  EXPECT_TRUE(ReadLevelSet(plain.Root()).events.levels.empty());
}

TEST(LevelContentTest, EachMissionEventMistakeNamesItsLineAndField) {
  struct Case {
    const char* name;
    std::string events;
    std::string issue;  // after "content/levels.json:<line>: missionEvents."
  };
  // Events are checked against the level they name, not only for their form. The animal is tested
  // against the yard its mode plays in, and the highest index allowed depends on the mode: 10 is
  // refused for mode 2, whose ten levels end at 9. The second entry for mode 4 level 1 is the one
  // reported, not the first.
  const Case cases[] = {
      {"DropOnAnotherLevel", R"({"parachute": [{"mode": 1, "index": 5, "landing": [0, 0, 10]}]})",
       "parachute[0]: the helicopter drops the player only into mode 1 level 4 and mode 4 level 12"},
      {"RadarOnNoPiece", R"({"radars": [{"environment": 0, "piece": "tower"}]})",
       "radars[0].piece: Yard 0 has no piece named \"tower\""},
      // Mode 1 plays in Yard 2.
      {"AnimalInsideTheCrate", R"({"levels": [{"mode": 1, "index": 0, "animals": [{"kind": "deer", "position": [10, 0, 0.5]}]}]})",
       "levels[0].animals[0].position: stands inside piece \"crate\" of Yard 2"},
      {"UnknownAnimal", R"({"levels": [{"mode": 1, "index": 0, "animals": [{"kind": "cow", "position": [5, 0, 5]}]}]})",
       "levels[0].animals[0].kind: \"cow\" is not one of \"deer\", \"goat\""},
      {"JumpInTheAir", R"({"levels": [{"mode": 4, "index": 0, "jump": [0, 3, 5]}]})",
       "levels[0].jump: floats 3 m above what is under it"},
      {"LevelTwice", R"({"levels": [{"mode": 4, "index": 1, "alarm": true}, {"mode": 4, "index": 1}]})",
       "levels[1]: a second entry for mode 4 level 1"},
      {"NoSuchLevel", R"({"levels": [{"mode": 2, "index": 10, "alarm": true}]})",
       "levels[0].index: 10 is out of range (0 to 9)"},
  };
  for (const Case& c : cases) {
    int line = 0;
    // WithEvents must run before the expected message is put together, because it fills in the
    // line number used there.
    const std::string text = WithEvents(c.events, &line);
    EXPECT_EQ(IssuesOf(text),
              std::vector<std::string>{"content/levels.json:" + std::to_string(line) + ": missionEvents." + c.issue})
        << c.name;
  }
}
