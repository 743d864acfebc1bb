#include "engine/navigation/NavAgent.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Logging.h"
#include "engine/navigation/NavWorld.h"
#include "engine/navigation/Navigation.h"

namespace {

// A new destination closer than this to the last one moves the path's end along the ground
// instead of planning the whole path again.
constexpr float kNudgeDistance = 1.5f;

Vector3 ToVector(const float* p) {
  return {p[0], p[1], p[2]};
}

float FlatDistance(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

bool Snap(Vector3 p, dtPolyRef& ref, float* out) {
  const NavWorld& w = NavW();
  const float at[3] = {p.x, p.y, p.z};
  ref = 0;
  return dtStatusSucceed(w.query->findNearestPoly(at, kReach, &w.filter, &ref, out)) && ref != 0;
}

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavAgent::OnEnable() {
  registered_ = true;
  Navigation::Register(this);
}

void NavAgent::OnDisable() {
  LeaveCrowd();
  // Enabled again, it starts afresh where its transform then is.
  placed_ = false;
  hasDestination_ = false;
  registered_ = false;
  Navigation::Unregister(this);
}

NavAgent::~NavAgent() {
  if (!registered_) return;
  LeaveCrowd();
  Navigation::Unregister(this);
}

void NavAgent::LeaveCrowd() {
  if (slot_ >= 0 && NavW().crowd) NavW().crowd->removeAgent(slot_);
  slot_ = -1;
}

void NavAgent::JoinCrowd() {
  NavWorld& w = NavW();
  if (!w.crowd || slot_ >= 0) return;
  const Vector3 from = placed_ && !followTransform ? simulated_ : transform().position();
  dtPolyRef ref;
  float at[3];
  if (!Snap(from, ref, at)) {
    if (!warnedOffMesh_)
      Logging::Log("NavAgent on '" + gameObject().name +
                   "' is not near the navigation mesh; it waits for one.");
    warnedOffMesh_ = true;
    return;
  }
  dtCrowdAgentParams params{};
  params.radius = radius;
  params.height = height;
  slot_ = w.crowd->addAgent(at, &params);
  if (slot_ < 0) {
    Logging::Log("NavAgent on '" + gameObject().name + "' finds the crowd full (" +
                 std::to_string(Navigation::kMaxAgents) + " agents).");
    return;
  }
  warnedOffMesh_ = false;
  simulated_ = ToVector(at);
  placed_ = true;
  if (followTransform) {
    PlaceOnTransform(0);
    return;
  }
  if (updatePosition) transform().SetPosition(simulated_);
  if (hasDestination_) RequestPath();
}

bool NavAgent::SetDestination(Vector3 target) {
  if (followTransform || !EnsureNavigation() || slot_ < 0) return false;
  dtPolyRef ref;
  float at[3];
  if (!Snap(target, ref, at)) return false;
  hasDestination_ = true;
  destination_ = ToVector(at);
  return RequestPath();
}

// A short move of the destination drags the end of the corridor along the ground; anything else,
// or a drag that got stuck on a wall, plans again.
bool NavAgent::RequestPath() {
  NavWorld& w = NavW();
  dtCrowdAgent* ag = w.crowd->getEditableAgent(slot_);
  const float goal[3] = {destination_.x, destination_.y, destination_.z};
  // A plan on its way to near here is not thrown away: asking again every frame would restart it
  // every frame, and a long path would never arrive. Once it has, the step drags its end here.
  if (Pending(ag->targetState) && FlatDistance(goal, ag->targetPos) < kNudgeDistance) return true;
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
      ag->corridor.getPathCount() > 0 && FlatDistance(goal, ag->targetPos) < kNudgeDistance) {
    ag->corridor.moveTargetPosition(goal, w.query.get(),
                                    w.crowd->getFilter(ag->params.queryFilterType));
    if (FlatDistance(goal, ag->corridor.getTarget()) < 1e-2f) {
      dtVcopy(ag->targetPos, ag->corridor.getTarget());
      ag->targetRef = ag->corridor.getLastPoly();
      return true;
    }
  }
  dtPolyRef ref;
  float at[3];
  if (!Snap(destination_, ref, at)) return false;
  return w.crowd->requestMoveTarget(slot_, ref, at);
}

bool NavAgent::Warp(Vector3 position) {
  if (!EnsureNavigation()) return false;
  dtPolyRef ref;
  float at[3];
  if (!Snap(position, ref, at)) return false;
  LeaveCrowd();
  simulated_ = ToVector(at);
  placed_ = true;
  if (updatePosition || followTransform) transform().SetPosition(simulated_);
  JoinCrowd();
  return slot_ >= 0;
}

// An obstacle stands where its transform is, with the speed it moved there at, so the walkers'
// avoidance sees it coming. It is kept out of the crowd's walking state: the crowd steers and
// pushes walking agents only, and finds its neighbours among all of them.
void NavAgent::PlaceOnTransform(float dt) {
  NavWorld& w = NavW();
  dtCrowdAgent* ag = w.crowd->getEditableAgent(slot_);
  const Vector3 p = transform().position();
  float at[3] = {p.x, p.y, p.z};
  dtPolyRef ref;
  float on[3];
  if (Snap(p, ref, on)) {
    at[1] = on[1];  // its feet on the mesh, its middle where it really is
    ag->corridor.reset(ref, on);
  }
  float vel[3] = {0, 0, 0};
  if (dt > 0) {
    dtVsub(vel, at, ag->npos);
    dtVscale(vel, vel, 1 / dt);
    vel[1] = 0;
  }
  dtVcopy(ag->npos, at);
  dtVcopy(ag->vel, vel);
  dtVcopy(ag->dvel, vel);
  dtVcopy(ag->nvel, vel);
  ag->state = DT_CROWDAGENT_STATE_OFFMESH;
  ag->targetState = DT_CROWDAGENT_TARGET_NONE;
  simulated_ = ToVector(at);
}

void NavAgent::BeforeCrowdUpdate(float dt) {
  if (slot_ < 0) return;
  NavWorld& w = NavW();
  dtCrowdAgentParams params{};
  params.radius = radius;
  params.height = height;
  params.maxAcceleration = acceleration;
  params.collisionQueryRange = radius * 12;
  params.pathOptimizationRange = radius * 30;
  if (followTransform) {
    w.crowd->updateAgentParameters(slot_, &params);
    PlaceOnTransform(dt);
    return;
  }
  const bool arrived = stoppingDistance > 0 && hasDestination_ && !pathPending() &&
                       remainingDistance() <= stoppingDistance;
  params.maxSpeed = stopped_ || arrived ? 0.f : speed;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  w.crowd->updateAgentParameters(slot_, &params);
  // The destination is ours: a path planned towards an earlier one is brought up to it.
  const dtCrowdAgent* ag = w.crowd->getAgent(slot_);
  const float goal[3] = {destination_.x, destination_.y, destination_.z};
  if (hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      FlatDistance(goal, ag->targetPos) > 1e-2f)
    RequestPath();
}

void NavAgent::AfterCrowdUpdate() {
  if (slot_ < 0 || followTransform) return;
  simulated_ = ToVector(NavW().crowd->getAgent(slot_)->npos);
  if (updatePosition) transform().SetPosition(simulated_);
}

bool NavAgent::isOnNavMesh() const {
  return slot_ >= 0 && NavW().crowd->getAgent(slot_)->state == DT_CROWDAGENT_STATE_WALKING;
}

Vector3 NavAgent::velocity() const {
  return slot_ >= 0 ? ToVector(NavW().crowd->getAgent(slot_)->vel) : Vector3{};
}

Vector3 NavAgent::desiredVelocity() const {
  return slot_ >= 0 && !followTransform ? ToVector(NavW().crowd->getAgent(slot_)->nvel) : Vector3{};
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_ || slot_ < 0 || followTransform) return 0;
  const dtCrowdAgent* ag = NavW().crowd->getAgent(slot_);
  const float goal[3] = {destination_.x, destination_.y, destination_.z};
  if (Pending(ag->targetState) || ag->ncorners == 0) return dtVdist(ag->npos, goal);
  float length = 0;
  const float* from = ag->npos;
  for (int i = 0; i < ag->ncorners; ++i) {
    length += dtVdist(from, &ag->cornerVerts[3 * i]);
    from = &ag->cornerVerts[3 * i];
  }
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) length += dtVdist(from, goal);
  return length;
}

bool NavAgent::hasPath() const {
  return slot_ >= 0 && !followTransform &&
         NavW().crowd->getAgent(slot_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::pathPending() const {
  return slot_ >= 0 && Pending(NavW().crowd->getAgent(slot_)->targetState);
}
