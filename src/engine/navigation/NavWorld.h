#pragma once

// Inside the navigation library only: the Detour objects Navigation and NavAgent share.

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuilder.h"

class NavAgent;

struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct NavCrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct NavWorld {
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
  std::unique_ptr<dtCrowd, NavCrowdDeleter> crowd;
  dtQueryFilter filter;
  bool built = false;
  std::uint64_t builtForVersion = 0;  // Physics::StaticVersion() at the last build
  std::uint64_t builds = 0;
  NavMeshStats stats;
  std::vector<NavAgent*> agents;  // enable order
  // The floors the mesh was built over (see Navigation.cpp); unlimited when no walker stood on
  // a floor at the build.
  bool regionLimited = false;
  float regionMinX = 0, regionMinZ = 0, regionMaxX = 0, regionMaxZ = 0;
  // Walkers beyond the region with no floor under them, and where they stood when that was
  // found: looked at again only once they have moved. Emptied by every build.
  std::vector<std::pair<const NavAgent*, Vector3>> offFloors;
};

NavWorld& NavW();
// Rebuilds the mesh if the still geometry changed and lets agents that are not in the crowd yet
// join it. True when there is a crowd to walk in.
bool EnsureNavigation();

// How far off the mesh a point may be and still count as standing on it: an agent's feet, a
// destination on a crate's top, a path's ends.
inline constexpr float kReach[3] = {2.f, 4.f, 2.f};
