#include "engine/navigation/Navigation.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kQueryNodes = 8192;  // enough to search the whole of a mission environment
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 256;
constexpr int kMaxAroundPolygons = 512;

// Set on every registration rather than once: a later engine may sit at the same address.
void Attach() {
  if (Engine* e = Engine::CurrentOrNull()) e->SetNavigationStep(&Navigation::Step);
}

// Steering for every walker: the middle of the crowd's quality steps, which looks ahead far enough
// to walk round a standing agent and costs a few microseconds an agent.
dtObstacleAvoidanceParams Avoidance() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  return p;
}

// A shape counts as a floor of a walker when it lies under its feet: the walker above its
// footprint, its top no higher than a step above them.
constexpr float kFloorClimb = 0.5f;
// Shapes this close to the geometry the walkers stand in count as touching it.
constexpr float kFloorMargin = 2.f;

bool Under(const Bounds& b, Vector3 feet) {
  return feet.x >= b.min.x && feet.x <= b.max.x && feet.z >= b.min.z && feet.z <= b.max.z &&
         b.max.y <= feet.y + kFloorClimb;
}

bool InRegion(const NavWorld& w, Vector3 p) {
  return p.x >= w.regionMinX && p.x <= w.regionMaxX && p.z >= w.regionMinZ && p.z <= w.regionMaxZ;
}

// The mesh covers the still geometry the walkers stand in: the floors under them and every shape
// that touches those, and what touches those in turn, so a level made of many pieces comes in
// whole. Far scenery standing apart (a mission's backdrop, hundreds of metres off) stays out: it
// would multiply the area, and the build time with it. With no walker on a floor the whole of the
// still geometry goes in.
std::vector<StaticShape> ShapesOverFloors(NavWorld& w, const std::vector<StaticShape>& all) {
  std::vector<char> in(all.size(), 0);
  w.regionLimited = false;
  w.offFloors.clear();
  auto take = [&](std::size_t i) {
    const Bounds& b = all[i].frame.bounds;
    in[i] = 1;
    if (!w.regionLimited) {
      w.regionMinX = b.min.x, w.regionMinZ = b.min.z, w.regionMaxX = b.max.x, w.regionMaxZ = b.max.z;
      w.regionLimited = true;
      return;
    }
    w.regionMinX = std::min(w.regionMinX, b.min.x);
    w.regionMinZ = std::min(w.regionMinZ, b.min.z);
    w.regionMaxX = std::max(w.regionMaxX, b.max.x);
    w.regionMaxZ = std::max(w.regionMaxZ, b.max.z);
  };
  for (const NavAgent* a : w.agents) {
    const Vector3 feet = a->transform().position();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (!in[i] && Under(all[i].frame.bounds, feet)) take(i);
  }
  if (!w.regionLimited) return all;
  // Grown until nothing more touches it: a pass per ring of neighbours.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (in[i]) continue;
      const Bounds& b = all[i].frame.bounds;
      if (b.max.x + kFloorMargin < w.regionMinX || b.min.x - kFloorMargin > w.regionMaxX ||
          b.max.z + kFloorMargin < w.regionMinZ || b.min.z - kFloorMargin > w.regionMaxZ)
        continue;
      take(i);
      grew = true;
    }
  }
  std::vector<StaticShape> inside;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (in[i]) inside.push_back(all[i]);
  return inside;
}

// A walker that has come onto a floor the mesh left out: the mesh must grow to take it in. Every
// query asks, so a walker standing on nothing is looked at once, not at every query.
bool WalkerBeyondTheMesh(NavWorld& w) {
  if (!w.regionLimited) return false;
  for (const NavAgent* a : w.agents) {
    if (a->inCrowd()) continue;
    const Vector3 feet = a->transform().position();
    if (InRegion(w, feet)) continue;
    const auto known = std::find_if(w.offFloors.begin(), w.offFloors.end(),
                                    [a](const auto& entry) { return entry.first == a; });
    if (known != w.offFloors.end() && known->second == feet) continue;
    for (const StaticShape& s : Physics::StaticShapes())
      if (Under(s.frame.bounds, feet)) return true;
    if (known != w.offFloors.end())
      known->second = feet;
    else
      w.offFloors.emplace_back(a, feet);
  }
  return false;
}

void Rebuild(NavWorld& w, std::uint64_t version) {
  // Where each agent stands goes into the agent before the crowd goes.
  for (NavAgent* a : w.agents) a->ForgetCrowd();
  w.crowd.reset();
  w.query.reset();
  w.mesh = BuildNavMesh(ShapesOverFloors(w, Physics::StaticShapes()), Navigation::settings, &w.stats);
  w.built = true;
  w.builtForVersion = version;
  ++w.builds;
  if (!w.mesh) return;
  w.query.reset(dtAllocNavMeshQuery());
  w.crowd.reset(dtAllocCrowd());
  if (!w.query || dtStatusFailed(w.query->init(w.mesh.get(), kQueryNodes)) || !w.crowd ||
      !w.crowd->init(Navigation::kMaxAgents, Navigation::kMaxAgentRadius, w.mesh.get())) {
    Logging::Log("Navigation: the mesh query or the crowd could not be made");
    w.crowd.reset();
    w.query.reset();
    w.mesh.reset();
    return;
  }
  const dtObstacleAvoidanceParams avoidance = Avoidance();
  w.crowd->setObstacleAvoidanceParams(0, &avoidance);
}

Vector3 ToVector(const float* p) {
  return {p[0], p[1], p[2]};
}

// The nearest mesh point within the box round `p`; false when there is none.
bool Snap(const NavWorld& w, Vector3 p, const float* halfExtents, dtPolyRef& ref, float* out) {
  const float at[3] = {p.x, p.y, p.z};
  ref = 0;
  if (dtStatusFailed(w.query->findNearestPoly(at, halfExtents, &w.filter, &ref, out))) return false;
  return ref != 0;
}

}  // namespace

NavWorld& NavW() {
  static NavWorld world;
  return world;
}

bool EnsureNavigation() {
  NavWorld& w = NavW();
  const std::uint64_t version = Physics::StaticVersion();
  if (!w.built || version != w.builtForVersion || WalkerBeyondTheMesh(w)) Rebuild(w, version);
  if (!w.crowd) return false;
  for (NavAgent* a : w.agents)
    if (!a->inCrowd()) a->JoinCrowd();
  return true;
}

bool Navigation::Build() {
  Attach();
  EnsureNavigation();
  return NavW().mesh != nullptr;
}

bool Navigation::hasMesh() {
  return NavW().mesh != nullptr;
}
std::uint64_t Navigation::buildCount() {
  return NavW().builds;
}
const NavMeshStats& Navigation::lastBuild() {
  return NavW().stats;
}

bool Navigation::SamplePosition(Vector3 point, float maxDistance, Vector3& out) {
  if (!EnsureNavigation() || maxDistance < 0) return false;
  const NavWorld& w = NavW();
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref;
  float nearest[3];
  if (!Snap(w, point, extents, ref, nearest)) return false;
  const Vector3 found = ToVector(nearest);
  if ((found - point).sqrMagnitude() > maxDistance * maxDistance) return false;
  out = found;
  return true;
}

bool Navigation::Raycast(Vector3 from, Vector3 to, Vector3& hitPoint) {
  hitPoint = from;
  if (!EnsureNavigation()) return true;
  const NavWorld& w = NavW();
  dtPolyRef start;
  float origin[3];
  if (!Snap(w, from, kReach, start, origin)) return true;
  const float end[3] = {to.x, to.y, to.z};
  float t = 0, normal[3];
  dtPolyRef visited[kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(w.query->raycast(start, origin, end, &w.filter, &t, normal, visited, &count,
                                      kMaxPathPolygons)))
    return true;
  const bool blocked = t <= 1.f;
  float stop[3];
  dtVlerp(stop, origin, end, blocked ? t : 1.f);
  // The ray runs in the ground's plane; the height is the mesh's where it stopped.
  if (count > 0) w.query->getPolyHeight(visited[count - 1], stop, &stop[1]);
  hitPoint = ToVector(stop);
  return blocked;
}

bool Navigation::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
  corners.clear();
  if (!EnsureNavigation()) return false;
  const NavWorld& w = NavW();
  dtPolyRef startRef, endRef;
  float start[3], end[3];
  if (!Snap(w, from, kReach, startRef, start) || !Snap(w, to, kReach, endRef, end)) return false;
  std::vector<dtPolyRef> path(kMaxPathPolygons);
  int count = 0;
  const dtStatus status = w.query->findPath(startRef, endRef, start, end, &w.filter, path.data(),
                                            &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  const bool complete = path[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (!complete) {
    float reachable[3];
    w.query->closestPointOnPoly(path[count - 1], end, reachable, nullptr);
    dtVcopy(end, reachable);
  }
  std::vector<float> points(kMaxCorners * 3);
  int cornerCount = 0;
  if (dtStatusFailed(w.query->findStraightPath(start, end, path.data(), count, points.data(),
                                               nullptr, nullptr, &cornerCount, kMaxCorners)))
    return false;
  corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i) corners.push_back(ToVector(&points[3 * i]));
  return complete;
}

bool Navigation::FindClosestEdge(Vector3 point, float maxDistance, NavEdgeHit& hit) {
  if (!EnsureNavigation()) return false;
  const NavWorld& w = NavW();
  dtPolyRef ref;
  float at[3];
  if (!Snap(w, point, kReach, ref, at)) return false;
  float distance = 0, position[3], normal[3];
  if (dtStatusFailed(w.query->findDistanceToWall(ref, at, maxDistance, &w.filter, &distance,
                                                 position, normal)))
    return false;
  // With no wall within reach, Detour answers the reach itself and no position.
  if (distance >= maxDistance) return false;
  hit = {ToVector(position), ToVector(normal), distance};
  return true;
}

void Navigation::PointsAround(Vector3 center, float radius, float spacing,
                              std::vector<Vector3>& points) {
  points.clear();
  if (!EnsureNavigation() || radius <= 0 || spacing <= 0) return;
  const NavWorld& w = NavW();
  dtPolyRef startRef;
  float start[3];
  if (!Snap(w, center, kReach, startRef, start)) return;
  std::vector<dtPolyRef> reached(kMaxAroundPolygons);
  int count = 0;
  if (dtStatusFailed(w.query->findPolysAroundCircle(startRef, start, radius, &w.filter,
                                                    reached.data(), nullptr, nullptr, &count,
                                                    kMaxAroundPolygons)))
    return;
  reached.resize(count);
  std::sort(reached.begin(), reached.end());
  // A grid point counts when the mesh right under it belongs to a reached polygon.
  const float extents[3] = {spacing * 0.5f, settings.agentHeight, spacing * 0.5f};
  const int steps = static_cast<int>(radius / spacing);
  struct Found {
    float distance;
    Vector3 point;
  };
  std::vector<Found> found;
  for (int iz = -steps; iz <= steps; ++iz)
    for (int ix = -steps; ix <= steps; ++ix) {
      const Vector3 p{start[0] + ix * spacing, start[1], start[2] + iz * spacing};
      const float d2 = (ix * ix + iz * iz) * spacing * spacing;
      if (d2 > radius * radius) continue;
      dtPolyRef ref;
      float on[3];
      if (!Snap(w, p, extents, ref, on) || !std::binary_search(reached.begin(), reached.end(), ref))
        continue;
      if (std::abs(on[0] - p.x) > 1e-3f || std::abs(on[2] - p.z) > 1e-3f) continue;  // off the edge
      found.push_back({d2, ToVector(on)});
    }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.distance < b.distance; });
  points.reserve(found.size());
  for (const Found& f : found) points.push_back(f.point);
}

void Navigation::Step() {
  NavWorld& w = NavW();
  if (w.agents.empty() || !EnsureNavigation()) return;
  const float dt = std::max(0.f, Time::deltaTime);
  for (NavAgent* a : w.agents) a->BeforeCrowdUpdate(dt);
  if (dt <= 0) return;  // frozen: nobody moves, not even a hair
  const int steps = static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-4f));
  for (int i = 0; i < steps; ++i) w.crowd->update(dt / static_cast<float>(steps), nullptr);
  for (NavAgent* a : w.agents) a->AfterCrowdUpdate();
}

void Navigation::Register(NavAgent* agent) {
  Attach();
  NavWorld& w = NavW();
  if (std::find(w.agents.begin(), w.agents.end(), agent) == w.agents.end())
    w.agents.push_back(agent);
}

void Navigation::Unregister(NavAgent* agent) {
  NavWorld& w = NavW();
  std::erase(w.agents, agent);
  std::erase_if(w.offFloors, [agent](const auto& entry) { return entry.first == agent; });
}

void Navigation::ResetForProcessStart() {
  NavWorld& w = NavW();
  for (NavAgent* a : w.agents) a->ForgetCrowd();
  // The crowd and the query lean on the mesh: they go first.
  w.crowd.reset();
  w.query.reset();
  w = NavWorld{};
  settings = NavMeshSettings{};
}
