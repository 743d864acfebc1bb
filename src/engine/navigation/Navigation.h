#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ProcessStart.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSettings.h"

class NavAgent;

// The nearest wall of the mesh from a point (see Navigation::FindClosestEdge).
struct NavEdgeHit {
  Vector3 position;  // on the mesh's border
  Vector3 normal;    // across the ground, pointing away from the wall
  float distance = 0;
};

// Where walkers can go: the navigation mesh of the level's still geometry, queries on it, and
// the crowd that moves every NavAgent.
//
// The mesh is built from Physics::StaticShapes() and built again whenever
// Physics::StaticVersion() has moved on, at the latest when it is next needed: at the navigation
// step, at a query, or when an agent asks for something. So a moving still collider costs a
// rebuild per frame it moves; doors and lifts belong on kinematic bodies. Build() pays the cost
// at a moment of the caller's choosing (after the level's colliders have woken). A rebuild puts
// every agent back into a fresh crowd where it stood, in enable order, with its destination.
//
// The step runs right after the physics step with Time::deltaTime: a frozen frame moves nobody,
// and a long frame is walked in sub-steps of at most kMaxSubStep, so a stutter does not let an
// agent cut through a corner. The crowd's work is ordered by agent slot, slots are taken in
// enable order, and nothing depends on where the heap put anything: the same frames give the same
// positions, also in a second run after ResetForProcessStart.
class Navigation {
 public:
  static constexpr int kMaxAgents = 128;         // 64 enemies and the player, with room to spare
  static constexpr float kMaxAgentRadius = 1.f;  // agents wider than this see their neighbours late
  static constexpr float kMaxSubStep = 1.f / 30;

  // Read at every build; the walker the game's enemies are.
  static inline NavMeshSettings settings;

  // Brings the mesh up to date now. True when there is a mesh to walk on.
  static bool Build();
  static bool hasMesh();
  // How many meshes were built since the start, and what the last build made.
  static std::uint64_t buildCount();
  static const NavMeshStats& lastBuild();

  // The point of the mesh nearest to `point`, when one lies within maxDistance of it.
  static bool SamplePosition(Vector3 point, float maxDistance, Vector3& out);
  // Walks the mesh's surface from `from` (taken to the mesh) towards `to`. True when a wall or the
  // mesh's edge stops it first; hitPoint is where it stopped, or `to` on the mesh when it got
  // there. A `from` off the mesh is blocked where it is.
  static bool Raycast(Vector3 from, Vector3 to, Vector3& hitPoint);
  // The corners of the shortest path, from `from` to `to` (both taken to the mesh), the start and
  // the end included. False when the path cannot reach `to`: the corners then lead to the nearest
  // point it can reach, or are empty when either end is off the mesh.
  static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
  // The nearest border of the mesh within maxDistance of `point`: where cover is.
  static bool FindClosestEdge(Vector3 point, float maxDistance, NavEdgeHit& hit);
  // Points of the mesh on a square grid of `spacing` within `radius` of `center`, that a walker at
  // `center` can reach without leaving the circle; nearest first, then in grid order. What a cover
  // search tries against the threat's line of sight.
  static void PointsAround(Vector3 center, float radius, float spacing,
                           std::vector<Vector3>& points);

  // Engine side.
  static void Step();
  static void Register(NavAgent* agent);
  static void Unregister(NavAgent* agent);
  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kNavigationStart{
    ProcessStart::Ring::Navigation, "Navigation", &Navigation::ResetForProcessStart};
