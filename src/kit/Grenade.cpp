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
#include "kit/PlayerBody.h"

namespace {

// Speed given to a loose body at the centre of the blast; it fades with distance like the
// damage does.
constexpr float kBlastPush = 12.f;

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

}  // namespace

void Grenade::Start() { explodeAt_ = Time::time + fuseSeconds; }

void Grenade::Update() {
  if (!exploded && Time::time + kTimeEpsilon >= explodeAt_) Explode();
}

void Grenade::Explode() {
  if (exploded) return;
  exploded = true;
  const Vector3 centre = transform().position();
  const std::vector<Collider*> touched = Physics::OverlapSphere(centre, radius);

  // Gathered before any damage, in the order the world lists them: a hit may turn an enemy
  // into a ragdoll, and each victim is hurt once however many of its parts the blast reaches.
  std::vector<std::pair<EnemyDamage*, float>> enemies;
  std::vector<std::pair<PlayerBody*, float>> players;
  std::vector<std::pair<Collider*, float>> shapes;
  for (Collider* c : touched) {
    GameObject& g = c->gameObject();
    if (&g == &gameObject()) continue;
    const float distance = std::max(0.f, Vector3::Distance(centre, c->ClosestPoint(centre)));
    shapes.emplace_back(c, distance);
    const BodyPart* part = g.GetComponent<BodyPart>();
    EnemyDamage* enemy = part && part->enemy ? part->enemy : g.GetComponentInParent<EnemyDamage>();
    if (enemy) {
      KeepNearest(enemies, enemy, distance);
      continue;
    }
    if (auto* player = g.GetComponentInParent<PlayerBody>()) KeepNearest(players, player, distance);
  }
  const auto share = [this](float distance) { return std::max(0.f, 1.f - distance / radius); };
  for (auto& [enemy, distance] : enemies) enemy->ApplyDamage(damage * share(distance), thrower, true);
  for (auto& [player, distance] : players) player->ApplyDamage(damage * share(distance), centre);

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
    body->AddForce(away * (kBlastPush * share(distance)));
  }

  if (auto* source = GetComponent<AudioSource>()) {
    source->PlayOneShot(AudioClipLibrary::Get("explosion"));
  } else {
    // The grenade goes at once; the bang plays from a stand-in left where it burst.
    GameObject* bang = GameObject::Create("Explosion");
    bang->transform().SetPosition(centre);
    auto clip = AudioClipLibrary::Get("explosion");
    bang->AddComponent<AudioSource>()->PlayOneShot(clip);
    Object::Destroy(bang, clip ? clip->length() : 1.f);
  }
  EnemyAlerts::Explosion(centre, thrower);
  Object::Destroy(&gameObject());
}
