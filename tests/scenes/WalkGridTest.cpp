#include <gtest/gtest.h>

#include <vector>

#include "WalkGrid.h"

namespace {

PieceData Piece(PieceShape shape, Vector3 at, Vector3 size, float yaw = 0) {
  PieceData p;
  p.name = "piece";
  p.shape = shape;
  p.position = at;
  p.size = size;
  p.yaw = yaw;
  return p;
}

// A 20 x 20 m yard; the player starts near its south edge, the target is near the north one.
struct WalkCase {
  const char* name;
  std::vector<PieceData> pieces;
  Vector3 target;
  bool reached;
  Vector3 start{4, 0, -9};
};

const PieceData kTower = Piece(PieceShape::Tower, {0, 0, 4}, {4, 4, 4});

TEST(WalkGridTest, ReachesWhatAPlayerCanWalkToAndNothingElse) {
  const WalkCase cases[] = {
      {"OpenGround", {}, {0, 0, 8}, true},
      {"WallAcross", {Piece(PieceShape::Wall, {0, 0, 0}, {20, 3, 0.4f})}, {0, 0, 8}, false},
      {"WallTurnedAlongTheWay", {Piece(PieceShape::Wall, {5, 0, 0}, {20, 3, 0.4f}, 90)}, {0, 0, 8}, true},
      {"GateWiderThanThePlayer",
       {Piece(PieceShape::Wall, {-5.375f, 0, 0}, {9.25f, 3, 0.4f}), Piece(PieceShape::Wall, {5.375f, 0, 0}, {9.25f, 3, 0.4f})},
       {0, 0, 8}, true},
      // 0.6 m between the posts, the player is 0.7 m wide.
      {"GateNarrowerThanThePlayer",
       {Piece(PieceShape::Wall, {-5.15f, 0, 0}, {9.7f, 3, 0.4f}), Piece(PieceShape::Wall, {5.15f, 0, 0}, {9.7f, 3, 0.4f})},
       {0, 0, 8}, false},
      {"KerbWithinAStep", {Piece(PieceShape::Box, {0, 0, 0}, {20, 0.3f, 2})}, {0, 0, 8}, true},
      {"LedgeAboveAStep", {Piece(PieceShape::Box, {0, 0, 0}, {20, 0.6f, 2})}, {0, 0, 8}, false},
      {"TowerTopUpItsRamp", {kTower, Piece(PieceShape::Ramp, {0, 0, -3}, {2, 4, 10})}, {0, 4, 4}, true},
      {"TowerTopWithoutARamp", {kTower}, {0, 4, 4}, false},
      // 4 m over 1.5 m: more than a step from one cell to the next.
      {"RampTooSteep", {kTower, Piece(PieceShape::Ramp, {0, 0, 1.25f}, {2, 4, 1.5f})}, {0, 4, 4}, false},
      // Its low end meets the tower's wall, its high end drops to the yard.
      {"RampTurnedAwayFromTheTower", {kTower, Piece(PieceShape::Ramp, {0, 0, -3}, {2, 4, 10}, 180)}, {0, 4, 4}, false},
      {"TargetInTheAir", {}, {0, 3, 8}, false},
      {"StartInsideACrate", {Piece(PieceShape::Box, {4, 0, -9}, {1.5f, 1.5f, 1.5f})}, {0, 0, 8}, false},
      {"StartOnACrate", {Piece(PieceShape::Box, {4, 0, -9}, {1.5f, 1.5f, 1.5f})}, {0, 0, 8}, true, {4, 1.5f, -9}},
  };
  for (const WalkCase& c : cases) {
    const WalkGrid grid({20, 20}, c.pieces);
    EXPECT_EQ(grid.From(c.start).Has(c.target), c.reached) << c.name;
  }
}

}  // namespace
