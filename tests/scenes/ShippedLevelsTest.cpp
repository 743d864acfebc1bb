#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentDir.h"
#include "WalkGrid.h"
#include "engine/content/ContentFile.h"
#include "kit/KitSettings.h"
#include "mission/LevelSetup.h"
#include "scenes/LevelContent.h"
#include "scenes/PieceGeometry.h"

namespace {

// content/levels.json as the game ships it: every level of every mode must be one a player can win.

const LevelSet& Shipped() {
  static const LevelSet set = LoadLevelSet(ContentDir());  // throws, naming every mistake, if wrong
  return set;
}

int EnvironmentOf(const LevelData& level) { return LevelSetup::RowFor(level.mode, level.index).environment; }

// The template's pieces and all the scenery, in the copy's frame. The pieces some levels hide
// are always in, so a level works whether its scene hides them or not.
std::vector<PieceData> PiecesAround(const LevelSet& set, int environment) {
  std::vector<PieceData> pieces = set.environments[static_cast<std::size_t>(environment)].pieces;
  const LevelSetup::Offset copy = LevelSetup::CopyPosition(environment);
  for (const PieceData& p : set.scenery) pieces.push_back(PieceGeometry::Moved(p, {-copy.x, -copy.y, -copy.z}));
  return pieces;
}

std::string Name(const LevelData& level) {
  return "mode " + std::to_string(level.mode) + " level " + std::to_string(level.index);
}

const EnemyData* EnemyNamed(const LevelData& level, const std::string& name) {
  const auto e = std::find_if(level.enemies.begin(), level.enemies.end(), [&](const EnemyData& x) { return x.name == name; });
  return e == level.enemies.end() ? nullptr : &*e;
}

void ExpectCompletable(const LevelData& level, const WalkGrid::Reach& reach) {
  for (std::size_t o = 0; o < level.objectives.size(); ++o) {
    const ObjectiveData& objective = level.objectives[o];
    for (const std::string& name : objective.enemies)
      EXPECT_NE(EnemyNamed(level, name), nullptr) << Name(level) << " objective " << o << " names " << name;
    if (objective.zone) {
      EXPECT_TRUE(reach.Has(objective.zone->position)) << Name(level) << " objective " << o << "'s zone";
    }
  }
  for (const EnemyData& e : level.enemies) {
    EXPECT_TRUE(reach.Has(e.position)) << Name(level) << " enemy " << e.name;
    for (const Vector3& point : e.patrol) EXPECT_TRUE(reach.Has(point)) << Name(level) << " enemy " << e.name << "'s patrol";
  }
  for (const CheckpointData& c : level.checkpoints)
    EXPECT_TRUE(reach.Has(c.zone.position)) << Name(level) << " checkpoint " << c.text;
  // Reinforcements count for the first objective: they must be able to reach the player.
  for (const SpawnerData& s : level.spawners) EXPECT_TRUE(reach.Has(s.position)) << Name(level) << " spawner " << s.name;
  if (level.waves) {
    for (const SpawnerData& s : level.waves->spawners)
      EXPECT_TRUE(reach.Has(s.position)) << Name(level) << " wave spawner " << s.name;
  }
}

TEST(ShippedLevelsTest, EveryTargetAndZoneCanBeWalkedToFromTheStart) {
  const LevelSet& set = Shipped();
  const PlayerSettings player = ContentFile::LoadOrThrow(ContentDir() / "kit.json", "content/kit.json", ReadKitSettings).player;
  const WalkingBody body{player.radius, player.stepHeight};
  std::vector<WalkGrid> grids;
  for (int e = 0; e < 3; ++e)
    grids.emplace_back(set.environments[static_cast<std::size_t>(e)].groundSize, PiecesAround(set, e), 0.5f, body);
  for (const std::vector<LevelData>& mode : set.modes) {
    for (const LevelData& level : mode) {
      const WalkGrid::Reach reach = grids[static_cast<std::size_t>(EnvironmentOf(level))].From(level.start);
      ASSERT_TRUE(reach.Has(level.start)) << Name(level) << ": the start is not on open ground";
      ExpectCompletable(level, reach);
    }
  }
}

// Levels 9, 14 and 19 hide these; they stand in the copies' grounds so that the walk above really
// had them in the way.
TEST(ShippedLevelsTest, TheHideablePiecesStandInTheirCopies) {
  struct Case {
    const char* piece;
    int environment;
  };
  const Case cases[] = {{"mountain", 2}, {"container1", 1}, {"container2", 0}};
  for (const Case& c : cases) {
    const auto& scenery = Shipped().scenery;
    const auto p = std::find_if(scenery.begin(), scenery.end(), [&](const PieceData& x) { return x.name == c.piece; });
    ASSERT_NE(p, scenery.end()) << c.piece;
    const LevelSetup::Offset copy = LevelSetup::CopyPosition(c.environment);
    const Vector2 ground = Shipped().environments[static_cast<std::size_t>(c.environment)].groundSize;
    EXPECT_LT(std::abs(p->position.x - copy.x), ground.x / 2) << c.piece;
    EXPECT_LT(std::abs(p->position.z - copy.z), ground.y / 2) << c.piece;
  }
}

// A new player's first level of each mode: few, poor shots who do not see far, none close by.
TEST(ShippedLevelsTest, EarlyLevelsLeaveTheNewPlayerRoom) {
  for (const std::vector<LevelData>& mode : Shipped().modes) {
    const LevelData& first = mode.front();
    EXPECT_GE(first.enemies.size(), 2u) << Name(first);
    EXPECT_LE(first.enemies.size(), 3u) << Name(first);
    for (const EnemyData& e : first.enemies) {
      EXPECT_LE(e.accuracy, 0.5f) << Name(first) << " " << e.name;
      EXPECT_LE(e.sightRange, 25.f) << Name(first) << " " << e.name;
    }
    for (int index = 0; index < 5; ++index) {
      for (const EnemyData& e : mode[static_cast<std::size_t>(index)].enemies)
        EXPECT_GE(Vector3::Distance(e.position, mode[static_cast<std::size_t>(index)].start), 25.f)
            << Name(mode[static_cast<std::size_t>(index)]) << " " << e.name;
    }
  }
}

TEST(ShippedLevelsTest, LaterLevelsNeverGetLessTime) {
  const std::vector<int>& limits = Shipped().timeLimits;
  for (std::size_t i = 1; i < limits.size(); ++i) EXPECT_GE(limits[i], limits[i - 1]) << "index " << i;
}

}  // namespace
