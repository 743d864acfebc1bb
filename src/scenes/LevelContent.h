#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "mission/ObjectiveTypes.h"

class ContentNode;

// content/levels.json as the mission scene is built from it: three environment templates, the
// scene's own scenery, the time limits and briefings by level index, and every level of the four
// modes. Positions are metres; level and environment positions are local to the environment's
// copy (the mission set-up places it), scenery positions are world positions.

// The shapes scenery is made of; each piece is one collider and one drawn primitive.
enum class PieceShape { Box, Ramp, Cylinder, Wall, Container, Tower, Barrel };

struct PieceData {
  std::string name;         // unique within its list
  PieceShape shape = PieceShape::Box;
  Vector3 position;         // centre of the footprint, on the ground (y = where the base sits)
  Vector3 size{1, 1, 1};    // width (x), height (y), depth (z) before the turn; a ramp rises
                            // from 0 at its -z end to size.y at its +z end; a Cylinder or a
                            // Barrel is round, size.x = size.z its diameter
  float yaw = 0;            // degrees about the up axis
  Color color;
};

struct SkyData {
  std::string material;     // the sky material's name
  Color top, horizon;
};

struct EnvironmentData {
  std::string name;         // what the place is, for people: "Desert compound"
  Vector2 groundSize;       // x and z extents of the ground, centred on the copy position
  Color groundColor;
  SkyData sky;
  std::vector<PieceData> pieces;
};

struct EnemyData {
  std::string name;               // unique within its level
  Vector3 position;               // feet
  float yaw = 0;
  bool ragdoll = true;            // several bodies (falls and is counted as a kill); else one body
  std::vector<Vector3> patrol;    // waypoints walked round; empty stands watch
  float accuracy = 1;             // multiplies the kit's hit chance
  float sightRange = 40;
};

struct ZoneData {
  Vector3 position;               // centre of the footprint, on the ground
  Vector3 size{4, 3, 4};
};

struct ObjectiveData {
  ObjectiveTypes type = ObjectiveTypes::Kill;
  std::vector<std::string> enemies;  // Kill: names of the level's enemies to kill
  std::optional<ZoneData> zone;      // Secure and Rescue: walking in completes the objective
};

struct CheckpointData {
  ZoneData zone;
  std::string text;
  bool lastObjective = false;  // the "last objective" message (3 s later, for 12 s); else the short one
};

struct IntroData {
  float delay = 3;                 // seconds of game time the intro shows its markers
  std::vector<Vector3> markers;    // beacons over the targets, shown during the intro
  std::optional<Vector3> lookAt;   // the camera turns to face this point, when given
};

// Reinforcements: a timed spawner releasing `count` enemies, one every `delay` seconds of game
// time from the first frame, each a random pick of its templates (true: a ragdoll body). They
// take the level's enemy defaults for sight and accuracy.
struct SpawnerData {
  std::string name;               // unique among the level's enemies and spawners
  Vector3 position;               // where they appear, on the ground
  float yaw = 0;
  int count = 5;
  float delay = 30;
  bool hunt = true;               // they run at the player at once
  std::vector<bool> templates{true};
};

// Waves from the kit's wave manager: every spawner releases `perSpawner` enemies in the first
// wave and one more in each later one; the next wave comes `delay` seconds after the last enemy
// of a wave fell, until `waves` waves have come.
struct WavesData {
  std::vector<SpawnerData> spawners;  // only name, position, yaw and templates are read
  int waves = 2;
  int perSpawner = 1;
  float delay = 8;

  int TotalEnemies() const;
};

struct LevelData {
  int mode = 0;
  int index = 0;
  Vector3 start;                   // the player's start marker
  float startYaw = 0;
  int counter = 0;                 // the mode's enemy counter at this index
  std::vector<EnemyData> enemies;
  std::vector<ObjectiveData> objectives;
  std::optional<IntroData> intro;
  std::vector<CheckpointData> checkpoints;
  std::vector<SpawnerData> spawners;
  std::optional<WavesData> waves;
  EnemyData enemyDefaults;         // what spawned enemies are made of (no name, no place)
};

// The mission's events (dead animals, triggers, the alarm, the parachute drop, turning radars),
// kept apart from the levels they belong to. Positions are in the level's environment copy frame.
struct AnimalData {
  std::string kind;          // "deer" (removed 5 s in) or "goat" (removed 6 s in)
  Vector3 position;
  float yaw = 0;
};

struct ClimbData {
  Vector3 arm;               // walking in here arms the edge
  Vector3 edge;              // the climbing edge, on top of its piece
};

struct LevelEventsData {
  int mode = 0;
  int index = 0;
  bool alarm = false;                 // the alarm sounds until the alarm button is pressed
  std::optional<Vector3> jump;        // a jump cut-scene trigger
  std::optional<ClimbData> climb;
  std::vector<AnimalData> animals;
};

struct ParachuteData {
  int mode = 0;
  int index = 0;
  Vector3 landing;           // where the glide ends and the player stands again
  float yaw = 0;             // the way the player faces after landing
};

struct RadarData {
  int environment = 0;
  std::string piece;
  Vector3 top;               // the piece's top centre, in its copy's frame
};

struct MissionEventsData {
  std::vector<ParachuteData> parachute;
  std::vector<RadarData> radars;
  std::vector<LevelEventsData> levels;  // at most one per (mode, index)

  // Nullptr for a level with no events (or no drop).
  const LevelEventsData* Find(int mode, int index) const;
  const ParachuteData* FindParachute(int mode, int index) const;
};

inline constexpr std::array<std::string_view, 2> kAnimalKinds = {"deer", "goat"};

struct LevelSet {
  std::array<EnvironmentData, 3> environments;   // by template index
  std::vector<PieceData> scenery;                // includes "mountain", "container1", "container2"
  std::vector<int> timeLimits;                   // whole seconds, by level index, for every mode
  std::vector<std::string> missionStatements;    // by level index; the last serves all later ones
  std::array<std::vector<LevelData>, 4> modes;   // modes 1 to 4: 25, 10, 25 and 45 levels
  MissionEventsData events;                      // "missionEvents"; none when absent

  // Nullptr for a (mode, index) the set does not hold.
  const LevelData* Find(int mode, int index) const;
};

// How many levels each mode must hold: every index level selection can produce.
inline constexpr std::array<int, 4> kLevelsPerMode = {25, 10, 25, 45};

// Reads and checks the whole file; every mistake is recorded on the node's file with its line and
// field (an unknown enemy name, a missing start, a position inside a piece, a short array).
LevelSet ReadLevelSet(const ContentNode& root);
// content/levels.json under `folder`; throws ContentError naming file, line and field.
LevelSet LoadLevelSet(const std::filesystem::path& folder);
