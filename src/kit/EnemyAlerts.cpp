#include "kit/EnemyAlerts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/EnemyAI.h"
#include "kit/KitLayers.h"

namespace {

std::vector<EnemyAI*>& Enemies() {
  static std::vector<EnemyAI*> list;
  return list;
}

// The enemies within earshot of `where`, taken before anyone is told: an alert may not change
// the list, but a listener must never be told twice or skipped if it did.
std::vector<EnemyAI*> InEarshot(Vector3 where, const EnemyAI* except) {
  std::vector<EnemyAI*> heard;
  for (EnemyAI* e : Enemies())
    if (e != except && e->perception().InEarshot(where)) heard.push_back(e);
  return heard;
}

// Distance from `point` to the segment from `a` along unit `d` for `length`.
float DistanceToSegment(Vector3 point, Vector3 a, Vector3 d, float length) {
  const float t = std::clamp(Vector3::Dot(point - a, d), 0.f, length);
  return Vector3::Distance(point, a + d * t);
}

}  // namespace

void EnemyAlerts::Register(EnemyAI* enemy) {
  auto& list = Enemies();
  if (std::find(list.begin(), list.end(), enemy) == list.end()) list.push_back(enemy);
}

void EnemyAlerts::Unregister(EnemyAI* enemy) {
  auto& list = Enemies();
  list.erase(std::remove(list.begin(), list.end(), enemy), list.end());
}

const std::vector<EnemyAI*>& EnemyAlerts::Listening() {
  return Enemies();
}

void EnemyAlerts::ShotAt(EnemyAI* target, Vector3 from) {
  if (target) target->Alert(from);
  for (EnemyAI* e : InEarshot(from, target)) e->Alert(from);
}

void EnemyAlerts::Death(const EnemyAI* dead, Vector3 body, Vector3 from) {
  for (EnemyAI* e : InEarshot(body, dead)) e->Alert(from);
}

void EnemyAlerts::Explosion(Vector3 centre, Vector3 thrower) {
  for (EnemyAI* e : InEarshot(centre, nullptr)) e->Alert(thrower);
}

void EnemyAlerts::BulletPassed(Vector3 origin, Vector3 direction, float range) {
  if (Enemies().empty()) return;
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0) return;
  RaycastHit hit;
  float length = range;
  const EnemyAI* struck = nullptr;
  if (Physics::Raycast(origin, d, hit, range, KitLayers::kPlayerShots)) {
    length = hit.distance;
    if (const GameObject* g = hit.gameObject()) struck = g->GetComponentInParent<EnemyAI>();
  }
  std::vector<EnemyAI*> passed;
  for (EnemyAI* e : Enemies())
    if (e != struck && DistanceToSegment(e->HeadPosition(), origin, d, length) <= kNearMiss)
      passed.push_back(e);
  for (EnemyAI* e : passed) e->Alert(origin);
}
