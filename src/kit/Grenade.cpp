#include "kit/Grenade.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAlerts.h"
#include "kit/EnemyDamage.h"
#include "kit/GrenadeBlast.h"
#include "kit/PlayerBody.h"

namespace {

// Speed given to a loose body at the centre of the blast, fading evenly to nothing at the radius.
constexpr float kBlastPush = 12.f;
// Share of its sliding speed a grenade keeps when it strikes the ground: it lands with a thud and
// rolls on a little, where a ball would skid on across the level past its target.
constexpr float kImpactKeep = 0.25f;
// Falling faster than this and then held up from below is a strike, not a roll over a bump.
constexpr float kImpactSpeed = 1.f;
// A line that only touches a shape at its far end does not count as blocked: a victim's nearest
// point often lies on the floor it stands on.
constexpr float kGrazing = 0.02f;

// What the blast reaches of one victim: the nearest of its parts counts.
template <class T>
void KeepNearest(std::vector<std::pair<T*, float>>& list, T* who, float distance) {
  for (auto& [w, d] : list)
    if (w == who) {
      d = std::min(d, distance);
      return;
    }
  list.emplace_back(who, distance);
}

// Whether the straight line between two points crosses none of the level's still shapes. Loose
// bodies, enemies and the player do not shelter anyone: only walls, floors and scenery do.
bool ClearLine(Vector3 from, Vector3 to) {
  const Vector3 along = to - from;
  const float length = along.magnitude();
  if (length <= kGrazing) return true;
  const Ray ray{from, along / length};
  const float reach = length - kGrazing;
  for (const StaticShape& shape : Physics::StaticShapes()) {
    if (shape.frame.bounds.RayDistance(ray, reach) < 0) continue;
    RaycastHit hit;
    if (shape.frame.Raycast(ray, reach, hit)) return false;
  }
  return true;
}

}  // namespace

void Grenade::Start() {
  explodeAt_ = Time::time + fuseSeconds;
  body_ = GetComponent<Rigidbody>();
  if (body_) lastVerticalSpeed_ = body_->velocity.y;
}

void Grenade::Update() {
  // Only a strike from above: off a wall it must still come back.
  if (body_ && !body_->isKinematic) {
    Vector3& v = body_->velocity;
    if (lastVerticalSpeed_ < -kImpactSpeed && v.y >= 0 && body_->grounded) {
      v.x *= kImpactKeep;
      v.z *= kImpactKeep;
    }
    lastVerticalSpeed_ = v.y;
  }
  if (!exploded && Time::time + kTimeEpsilon >= explodeAt_) Explode();
}

float Grenade::DamageAt(float distance) const {
  if (distance >= radius) return 0;
  if (distance <= fullDamageRadius) return damage;
  return damage * (radius - distance) / (radius - fullDamageRadius);
}

void Grenade::Explode() {
  if (exploded) return;
  exploded = true;
  const Vector3 centre = transform().position();
  const std::vector<Collider*> touched = Physics::OverlapSphere(centre, radius);

  // Gathered before any damage, in the order the world lists them: a hit may turn an enemy
  // into a ragdoll, and each victim is hurt once however many of its parts the blast reaches.
  // A part behind a wall is not reached; the nearest part that is sets the damage.
  std::vector<std::pair<EnemyDamage*, float>> enemies;
  std::vector<std::pair<PlayerBody*, float>> players;
  std::vector<std::pair<Collider*, float>> shapes;
  for (Collider* c : touched) {
    GameObject& g = c->gameObject();
    if (&g == &gameObject()) continue;
    const Vector3 nearest = c->ClosestPoint(centre);
    const float distance = std::max(0.f, Vector3::Distance(centre, nearest));
    shapes.emplace_back(c, distance);
    const BodyPart* part = g.GetComponent<BodyPart>();
    EnemyDamage* enemy = part && part->enemy ? part->enemy : g.GetComponentInParent<EnemyDamage>();
    PlayerBody* player = enemy ? nullptr : g.GetComponentInParent<PlayerBody>();
    if ((!enemy && !player) || !ClearLine(centre, nearest)) continue;
    if (enemy) KeepNearest(enemies, enemy, distance);
    else KeepNearest(players, player, distance);
  }
  for (auto& [enemy, distance] : enemies) enemy->ApplyDamage(DamageAt(distance), thrower, true);
  for (auto& [player, distance] : players) player->ApplyDamage(DamageAt(distance), centre);

  // Loose bodies fly away from the centre; a ragdoll made by this blast flies with them.
  std::vector<std::pair<Rigidbody*, float>> bodies;
  for (auto& [shape, distance] : shapes) {
    auto* body = shape->gameObject().GetComponentInParent<Rigidbody>();
    if (body && &body->gameObject() != &gameObject()) KeepNearest(bodies, body, distance);
  }
  for (auto& [body, distance] : bodies) {
    if (body->isKinematic || !body->isActiveAndEnabled()) continue;
    Vector3 away = body->transform().position() - centre;
    away = away.sqrMagnitude() > 1e-6f ? away.normalized() : Vector3::up();
    body->AddForce(away * (kBlastPush * std::max(0.f, 1.f - distance / radius)));
  }

  // The grenade goes at once; a stand-in left where it burst keeps the record of the blast and,
  // when the grenade has no source of its own, plays the bang.
  GameObject* left = GameObject::Create("Explosion");
  left->transform().SetPosition(centre);
  auto* blast = left->AddComponent<GrenadeBlast>();
  blast->time = Time::time;
  blast->radius = radius;
  auto clip = AudioClipLibrary::Get("explosion");
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
  else left->AddComponent<AudioSource>()->PlayOneShot(clip);
  Object::Destroy(left, clip ? clip->length() : 1.f);
  EnemyAlerts::Explosion(centre, thrower);
  Object::Destroy(&gameObject());
}
