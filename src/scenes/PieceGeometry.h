#pragma once

#include "scenes/LevelContent.h"

// Where a scenery piece is solid, as the level loader's placement checks and the walk grid see it.
// A piece is solid from its base (position.y) up to its top. Its footprint on the ground is a
// rectangle of width size.x and depth size.z turned by its yaw, except for the round shapes
// (Cylinder, Barrel), whose footprint is a circle of diameter size.x. A ramp's top rises from its
// base at the footprint's -z edge to base + size.y at its +z edge; every other top is flat.
namespace PieceGeometry {

// Round shapes ignore size.z; the loader insists it equals size.x, so what is drawn is what blocks.
bool IsRound(PieceShape shape);

// Whether the ground point (x, z) lies on the piece's footprint (its edge included).
bool Covers(const PieceData& piece, float x, float z);

// How far the ground point (x, z) is from the footprint; 0 on it.
float DistanceTo(const PieceData& piece, float x, float z);

// Height of the piece's top over the footprint point nearest to (x, z): what a body standing at
// (x, z) would have to climb to step onto the piece, or stands on when the piece covers it.
float TopNear(const PieceData& piece, float x, float z);

// The radius of a circle round the position that holds the whole footprint, for quick rejects.
float Reach(const PieceData& piece);

// The same piece moved by `offset`: scenery in world space seen from an environment's copy.
PieceData Moved(PieceData piece, Vector3 offset);

}  // namespace PieceGeometry
