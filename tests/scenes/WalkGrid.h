#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "scenes/LevelContent.h"

// Where the player can walk in one environment copy, on a grid of square cells over its ground:
// enough to tell whether every enemy and zone of a level can be reached from its start.
//
// A cell's floor is the top of the highest piece over its centre (a ramp's slope where it is one),
// else the ground. A cell is open when no piece within the player's radius of its centre rises more
// than a step above that floor: a wall beside the player, or a crate too tall to step onto. The
// player moves between side-by-side open cells when the floor rises by at most a step, and may
// drop any height. Jumps are left out, so what the grid reaches the player surely can; so is
// walking under a raised piece, which no content has.
// The player as the grid sees it: content/kit.json's radius and step height.
struct WalkingBody {
  float radius = 0.35f;
  float stepHeight = 0.4f;
};

class WalkGrid {
 public:

  // The cells reached from one start.
  class Reach {
   public:
    // Whether a body standing at `p` (feet) is on a reached cell, at that cell's floor height.
    bool Has(Vector3 p) const;

   private:
    friend class WalkGrid;
    explicit Reach(const WalkGrid& grid) : grid_(&grid), reached_(grid.floor_.size(), 0) {}
    const WalkGrid* grid_;
    std::vector<char> reached_;
  };

  WalkGrid(Vector2 groundSize, const std::vector<PieceData>& pieces, float cell = 0.5f, WalkingBody body = {});

  // Nothing is reached when the start's own cell is closed, off the ground or not at its height.
  Reach From(Vector3 start) const;

 private:
  // The cell under (x, z); SIZE_MAX off the ground.
  std::size_t CellAt(float x, float z) const;
  void Survey(std::size_t cell, const std::vector<PieceData>& pieces);
  bool CanMove(std::size_t from, std::size_t to) const;

  Vector2 ground_;
  float cell_;
  WalkingBody body_;
  std::size_t columns_, rows_;
  std::vector<float> floor_;
  std::vector<char> open_;
};
