#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/Physics.h"

class dtNavMesh;

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// What a build made, for the log and the benchmark.
struct NavMeshStats {
  int triangles = 0;  // of the still geometry
  int cellsX = 0, cellsZ = 0;
  int polygons = 0;  // of the finished mesh
  int vertices = 0;
};

// Builds a single-tile navigation mesh from the still geometry with Recast: voxelise, keep what
// a walker can stand on, wear it back by the walker's radius, cut it into regions, trace their
// outlines and turn those into polygons with height detail. Returns null when nothing walkable is
// there (no shapes, or nothing flat enough), or when Recast gives up (it says why in the log).
NavMeshPtr BuildNavMesh(const std::vector<StaticShape>& shapes, const NavMeshSettings& settings,
                        NavMeshStats* stats = nullptr);
