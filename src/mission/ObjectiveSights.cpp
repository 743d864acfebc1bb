/*
 * Remembers which enemies of the current objective the player could know about, and turns that
 * objective's objects into marks for the display. Update adds to known_ as enemies fire, see the
 * player or come into plain view, and nothing here takes them out again. Sights builds its list
 * afresh from the live scene on each call, so just the knowledge is stored.
 */
#include "mission/ObjectiveSights.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitLayers.h"
#include "kit/LookControl.h"
#include "mission/ObjectiveHandler.h"
#include "mission/ObjectiveZone.h"

namespace {

bool Alive(const GameObject& enemy) {
  if (!enemy.activeInHierarchy()) return false;
  const auto* damage = enemy.GetComponent<EnemyDamage>();
  // Without an EnemyDamage there is no death to report, so an active object counts as alive.
  return !damage || !damage->dead();
}

}  // namespace

ObjectiveSights::ObjectiveSights() { instance = this; }

ObjectiveSights::~ObjectiveSights() {
  if (instance == this) instance = nullptr;
}

void ObjectiveSights::Update() {
  // Tried again each frame until a look is found. Until then InPlainView says no, and an enemy is
  // found by firing or by seeing the player.
  if (!view)
    if (auto* look = FindObjectOfType<LookControl>()) view = &look->transform();
  const ObjectiveHandler* handler = ObjectiveHandler::instance;
  const Objective* objective = handler ? handler->Current() : nullptr;
  if (!objective) return;
  for (const AssociatedObject& a : objective->AsociatedObjects) {
    GameObject* enemy = a.AObject;
    const auto* ai = enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
    // Skipping known enemies keeps the list free of duplicates and saves their ray casts.
    if (!ai || !Alive(*enemy) || Known(*enemy)) continue;
    if (ai->shotsFired > 0 || ai->CanSeePlayer() || InPlainView(*enemy)) known_.emplace_back(enemy);
  }
}

bool ObjectiveSights::Known(const GameObject& enemy) const {
  return std::any_of(known_.begin(), known_.end(), [&](const Ref<GameObject>& k) { return k.get() == &enemy; });
}

// In front of the player, within reach, and a bullet's line from their eye to its head meets it
// before anything else.
bool ObjectiveSights::InPlainView(const GameObject& enemy) const {
  if (!view) return false;
  // The caller must have checked for an EnemyAI, since the pointer is used without a test.
  const auto* ai = enemy.GetComponent<EnemyAI>();
  const Vector3 eye = view->position();
  const Vector3 to = ai->HeadPosition() - eye;
  const float distance = to.magnitude();
  // The lower bound keeps the division below away from zero.
  if (distance > kSpotReach || distance < 1e-3f) return false;
  const Vector3 way = to * (1 / distance);
  // Both vectors have length 1, so the product is a cosine: 30 degrees off gives 0.87 and passes,
  // 45 gives 0.71 and fails.
  if (Vector3::Dot(way, view->forward()) < kSpotCosine) return false;
  RaycastHit hit;
  // The ray runs half a unit past the head; meeting nothing on the way means a clear view.
  if (!Physics::Raycast(eye, way, hit, distance + 0.5f, KitLayers::kPlayerShots)) return true;
  const GameObject* met = hit.gameObject();
  // The hit may be on a child such as a limb, so the AI is looked up through its parents.
  return met && met->GetComponentInParent<EnemyAI>() == ai;
}

std::vector<ObjectiveSight> ObjectiveSights::Sights() const {
  std::vector<ObjectiveSight> sights;
  const ObjectiveHandler* handler = ObjectiveHandler::instance;
  const Objective* objective = handler ? handler->Current() : nullptr;
  if (!objective) return sights;
  int enemiesLeft = 0;
  for (const AssociatedObject& a : objective->AsociatedObjects) {
    GameObject* object = a.AObject;
    if (!object || !object->activeInHierarchy()) continue;
    if (object->GetComponent<ObjectiveZone>()) {
      if (!object->GetComponent<ObjectiveZone>()->reached)
        sights.push_back({ObjectiveSight::Kind::Zone, object->transform().position(), true, true});
    } else if (object->GetComponent<EnemyAI>() && Alive(*object)) {
      // Enemies not yet found are listed too, off the radar, because the rule below may still
      // point at them.
      sights.push_back({ObjectiveSight::Kind::Enemy, object->transform().position(), Known(*object), false});
      ++enemiesLeft;
    }
  }
  // With three enemies left none is pointed at; once one dies, 2 passes and both are, found or
  // not.
  if (objective->type == ObjectiveTypes::Kill && enemiesLeft <= kPointedAtMost)
    for (ObjectiveSight& s : sights) s.pointed = true;
  return sights;
}
