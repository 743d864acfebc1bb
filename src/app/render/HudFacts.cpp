/*
 * Turns the live scene into a plain HudFacts once per call, so that HudMarks can lay out its
 * shapes without touching the engine. ReadHudFacts starts at the main camera, climbs to the
 * player's body and gives up early with default facts, which draw nothing. Past that point it
 * fills the weapon, health, shot and hit fields, leaving a default wherever a source is absent.
 * Directions are resolved against the view's heading flattened to the ground, so looking up or
 * down does not shift a bearing or a radar dot.
 */
#include "app/render/HudFacts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/AimControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "mission/EnemiesFinder.h"
#include "mission/ObjectiveSights.h"
#include "mission/PlayerWeapons.h"
#include "scenes/DeathView.h"

namespace {

// The mission's weapon panel covers the middle of the screen while the player picks.
bool WeaponPanelOpen(const PlayerBody& body) {
  const auto* weapons = dynamic_cast<const PlayerWeapons*>(
      body.gameObject().GetComponentInChildren<WeaponHolder>(true));
  // A holder that is absent or of another type casts to null and counts as a closed panel.
  return weapons && weapons->weaponsPanel && weapons->weaponsPanel->activeInHierarchy();
}

// Degrees from the view's level heading round to `direction`, clockwise seen from above.
float BearingOf(Vector3 direction, const Transform& view, const Transform& body) {
  Vector3 ahead{view.forward().x, 0, view.forward().z};
  // Looking straight up or down, the body's heading is the view's.
  if (ahead.sqrMagnitude() < 1e-6f) ahead = Vector3{body.forward().x, 0, body.forward().z};
  ahead = ahead.normalized();
  const Vector3 right = Vector3::Cross(Vector3::up(), ahead);
  // Both axes are level, so the height in `direction` drops out, and atan2 needs only the ratio,
  // so its length does not matter. Facing +z, a direction of +x gives atan2(1, 0), 90 degrees.
  return std::atan2(Vector3::Dot(direction, right), Vector3::Dot(direction, ahead)) *
         Mathf::Rad2Deg;
}

// An enemy's mark floats over its head; a zone's over its middle, high enough to be seen over
// the cars and containers round it.
constexpr float kOverEnemy = 2.3f, kOverZone = 3.f;

void ReadSights(const Transform& view, HudFacts& facts) {
  const ObjectiveSights* sights = ObjectiveSights::instance;
  if (!sights) return;
  Vector3 ahead{view.forward().x, 0, view.forward().z};
  if (ahead.sqrMagnitude() < 1e-6f) ahead = Vector3{-view.up().x, 0, -view.up().z};
  ahead = ahead.normalized();
  const Vector3 right = Vector3::Cross(Vector3::up(), ahead);
  const Vector3 eye = view.position();
  for (const ObjectiveSight& s : sights->Sights()) {
    HudSight h;
    h.enemy = s.kind == ObjectiveSight::Kind::Enemy;
    h.onRadar = s.onRadar;
    h.pointed = s.pointed;
    const Vector3 off = s.position - eye;
    // Metres along the ground: a thing 3 m to the right and 4 m ahead gives (3, 4), whatever its
    // height.
    h.level = {Vector3::Dot(off, right), Vector3::Dot(off, ahead)};
    // Raised along the world's up before it is split into the view's axes, so the mark stays above
    // the thing when the view tilts.
    const Vector3 mark = off + Vector3{0, h.enemy ? kOverEnemy : kOverZone, 0};
    h.view = {Vector3::Dot(mark, view.right()), Vector3::Dot(mark, view.up()), Vector3::Dot(mark, view.forward())};
    facts.sights.push_back(h);
  }
}

}  // namespace

// The flags gather over the whole shot, so they may come from different bullets: one pellet in the
// head and another that kills make a HeadKill. An empty list, or one with only misses, gives None.
HitMark HitMarkOf(const std::vector<ShotBullet>& bullets) {
  bool struck = false, head = false, killed = false;
  for (const ShotBullet& b : bullets) {
    if (!b.struckEnemy) continue;
    struck = true;
    head = head || b.struckHead;
    killed = killed || b.killed;
  }
  if (!struck) return HitMark::None;
  if (killed) return head ? HitMark::HeadKill : HitMark::Kill;
  return head ? HitMark::Head : HitMark::Hit;
}

HudFacts ReadHudFacts() {
  HudFacts facts;
  const Camera* camera = Camera::main();
  if (!camera) return facts;
  const PlayerBody* body = camera->gameObject().GetComponentInParent<PlayerBody>();
  // The null test must stay first, since WeaponPanelOpen dereferences the body.
  if (!body || Time::timeScale <= 0 || WeaponPanelOpen(*body)) return facts;
  facts.fieldOfView = camera->fieldOfView;

  const Weapon* weapon = body->weapon;
  const AimControl* aim = body->GetComponent<AimControl>();
  const bool scoped = weapon && aim && aim->zoomed && weapon->zoomFieldOfView <= kScopeFieldOfView;
  facts.crosshair = weapon && weapon->haveWeapon && !body->dead && !scoped;
  if (weapon) facts.spreadDegrees = weapon->CurrentSpread();
  // The finder is asked only while the crosshair shows, as the colour matters to nothing else.
  if (facts.crosshair)
    if (const EnemiesFinder* finder = EnemiesFinder::Instance()) facts.onEnemy = finder->FindTargetEnemy() != nullptr;

  facts.alive = !body->dead;
  if (const DeathView* death = DeathView::instance) facts.deathAge = static_cast<float>(death->Age());
  // With no maximum, health keeps its default of 1, which avoids a division by zero. 40 of 160
  // gives 0.25, under kLowHealth, so the edges glow.
  if (body->maximumHitPoints > 0) facts.health = std::clamp(body->hitPoints / body->maximumHitPoints, 0.f, 1.f);
  if (weapon && weapon->latestShot.time >= 0) {
    facts.hitMark = HitMarkOf(weapon->latestShot.bullets);
    facts.hitMarkAge = static_cast<float>(Time::time - weapon->latestShot.time);
  }
  if (facts.alive) ReadSights(camera->transform(), facts);

  // A zero direction has no bearing: atan2(0, 0) would show it as a hit from straight ahead.
  facts.hit = body->lastHitTime >= 0 && body->lastHitDirection.sqrMagnitude() > 0;
  if (facts.hit) {
    facts.hitAge = static_cast<float>(Time::time - body->lastHitTime);
    facts.hitBearingDegrees =
        BearingOf(body->lastHitDirection, camera->transform(), body->transform());
  }
  return facts;
}
