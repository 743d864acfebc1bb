/*
 * Turns levels.json into a LevelSet and checks that the levels can be played, down to whether each
 * placed body has something to stand on. Reading goes from shared to specific: defaults and
 * palette, environments and scenery, then the modes' levels and the mission events, with Reading
 * carrying the shared part down to the readers. Mistakes are reported on the node they concern and
 * reading goes on with a fallback value, so one run can show many of them. Placement checks work
 * in the frame of an environment copy, which PrepareGrounds sets up once environments and scenery
 * are known. The Find methods at the end are the lookups by mode and index.
 */
#include "scenes/LevelContent.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

#include "engine/content/ContentFile.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RenderSettings.h"
#include "mission/LevelSetup.h"
#include "mission/Parachuteclose.h"
#include "scenes/PieceGeometry.h"

namespace {

// In PieceShape's order, so a name's place is its shape. An initializer list because OneOf takes
// one; at namespace scope its array lives as long as the program.
const std::initializer_list<std::string_view> kShapeNames = {"Box",       "Ramp",  "Cylinder", "Wall",
                                                             "Container", "Tower", "Barrel"};
// Levels hide these scenery pieces by name, so the scene must have them.
constexpr std::array<std::string_view, 3> kHideablePieces = {"mountain", "container1", "container2"};
// Every mode plays its levels against the same time limits, so they must reach the longest mode.
constexpr int kLongestMode = std::ranges::max(kLevelsPerMode);
// Content is typed to the centimetre; a body 2 cm into a crate's top stands on it.
constexpr float kTolerance = 0.05f;

using Palette = std::map<std::string, Color, std::less<>>;

// What a body in one environment copy could stand inside: the template's own pieces and the
// scene's scenery, brought into the copy's frame.
struct Ground {
  // Points into the LevelSet being read and owns nothing, so that set must stay where it is while
  // the Reading is in use. It is null until PrepareGrounds has run.
  const EnvironmentData* environment = nullptr;
  std::vector<PieceData> scenery;
};

// What every reader below the top level needs from the rest of the file.
struct Reading {
  // ReadDefaults fills everything here except the grounds, which need the environments and scenery
  // and so come later.
  Palette palette;
  std::map<PieceShape, Vector3> pieceSizes;
  EnemyData enemy;
  Vector3 zoneSize;
  std::array<Ground, 3> grounds;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Metres(float value) {
  char buffer[32];
  // Writes the shortest text that reads back as the same float, so half a metre appears as 0.5
  // without trailing zeros. to_chars adds no terminating null, which is why the string is built
  // from the end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// --- values ---

// An [x, y, z] array of any numbers; nullopt when it is absent or malformed, which is already
// reported, so the checks that use the point say nothing about a point nobody wrote.
std::optional<Vector3> ReadPoint(const ContentNode& node) {
  const ContentNode items = node.AsArray(3, 3);
  if (items.Size() != 3) return std::nullopt;
  float v[3] = {};
  bool numbers = true;
  for (std::size_t i = 0; i < 3; ++i) {
    // One wrong element spoils the point, but the loop still visits all three, so AsFloat gets to
    // see every element and not just the first bad one.
    numbers = numbers && items.At(i).IsNumber();
    v[i] = items.At(i).AsFloat();
  }
  if (!numbers) return std::nullopt;
  return Vector3{v[0], v[1], v[2]};
}

// Extents in metres, each from a centimetre to a kilometre.
Vector3 ReadSize(const ContentNode& node) {
  const ContentNode items = node.AsArray(3, 3);
  // A list of the wrong length gives a zero size, so callers carry on with a value that no valid
  // entry can have, since each extent must be at least 0.01.
  if (items.Size() != 3) return {};
  return {items.At(0).AsFloat(0.01f, 1000.f), items.At(1).AsFloat(0.01f, 1000.f),
          items.At(2).AsFloat(0.01f, 1000.f)};
}

// Width along x and depth along z; the depth ends up in the vector's y. A list of the wrong length
// gives a zero area, which ReadPlacedPoint takes as having no ground to check against.
Vector2 ReadArea(const ContentNode& node) {
  const ContentNode items = node.AsArray(2, 2);
  if (items.Size() != 2) return {};
  return {items.At(0).AsFloat(1.f, 10000.f), items.At(1).AsFloat(1.f, 10000.f)};
}

// "#RRGGBB", or the name of one of the palette's colours.
Color ReadColor(const ContentNode& node, std::string_view field, const Palette& palette) {
  const ContentNode value = node.Field(field);
  const std::string text = value.AsString();
  if (!value.IsString()) return {};  // absent or not a string: already reported
  // Strictly "#RRGGBB": no alpha and no bare digits, so a typo is not read as some other colour.
  Color color;
  // The hex form is tried first and names second, so a palette entry whose name is itself a valid
  // "#RRGGBB" could never be reached.
  if (text.size() == 7 && text[0] == '#' && TryParseHtmlString(text, color)) return color;
  if (const auto named = palette.find(text); named != palette.end()) return named->second;
  value.Report(Quoted(text) + (palette.empty() ? " is not a colour as \"#RRGGBB\""
                                               : " is neither a colour as \"#RRGGBB\" nor a palette name"));
  return {};
}

std::optional<PieceShape> ShapeNamed(std::string_view name) {
  const auto at = std::find(kShapeNames.begin(), kShapeNames.end(), name);
  if (at == kShapeNames.end()) return std::nullopt;
  // The position in the list is the enum value: "Ramp" is at 1 and becomes the shape numbered 1.
  // Adding or moving a shape in the enum needs the same change in kShapeNames.
  return static_cast<PieceShape>(at - kShapeNames.begin());
}

// --- defaults ---

Palette ReadPalette(const ContentNode& node) {
  Palette palette;
  // An empty palette is passed on purpose: entries must be written as hex and cannot refer to one
  // another, so their order in the file does not matter.
  for (const std::string& name : node.Keys()) palette[name] = ReadColor(node, name, {});
  return palette;
}

std::map<PieceShape, Vector3> ReadPieceSizes(const ContentNode& node) {
  std::map<PieceShape, Vector3> sizes;
  for (const std::string& name : node.Keys()) {
    if (const std::optional<PieceShape> shape = ShapeNamed(name)) {
      sizes[*shape] = ReadSize(node.Field(name));
    } else {
      // An unknown key is reported and not skipped silently, since a misspelt shape would
      // otherwise show up only as missing sizes on the pieces that rely on it.
      node.Report(name, "no piece has this shape");
    }
  }
  return sizes;
}

void ReadDefaults(const ContentNode& root, Reading& r) {
  // The palette is needed by every later ReadColor call for environments and pieces, so it is read
  // before any of them.
  r.palette = ReadPalette(root.OptionalObject("palette"));
  const ContentNode defaults = root.Object("defaults");
  const ContentNode enemy = defaults.Object("enemy");
  r.enemy.ragdoll = enemy.Bool("ragdoll");
  r.enemy.accuracy = enemy.Float("accuracy", 0.f, 2.f);
  r.enemy.sightRange = enemy.Float("sightRange", 1.f, 500.f);
  // A file that gives no zone size gets the one built into ZoneData, so r.zoneSize is filled
  // either way and ReadZone can use it without a check.
  r.zoneSize = defaults.Has("zoneSize") ? ReadSize(defaults.Field("zoneSize")) : ZoneData{}.size;
  r.pieceSizes = ReadPieceSizes(defaults.OptionalObject("pieceSizes"));
}

// --- pieces ---

Vector3 ReadPieceSize(const ContentNode& node, PieceShape shape, const Reading& r) {
  // The piece's own size wins over the default for its shape. With neither, the error is raised
  // only if the piece itself exists, so an absent piece does not draw a second complaint about its
  // size.
  if (node.Has("size")) return ReadSize(node.Field("size"));
  const auto fallback = r.pieceSizes.find(shape);
  if (fallback != r.pieceSizes.end()) return fallback->second;
  if (node.Exists()) node.Report("size", "missing, and defaults.pieceSizes has none for this shape");
  return {};
}

PieceData ReadPiece(const ContentNode& node, const Reading& r) {
  PieceData p;
  p.name = node.String("name");
  // The dereference relies on OneOf handing back one of kShapeNames whatever the file says, and on
  // ShapeNamed searching that same list.
  p.shape = *ShapeNamed(node.OneOf("shape", kShapeNames));
  p.position = ReadPoint(node.Field("position")).value_or(Vector3{});
  p.size = ReadPieceSize(node, p.shape, r);
  p.yaw = node.FloatOr("yaw", 0.f, -360.f, 360.f);
  p.color = ReadColor(node, "color", r.palette);
  if (PieceGeometry::IsRound(p.shape) && p.size.x != p.size.z)
    node.Report("size", "a round piece needs the same width and depth");
  return p;
}

std::vector<PieceData> ReadPieces(const ContentNode& list, const Reading& r) {
  std::vector<PieceData> pieces;
  std::set<std::string, std::less<>> names;
  for (const ContentNode item : list) {
    pieces.push_back(ReadPiece(item, r));
    // Names are unique within one list only: an environment and the scenery may each have a piece
    // of the same name. Lookups by name, such as the one for radars, take the first match and so
    // depend on this.
    if (!names.insert(pieces.back().name).second)
      item.Report("name", "a second piece named " + Quoted(pieces.back().name) + " in this list");
  }
  return pieces;
}

EnvironmentData ReadEnvironment(const ContentNode& node, const Reading& r) {
  EnvironmentData e;
  e.name = node.String("name");
  const ContentNode ground = node.Object("ground");
  e.groundSize = ReadArea(ground.Field("size"));
  e.groundColor = ReadColor(ground, "color", r.palette);
  const ContentNode sky = node.Object("sky");
  e.sky.material = sky.String("material");
  e.sky.top = ReadColor(sky, "top", r.palette);
  e.sky.horizon = ReadColor(sky, "horizon", r.palette);
  // Pieces are read with the shared palette and sizes, but their positions are not checked against
  // the ground; only bodies and zones are.
  e.pieces = ReadPieces(node.Array("pieces"), r);
  return e;
}

std::vector<PieceData> ReadScenery(const ContentNode& root, const Reading& r) {
  const ContentNode list = root.Array("scenery");
  std::vector<PieceData> scenery = ReadPieces(list, r);
  for (std::string_view name : kHideablePieces) {
    const bool found = std::any_of(scenery.begin(), scenery.end(), [&](const PieceData& p) { return p.name == name; });
    if (!found) list.Report("has no piece named " + Quoted(name) + ", which levels hide by name");
  }
  return scenery;
}

// Must run after the environments and scenery are read and before any level or event, because the
// placement checks go through these grounds.
void PrepareGrounds(const LevelSet& set, Reading& r) {
  for (int e = 0; e < 3; ++e) {
    const LevelSetup::Offset copy = LevelSetup::CopyPosition(e);
    Ground& g = r.grounds[e];
    g.environment = &set.environments[e];
    // Scenery is written in scene coordinates and level points in the copy's own, so the copy's
    // offset is taken away. If a copy stood at x = 1000, scenery at x = 1010 would be tested at x
    // = 10. The environment's own pieces are already in that frame and need no move.
    for (const PieceData& p : set.scenery) g.scenery.push_back(PieceGeometry::Moved(p, {-copy.x, -copy.y, -copy.z}));
  }
}

// --- placement ---

// Why a body or a zone cannot stand at `p` in this copy, or empty when it can: it must be on the
// ground's area, outside every piece, and on the ground or on top of a piece rather than in the air.
std::string PlacementFault(const Ground& g, Vector3 p) {
  const EnvironmentData& e = *g.environment;
  // The ground is centred on the origin, so a 200 x 100 ground reaches from -100 to 100 in x and
  // from -50 to 50 in z. groundSize.y is the depth along z.
  if (std::abs(p.x) > e.groundSize.x / 2 || std::abs(p.z) > e.groundSize.y / 2 || p.y < -kTolerance)
    return "lies off the " + Metres(e.groundSize.x) + " x " + Metres(e.groundSize.y) + " m ground of " + e.name;
  // The highest surface at or below the point, starting from the ground at 0. The lambda raises it
  // while testing each piece, so the floating check must wait until both loops have gone through
  // all pieces.
  float floor = 0;
  const auto inside = [&](const PieceData& piece) {
    if (!PieceGeometry::Covers(piece, p.x, p.z)) return false;
    const float top = PieceGeometry::TopNear(piece, p.x, p.z);
    // Take a crate with its base at 0 and its top at 1. A body at 0.98 is within the tolerance of
    // the top, so the floor becomes 1 and the body stands on it. At 0.5 the top is too high to be
    // a floor and the body is inside. At 1.5 the floor is 1 and the body floats 0.5 m above it.
    if (top <= p.y + kTolerance) floor = std::max(floor, top);
    // The lower bound lets a body stand beneath a raised piece: with a base at 3, a point at 0 is
    // neither inside it nor lifted by it.
    return p.y >= piece.position.y - kTolerance && p.y < top - kTolerance;
  };
  for (const PieceData& piece : e.pieces)
    if (inside(piece)) return "stands inside piece " + Quoted(piece.name) + " of " + e.name;
  for (const PieceData& piece : g.scenery)
    if (inside(piece)) return "stands inside scenery piece " + Quoted(piece.name);
  if (p.y > floor + kTolerance) return "floats " + Metres(p.y - floor) + " m above what is under it";
  return {};
}

// Reads a point and reports on it when nothing could stand there.
std::optional<Vector3> ReadPlacedPoint(const ContentNode& node, const Ground& g) {
  const std::optional<Vector3> p = ReadPoint(node);
  // Without a ground (its environment is already reported) every point would be "off" it.
  if (p && g.environment->groundSize.x > 0) {
    const std::string fault = PlacementFault(g, *p);
    if (!fault.empty()) node.Report(fault);
  }
  // The point is returned even when a fault was reported, so callers keep the written position;
  // only an absent or malformed one becomes nullopt.
  return p;
}

ZoneData ReadZone(const ContentNode& node, const Reading& r, const Ground& g) {
  ZoneData zone;
  zone.position = ReadPlacedPoint(node.Field("position"), g).value_or(Vector3{});
  zone.size = node.Has("size") ? ReadSize(node.Field("size")) : r.zoneSize;
  return zone;
}

// --- levels ---

// The file's enemy defaults with this level's own on top.
EnemyData LevelEnemyDefaults(const ContentNode& level, const Reading& r) {
  const ContentNode own = level.OptionalObject("enemyDefaults");
  // Settings come in three layers: the file's defaults, the level's, then the enemy's own in
  // ReadEnemy. With accuracy 1 in the file and 0.5 in the level, an enemy that gives none gets
  // 0.5.
  EnemyData e = r.enemy;
  e.ragdoll = own.BoolOr("ragdoll", e.ragdoll);
  e.accuracy = own.FloatOr("accuracy", e.accuracy, 0.f, 2.f);
  e.sightRange = own.FloatOr("sightRange", e.sightRange, 1.f, 500.f);
  return e;
}

EnemyData ReadEnemy(const ContentNode& node, const EnemyData& base, const Ground& g) {
  EnemyData e;
  e.name = node.String("name");
  e.position = ReadPlacedPoint(node.Field("position"), g).value_or(Vector3{});
  e.yaw = node.FloatOr("yaw", 0.f, -360.f, 360.f);
  e.ragdoll = node.BoolOr("ragdoll", base.ragdoll);
  e.accuracy = node.FloatOr("accuracy", base.accuracy, 0.f, 2.f);
  e.sightRange = node.FloatOr("sightRange", base.sightRange, 1.f, 500.f);
  // An unreadable patrol point falls back to the enemy's own position, so the position must be
  // read before this loop.
  for (const ContentNode point : node.OptionalArray("patrol"))
    e.patrol.push_back(ReadPlacedPoint(point, g).value_or(e.position));
  return e;
}

std::vector<EnemyData> ReadEnemies(const ContentNode& level, const Reading& r, const Ground& g) {
  const EnemyData base = LevelEnemyDefaults(level, r);
  std::vector<EnemyData> enemies;
  std::set<std::string, std::less<>> names;
  for (const ContentNode item : level.Array("enemies")) {
    enemies.push_back(ReadEnemy(item, base, g));
    if (!names.insert(enemies.back().name).second)
      item.Report("name", "a second enemy named " + Quoted(enemies.back().name) + " in this level");
  }
  return enemies;
}

// Which objective each enemy already serves, so a second claim on it can be refused.
using Owners = std::map<std::string, std::size_t, std::less<>>;

// Collects the enemies a Kill objective counts and checks each name against the level's enemies,
// which must already be read. Owners is shared by all objectives of the level, so claims are
// compared across them.
void ReadTargets(const ContentNode& objective, std::size_t index, const std::vector<EnemyData>& enemies,
                 Owners& owners, ObjectiveData& into) {
  for (const ContentNode item : objective.Array("enemies", 1)) {
    const std::string name = item.AsString();
    if (!item.IsString()) continue;
    into.enemies.push_back(name);
    const bool exists = std::any_of(enemies.begin(), enemies.end(), [&](const EnemyData& e) { return e.name == name; });
    // emplace leaves an existing entry alone, so the owner stays the first objective to claim the
    // name. If objectives 0 and 2 both list "Guard", the report on the second names objectives[0].
    // A name listed twice in one objective is caught the same way.
    const auto [owner, first] = owners.emplace(name, index);
    // An unknown name is tested first, so it is reported as unknown each time and not as already
    // taken.
    if (!exists) {
      item.Report("no enemy of this level is named " + Quoted(name));
    } else if (!first) {
      item.Report(Quoted(name) + " already belongs to objectives[" + std::to_string(owner->second) + "]");
    }
  }
}

ObjectiveData ReadObjective(const ContentNode& node, std::size_t index, const std::vector<EnemyData>& enemies,
                            Owners& owners, const Reading& r, const Ground& g) {
  ObjectiveData o;
  const std::string type = node.OneOf("type", {"Kill", "Secure", "Rescue"});
  o.type = type == "Kill" ? ObjectiveTypes::Kill : type == "Secure" ? ObjectiveTypes::Secure : ObjectiveTypes::Rescue;
  if (o.type == ObjectiveTypes::Kill) {
    ReadTargets(node, index, enemies, owners, o);
    // A field of the other kind is reported because it would otherwise be dropped silently and the
    // objective would not end the way its writer expects.
    if (node.Has("zone")) node.Report("zone", "only a Secure or Rescue objective is completed in a zone");
  } else {
    o.zone = ReadZone(node.Object("zone"), r, g);
    if (node.Has("enemies")) node.Report("enemies", "only a Kill objective names enemies");
  }
  return o;
}

std::vector<ObjectiveData> ReadObjectives(const ContentNode& level, const std::vector<EnemyData>& enemies,
                                          const Reading& r, const Ground& g) {
  std::vector<ObjectiveData> objectives;
  Owners owners;
  const ContentNode list = level.Array("objectives", 1);
  for (std::size_t i = 0; i < list.Size(); ++i)
    objectives.push_back(ReadObjective(list.At(i), i, enemies, owners, r, g));
  return objectives;
}

std::optional<IntroData> ReadIntro(const ContentNode& level) {
  if (!level.Has("intro")) return std::nullopt;
  const ContentNode node = level.Object("intro");
  IntroData intro;
  intro.delay = node.FloatOr("delay", intro.delay, 0.f, 60.f);
  // Markers and lookAt use ReadPoint without the placement check, so they may hang in the air or
  // lie off the ground.
  for (const ContentNode marker : node.OptionalArray("markers"))
    intro.markers.push_back(ReadPoint(marker).value_or(Vector3{}));
  if (node.Has("lookAt")) intro.lookAt = ReadPoint(node.Field("lookAt"));
  return intro;
}

std::vector<CheckpointData> ReadCheckpoints(const ContentNode& level, const Reading& r, const Ground& g) {
  std::vector<CheckpointData> checkpoints;
  for (const ContentNode node : level.OptionalArray("checkpoints")) {
    CheckpointData& c = checkpoints.emplace_back();
    c.zone = ReadZone(node.Object("zone"), r, g);
    c.text = node.String("text");
    // The Has test keeps an absent text from being reported as empty as well.
    if (node.Has("text") && c.text.empty()) node.Report("text", "must not be empty");
    c.lastObjective = node.BoolOr("lastObjective", false);
  }
  return checkpoints;
}

// --- reinforcements ---

std::vector<bool> ReadTemplates(const ContentNode& node) {
  // Each entry is true for the ragdoll template and false for the plain one, so ["plain",
  // "ragdoll"] becomes {false, true}. Leaving the field out means a single ragdoll.
  if (!node.Has("templates")) return {true};
  std::vector<bool> templates;
  for (const ContentNode item : node.Array("templates", 1)) templates.push_back(item.AsOneOf({"ragdoll", "plain"}) != "plain");
  return templates;
}

SpawnerData ReadSpawnerPlace(const ContentNode& node, const Ground& g) {
  SpawnerData s;
  s.name = node.String("name");
  s.position = ReadPlacedPoint(node.Field("position"), g).value_or(Vector3{});
  s.yaw = node.FloatOr("yaw", 0.f, -360.f, 360.f);
  s.templates = ReadTemplates(node);
  return s;
}

// Spawners share the enemies' names: the console and the scene know both by them.
void ClaimName(const ContentNode& node, const std::string& name, std::set<std::string, std::less<>>& names) {
  if (!names.insert(name).second) node.Report("name", "a second enemy or spawner named " + Quoted(name) + " in this level");
}

void ReadReinforcements(const ContentNode& level, const Ground& g, LevelData& into) {
  std::set<std::string, std::less<>> names;
  // Starting from the enemies' names makes a clash with them count too, so into.enemies must be
  // filled before this call. Plain spawners and wave spawners then share the same set.
  for (const EnemyData& e : into.enemies) names.insert(e.name);
  for (const ContentNode node : level.OptionalArray("spawners")) {
    SpawnerData s = ReadSpawnerPlace(node, g);
    s.count = node.IntOr("count", s.count, 1, 50);
    s.delay = node.FloatOr("delay", s.delay, 1.f, 600.f);
    s.hunt = node.BoolOr("hunt", s.hunt);
    // The name has to be claimed before the spawner is moved into the list, as s.name cannot be
    // relied on afterwards.
    ClaimName(node, s.name, names);
    into.spawners.push_back(std::move(s));
  }
  // Without this field into.waves is left as it was; an empty "waves" object still counts as
  // present and must list at least one spawner.
  if (!level.Has("waves")) return;
  const ContentNode node = level.Object("waves");
  WavesData w;
  w.waves = node.IntOr("waves", w.waves, 1, 10);
  w.perSpawner = node.IntOr("perSpawner", w.perSpawner, 1, 10);
  w.delay = node.FloatOr("delay", w.delay, 0.f, 600.f);
  for (const ContentNode place : node.Array("spawners", 1)) {
    w.spawners.push_back(ReadSpawnerPlace(place, g));
    ClaimName(place, w.spawners.back().name, names);
  }
  into.waves = std::move(w);
}

void ReadStart(const ContentNode& level, const Ground& g, LevelData& into) {
  const ContentNode start = level.Object("start");
  into.start = ReadPlacedPoint(start.Field("position"), g).value_or(Vector3{});
  into.startYaw = start.FloatOr("yaw", 0.f, -360.f, 360.f);
}

LevelData ReadLevel(const ContentNode& node, int mode, int index, const Reading& r) {
  LevelData l;
  l.mode = mode;
  l.index = index;
  // The index is optional, but when written it must equal the level's place in the list. That
  // place decides the index, so a misplaced entry is reported and not moved.
  if (node.IntOr("index", index) != index)
    node.Report("index", "expected " + std::to_string(index) + ": levels are listed by index from 0");
  // The environment follows from LevelSetup's table and not from the file, so changing a row there
  // can make this level's positions fail their checks.
  const Ground& g = r.grounds[LevelSetup::RowFor(mode, index).environment];
  ReadStart(node, g, l);
  // Enemies come before objectives and reinforcements: the first look up target names among them,
  // and the second check new names against them.
  l.enemies = ReadEnemies(node, r, g);
  l.objectives = ReadObjectives(node, l.enemies, r, g);
  // The counter shows the first objective's kills, so a Kill objective needs something to count.
  const bool countsKills = !l.objectives.empty() && l.objectives.front().type == ObjectiveTypes::Kill;
  l.counter = node.Int("counter", countsKills ? 1 : 0, 1000);
  l.intro = ReadIntro(node);
  l.checkpoints = ReadCheckpoints(node, r, g);
  l.enemyDefaults = LevelEnemyDefaults(node, r);
  ReadReinforcements(node, g, l);
  return l;
}

void ReadModes(const ContentNode& root, const Reading& r, LevelSet& set) {
  const ContentNode modes = root.Array("modes", 4, 4);
  // The bound of 4 keeps m inside set.modes and kLevelsPerMode even if a list of the wrong length
  // was reported and still handed on. Modes are numbered from 1, so slot 0 holds mode 1.
  for (std::size_t m = 0; m < std::min<std::size_t>(modes.Size(), 4); ++m) {
    const ContentNode mode = modes.At(m);
    const int number = static_cast<int>(m) + 1;
    if (mode.IntOr("mode", number) != number)
      mode.Report("mode", "expected " + std::to_string(number) + ": modes are listed from 1 to 4");
    const auto count = static_cast<std::size_t>(kLevelsPerMode[m]);
    const ContentNode levels = mode.Array("levels", count, count);
    for (std::size_t i = 0; i < levels.Size(); ++i)
      set.modes[m].push_back(ReadLevel(levels.At(i), number, static_cast<int>(i), r));
  }
}

// --- by level index ---

std::vector<int> ReadTimeLimits(const ContentNode& root) {
  std::vector<int> limits;
  for (const ContentNode item : root.Array("timeLimits", kLongestMode)) limits.push_back(item.AsInt(1, 3600));
  return limits;
}

std::vector<std::string> ReadStatements(const ContentNode& root) {
  std::vector<std::string> statements;
  for (const ContentNode item : root.Array("missionStatements", 1)) {
    statements.push_back(item.AsString());
    // Only a real string is tested for emptiness, so an entry of the wrong type does not get this
    // message too.
    if (item.IsString() && statements.back().empty()) item.Report("must not be empty");
  }
  return statements;
}

// --- mission events ---

// A (mode, index) naming a level that exists; nullopt when it does not, which is reported.
std::optional<std::pair<int, int>> ReadLevelRef(const ContentNode& node) {
  const int mode = node.Int("mode", 1, 4);
  // The mode is checked again after Int because it is about to index kLevelsPerMode; mode 4 reads
  // slot 3. Has is asked as well, since a fallback value for an absent field could look like a
  // real mode.
  if (!node.Has("mode") || mode < 1 || mode > 4) return std::nullopt;
  const int index = node.Int("index", 0, kLevelsPerMode[static_cast<std::size_t>(mode - 1)] - 1);
  if (!node.Has("index") || index < 0 || index >= kLevelsPerMode[static_cast<std::size_t>(mode - 1)]) return std::nullopt;
  return std::pair{mode, index};
}

const Ground& GroundOf(int mode, int index, const Reading& r) {
  return r.grounds[LevelSetup::RowFor(mode, index).environment];
}

std::vector<AnimalData> ReadAnimals(const ContentNode& node, const Ground& g) {
  std::vector<AnimalData> animals;
  for (const ContentNode item : node.OptionalArray("animals")) {
    AnimalData& a = animals.emplace_back();
    a.kind = item.OneOf("kind", {kAnimalKinds[0], kAnimalKinds[1]});
    a.position = ReadPlacedPoint(item.Field("position"), g).value_or(Vector3{});
    a.yaw = item.FloatOr("yaw", 0.f, -360.f, 360.f);
  }
  return animals;
}

std::vector<LevelEventsData> ReadLevelEvents(const ContentNode& list, const Reading& r) {
  std::vector<LevelEventsData> levels;
  std::set<std::pair<int, int>> seen;
  for (const ContentNode node : list) {
    const std::optional<std::pair<int, int>> ref = ReadLevelRef(node);
    // Without a valid level there is no ground to check positions against, so the rest of the
    // entry is left unread.
    if (!ref) continue;
    // The first entry for a level is kept and later ones are dropped, so Find has a single
    // candidate.
    if (!seen.insert(*ref).second) {
      node.Report("a second entry for mode " + std::to_string(ref->first) + " level " + std::to_string(ref->second));
      continue;
    }
    const Ground& g = GroundOf(ref->first, ref->second, r);
    LevelEventsData& e = levels.emplace_back();
    e.mode = ref->first;
    e.index = ref->second;
    e.alarm = node.BoolOr("alarm", false);
    // Stays empty when the field is absent or malformed. A climb is different: once its object is
    // present it is set, with the origin in place of an unreadable arm or edge.
    if (node.Has("jump")) e.jump = ReadPlacedPoint(node.Field("jump"), g);
    if (node.Has("climb")) {
      const ContentNode climb = node.Object("climb");
      e.climb = ClimbData{ReadPlacedPoint(climb.Field("arm"), g).value_or(Vector3{}),
                          ReadPlacedPoint(climb.Field("edge"), g).value_or(Vector3{})};
    }
    e.animals = ReadAnimals(node, g);
  }
  return levels;
}

std::vector<ParachuteData> ReadParachute(const ContentNode& list, const Reading& r) {
  std::vector<ParachuteData> drops;
  std::set<std::pair<int, int>> seen;
  for (const ContentNode node : list) {
    const std::optional<std::pair<int, int>> ref = ReadLevelRef(node);
    if (!ref) continue;
    // Levels without a drop are refused before the duplicate test, so a wrong level listed twice
    // gets this message both times.
    if (!Parachuteclose::DropOpens(ref->first, ref->second)) {
      node.Report("the helicopter drops the player only into mode 1 level 4 and mode 4 level 12");
      continue;
    }
    if (!seen.insert(*ref).second) {
      node.Report("a second drop for mode " + std::to_string(ref->first) + " level " + std::to_string(ref->second));
      continue;
    }
    ParachuteData& d = drops.emplace_back();
    d.mode = ref->first;
    d.index = ref->second;
    d.landing = ReadPlacedPoint(node.Field("landing"), GroundOf(d.mode, d.index, r)).value_or(Vector3{});
    d.yaw = node.FloatOr("yaw", 0.f, -360.f, 360.f);
  }
  return drops;
}

// Ties each radar to a named piece of one environment template, so the environments must be read
// first. A radar whose piece cannot be found is left out of the result.
std::vector<RadarData> ReadRadars(const ContentNode& list, const LevelSet& set) {
  std::vector<RadarData> radars;
  for (const ContentNode node : list) {
    RadarData radar;
    radar.environment = node.Int("environment", 0, 2);
    radar.piece = node.String("piece");
    // The range is tested again here because the number indexes set.environments on the next line.
    if (radar.environment < 0 || radar.environment > 2 || !node.Has("piece")) continue;
    const EnvironmentData& e = set.environments[static_cast<std::size_t>(radar.environment)];
    const auto piece = std::find_if(e.pieces.begin(), e.pieces.end(), [&](const PieceData& p) { return p.name == radar.piece; });
    if (piece == e.pieces.end()) {
      node.Report("piece", e.name + " has no piece named " + Quoted(radar.piece));
      continue;
    }
    // A piece's position is at its base, so adding the height gives the top: a base at y = 2 with
    // a height of 10 puts it at y = 12. The point is in the environment's own frame, without the
    // copy's offset.
    radar.top = piece->position + Vector3{0, piece->size.y, 0};
    radars.push_back(std::move(radar));
  }
  return radars;
}

// Optional as a whole: a level file without events plays with none.
MissionEventsData ReadMissionEvents(const ContentNode& root, const Reading& r, const LevelSet& set) {
  MissionEventsData events;
  const ContentNode node = root.OptionalObject("missionEvents");
  events.parachute = ReadParachute(node.OptionalArray("parachute"), r);
  events.radars = ReadRadars(node.OptionalArray("radars"), set);
  events.levels = ReadLevelEvents(node.OptionalArray("levels"), r);
  return events;
}

}  // namespace

int WavesData::TotalEnemies() const {
  int total = 0;
  // Each wave brings one enemy more per spawner than the one before. With 2 spawners, 3 waves and
  // perSpawner 2 that is 4 + 6 + 8 = 18. No waves or no spawners gives 0.
  for (int wave = 0; wave < waves; ++wave) total += static_cast<int>(spawners.size()) * (perSpawner + wave);
  return total;
}

// Returns null for a level without events. The pointer leads into the levels vector, so it lasts
// only while that vector is neither changed nor destroyed.
const LevelEventsData* MissionEventsData::Find(int mode, int index) const {
  for (const LevelEventsData& e : levels)
    if (e.mode == mode && e.index == index) return &e;
  return nullptr;
}

// Null means that the level has no parachute drop; the pointer has the same lifetime limits as the
// one from Find.
const ParachuteData* MissionEventsData::FindParachute(int mode, int index) const {
  for (const ParachuteData& d : parachute)
    if (d.mode == mode && d.index == index) return &d;
  return nullptr;
}

const LevelData* LevelSet::Find(int mode, int index) const {
  // Modes count from 1 and indexes from 0, so mode 1 is slot 0. A mode or index out of range gives
  // null, including an index past the end of a mode's list.
  if (mode < 1 || mode > static_cast<int>(modes.size()) || index < 0) return nullptr;
  const std::vector<LevelData>& levels = modes[static_cast<std::size_t>(mode - 1)];
  return static_cast<std::size_t>(index) < levels.size() ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

LevelSet ReadLevelSet(const ContentNode& root) {
  LevelSet set;
  Reading r;
  ReadDefaults(root, r);
  const ContentNode environments = root.Array("environments", 3, 3);
  for (std::size_t e = 0; e < std::min<std::size_t>(environments.Size(), 3); ++e)
    set.environments[e] = ReadEnvironment(environments.At(e), r);
  set.scenery = ReadScenery(root, r);
  PrepareGrounds(set, r);
  set.timeLimits = ReadTimeLimits(root);
  set.missionStatements = ReadStatements(root);
  ReadModes(root, r, set);
  // Events need the environments for radars and the grounds for positions, but not the levels just
  // read: a level reference is checked against kLevelsPerMode.
  set.events = ReadMissionEvents(root, r, set);
  return set;
}

LevelSet LoadLevelSet(const std::filesystem::path& folder) {
  return ContentFile::LoadOrThrow(folder / "levels.json", "content/levels.json", ReadLevelSet);
}
