/*
 * Tells which parts of a level's ground a walking body can get to. The ground, centred on the
 * origin, is cut into square cells, and the constructor gives each a floor height and an open
 * flag. From then floods outwards from a start, and the Reach it returns answers for single
 * points. A Reach looks back into its grid, so the grid must outlive it.
 */
#include "WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

#include "scenes/PieceGeometry.h"

// Sizes round up to cover the edge: 10.2 m in cells of 0.5 gives 21 columns.
WalkGrid::WalkGrid(Vector2 groundSize, const std::vector<PieceData>& pieces, float cell, WalkingBody body)
    : ground_(groundSize),
      cell_(cell),
      body_(body),
      columns_(static_cast<std::size_t>(std::ceil(groundSize.x / cell))),
      rows_(static_cast<std::size_t>(std::ceil(groundSize.y / cell))),
      floor_(columns_ * rows_, 0.f),
      open_(columns_ * rows_, 1) {
  for (std::size_t c = 0; c < floor_.size(); ++c) Survey(c, pieces);
}

void WalkGrid::Survey(std::size_t cell, const std::vector<PieceData>& pieces) {
  const float x = -ground_.x / 2 + (static_cast<float>(cell % columns_) + 0.5f) * cell_;
  const float z = -ground_.y / 2 + (static_cast<float>(cell / columns_) + 0.5f) * cell_;
  float floor = 0, highestNear = 0;
  for (const PieceData& p : pieces) {
    const float reach = PieceGeometry::Reach(p) + body_.radius;
    // A cheap circle test that spares distant pieces the exact one.
    if (std::hypot(x - p.position.x, z - p.position.z) > reach) continue;
    const float distance = PieceGeometry::DistanceTo(p, x, z);
    if (distance > body_.radius) continue;
    const float top = PieceGeometry::TopNear(p, x, z);
    // Only a piece over the cell's centre raises its floor; one merely within the body's radius
    // can just block it.
    if (distance == 0) floor = std::max(floor, top);
    highestNear = std::max(highestNear, top);
  }
  floor_[cell] = floor;
  // With a step of 0.4, a crate 1 m high closes the ground cells beside it, while its own top,
  // with floor 1, can stay open.
  open_[cell] = highestNear <= floor + body_.stepHeight;
}

std::size_t WalkGrid::CellAt(float x, float z) const {
  const float column = std::floor((x + ground_.x / 2) / cell_);
  const float row = std::floor((z + ground_.y / 2) / cell_);
  // Tested before the cast, since converting a negative or oversized float is undefined.
  if (column < 0 || row < 0 || column >= static_cast<float>(columns_) || row >= static_cast<float>(rows_))
    return SIZE_MAX;
  return static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column);
}

bool WalkGrid::CanMove(std::size_t from, std::size_t to) const {
  // Only the climb is limited; a drop of any depth is allowed.
  return open_[to] && floor_[to] - floor_[from] <= body_.stepHeight;
}

WalkGrid::Reach WalkGrid::From(Vector3 start) const {
  Reach reach(*this);
  const std::size_t first = CellAt(start.x, start.z);
  if (first == SIZE_MAX || !open_[first] || std::abs(start.y - floor_[first]) > body_.stepHeight) return reach;
  std::deque<std::size_t> todo = {first};
  // Marked when queued, so no cell is queued twice.
  reach.reached_[first] = 1;
  while (!todo.empty()) {
    const std::size_t c = todo.front();
    todo.pop_front();
    const std::size_t column = c % columns_;
    // The column tests stop a step from wrapping round into the next row.
    const std::size_t neighbours[4] = {column > 0 ? c - 1 : SIZE_MAX, column + 1 < columns_ ? c + 1 : SIZE_MAX,
                                       c >= columns_ ? c - columns_ : SIZE_MAX, c + columns_ < floor_.size() ? c + columns_ : SIZE_MAX};
    for (const std::size_t n : neighbours) {
      if (n == SIZE_MAX || reach.reached_[n] || !CanMove(c, n)) continue;
      reach.reached_[n] = 1;
      todo.push_back(n);
    }
  }
  return reach;
}

bool WalkGrid::Reach::Has(Vector3 p) const {
  const std::size_t c = grid_->CellAt(p.x, p.z);
  // Height counts too: a point floating over a reached cell is not reached.
  return c != SIZE_MAX && reached_[c] && std::abs(p.y - grid_->floor_[c]) <= grid_->body_.stepHeight;
}
