#include "scenes/PieceGeometry.h"

#include <algorithm>
#include <cmath>

namespace PieceGeometry {

namespace {

// The ground point in the piece's own frame: x across, z along, origin at the footprint centre.
// The turn is the one the scene gives the piece's object, so the footprint is where it is drawn.
Vector2 Local(const PieceData& piece, float x, float z) {
  const Quaternion undo = Quaternion::Inverse(Quaternion::AngleAxis(piece.yaw, Vector3::up()));
  const Vector3 local = undo * Vector3{x - piece.position.x, 0, z - piece.position.z};
  return {local.x, local.z};
}

// The footprint point nearest to `local`, in the piece's frame.
Vector2 Nearest(const PieceData& piece, Vector2 local) {
  if (IsRound(piece.shape)) {
    const float radius = piece.size.x / 2;
    const float length = std::hypot(local.x, local.y);
    return length <= radius ? local : local * (radius / length);
  }
  return {std::clamp(local.x, -piece.size.x / 2, piece.size.x / 2),
          std::clamp(local.y, -piece.size.z / 2, piece.size.z / 2)};
}

}  // namespace

bool IsRound(PieceShape shape) { return shape == PieceShape::Cylinder || shape == PieceShape::Barrel; }

bool Covers(const PieceData& piece, float x, float z) { return DistanceTo(piece, x, z) == 0; }

float DistanceTo(const PieceData& piece, float x, float z) {
  const Vector2 local = Local(piece, x, z);
  const Vector2 gap = local - Nearest(piece, local);
  return std::hypot(gap.x, gap.y);
}

float TopNear(const PieceData& piece, float x, float z) {
  const float base = piece.position.y;
  // A ramp of no depth only comes from a size already reported as wrong; call it flat.
  if (piece.shape != PieceShape::Ramp || piece.size.z <= 0) return base + piece.size.y;
  const float along = Nearest(piece, Local(piece, x, z)).y;
  return base + piece.size.y * (along / piece.size.z + 0.5f);
}

float Reach(const PieceData& piece) {
  if (IsRound(piece.shape)) return piece.size.x / 2;
  return std::hypot(piece.size.x, piece.size.z) / 2;
}

PieceData Moved(PieceData piece, Vector3 offset) {
  piece.position += offset;
  return piece;
}

}  // namespace PieceGeometry
