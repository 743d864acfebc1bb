/*
 * Gathers what HudMarks draws from by starting at the main camera and finding the player above it,
 * then the weapon, zoom and latest hit. Each early return hands back default facts, whose
 * crosshair and hit are both false, so no mark is drawn.
 */
#include "app/render/HudFacts.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/AimControl.h"
#include "kit/PlayerBody.h"
#include "kit/Weapon.h"
#include "kit/WeaponHolder.h"
#include "mission/PlayerWeapons.h"

namespace {

// The mission's weapon panel covers the middle of the screen while the player picks.
bool WeaponPanelOpen(const PlayerBody& body) {
  const auto* weapons = dynamic_cast<const PlayerWeapons*>(
      body.gameObject().GetComponentInChildren<WeaponHolder>(true));
  // The cast gives null when there is no holder or it is of another type, which counts as no panel
  // open.
  return weapons && weapons->weaponsPanel && weapons->weaponsPanel->activeInHierarchy();
}

// Degrees from the view's level heading round to `direction`, clockwise seen from above.
float BearingOf(Vector3 direction, const Transform& view, const Transform& body) {
  Vector3 ahead{view.forward().x, 0, view.forward().z};
  // Looking straight up or down, the body's heading is the view's.
  if (ahead.sqrMagnitude() < 1e-6f) ahead = Vector3{body.forward().x, 0, body.forward().z};
  // With the view along +z, ahead is (0, 0, 1) and right is (1, 0, 0), so a direction of (1, 0, 0)
  // gives atan2(1, 0), 90 degrees. Both axes are level, so the direction's height drops out and
  // its length doesn't matter.
  ahead = ahead.normalized();
  const Vector3 right = Vector3::Cross(Vector3::up(), ahead);
  return std::atan2(Vector3::Dot(direction, right), Vector3::Dot(direction, ahead)) *
         Mathf::Rad2Deg;
}

}  // namespace

HudFacts ReadHudFacts() {
  HudFacts facts;
  const Camera* camera = Camera::main();
  if (!camera) return facts;
  const PlayerBody* body = camera->gameObject().GetComponentInParent<PlayerBody>();
  if (!body || Time::timeScale <= 0 || WeaponPanelOpen(*body)) return facts;
  facts.fieldOfView = camera->fieldOfView;

  const Weapon* weapon = body->weapon;
  const AimControl* aim = body->GetComponent<AimControl>();
  // Being zoomed is not enough: a weapon that zooms to 40 degrees keeps its crosshair, one that
  // zooms to 25 or less loses it.
  const bool scoped = weapon && aim && aim->zoomed && weapon->zoomFieldOfView <= kScopeFieldOfView;
  facts.crosshair = weapon && weapon->haveWeapon && !body->dead && !scoped;
  if (weapon) facts.spreadDegrees = weapon->CurrentSpread();

  // A negative time means no hit yet, and a zero direction has no bearing: atan2(0, 0) would show
  // it as straight ahead.
  facts.hit = body->lastHitTime >= 0 && body->lastHitDirection.sqrMagnitude() > 0;
  if (facts.hit) {
    facts.hitAge = static_cast<float>(Time::time - body->lastHitTime);
    facts.hitBearingDegrees =
        BearingOf(body->lastHitDirection, camera->transform(), body->transform());
  }
  return facts;
}
