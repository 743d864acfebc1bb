// The weapon switch: the old weapon goes down, a moment later the new one comes up.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "game/Show.h"
#include "kit/AimControl.h"
#include "kit/KitAnimator.h"
#include "kit/LookControl.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMovement.h"
#include "kit/Weapon.h"
#include "mission/PlayerWeapons.h"

namespace {

// How far the weapon in hand is lowered while switching: further for one held upright, which
// would otherwise still show.
constexpr float kLowerUpright = -1.2f;
constexpr float kLower = -0.4f;
constexpr float kLowerSeconds = 0.2f;
// The switch sound and camera dip are left out of the scene's very first second, when the
// mission hands out its first weapon.
constexpr double kSilentAfterLoad = 1;
// A weapon coming back after an off-hand throw may switch again sooner.
constexpr double kOffhandReturnCredit = 0.5;
// The switch sets the new weapon's height to twice its height less this, so only a slot resting
// at this height under the inventory stays where it is; the scene places every slot there.
constexpr float kSlotHeight = 0.3f;

void Trigger(KitAnimator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

}  // namespace

Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
  Logging::Log("weapon number " + std::to_string(index));
  Weapon* held = CurrentWeapon();
  currentWeaponBehavior = held;
  if (mainCamTransform) cameraAnimator = mainCamTransform->gameObject().GetComponent<KitAnimator>();
  currentWeaponAnimator = held ? held->weaponAnimator : nullptr;
  dropWeapon = false;

  Weapon* target = WeaponAt(index);
  if (!target) co_return;
  if (!target->haveWeapon && index != 0) co_return;
  if (!target->cycleSelect && !isOffhandThrow) co_return;
  if (walkerComponent && walkerComponent->hideWeapon) co_return;
  if (grenadeWeaponBehavior && grenadeWeaponBehavior->pullActive) co_return;

  if (index != 0)
    if (Weapon* hands = WeaponAt(0)) hands->haveWeapon = false;

  if (ironsightsComponent) ironsightsComponent->LeaveZoom();
  if (held) {
    if (held->weaponLight) {
      Show(held->lightConeMesh, false);
      Show(held->spot, false);
      Show(held->point, false);
    }
    if (held->reloading && held->bulletsToReload > 0) {
      Trigger(held->weaponAnimator, "Neutral");
      held->bulletsReloaded = 0;
    }
    held->StopReload();  // ends the reload and its timer at once
  }

  switchTime = Time::time;
  const bool settled = Time::timeSinceLevelLoad > kQuietAfterLoad;
  if (Time::timeSinceLevelLoad > kSilentAfterLoad) {
    if (!offhandThrowActive && !displayingGrenade && aSource && changesnd) aSource->PlayOneShot(changesnd, 1);
    if (cameraAnimator) {
      cameraAnimator->speed = 1;
      cameraAnimator->SetTrigger("CamSwitch");
    }
  }
  const bool runningOrProne = walkerComponent && (walkerComponent->canRun || walkerComponent->proneMove);
  if (held && held->gameObject().activeSelf()) {
    if (runningOrProne) {
      Trigger(held->weaponAnimator, "SprintBack");
      held->sprintAnim = true;
    } else {
      Trigger(held->weaponAnimator, "Switch");
    }
  }

  if (settled) {
    if (ironsightsComponent)
      ironsightsComponent->switchMove = held && held->verticalWeapon && !isOffhandThrow ? kLowerUpright : kLower;
    co_await WaitForSeconds{kLowerSeconds};
    // The wait is a frame or more: the player may have died or another switch begun meanwhile.
    target = WeaponAt(index);
    if (!target) co_return;
  }

  const Vector3 rest = myTransform ? myTransform->position() : transform().position();
  for (std::size_t i = 0; i < weaponOrder.size(); ++i) {
    GameObject* slot = weaponOrder[i];
    if (!slot || static_cast<int>(i) == index) continue;
    // Back under the inventory; the slot keeps the height it rests at.
    Transform& t = slot->transform();
    const float height = t.localPosition.y;
    t.SetPosition(rest);
    t.localPosition.y = height;
    Weapon* w = slot->GetComponent<Weapon>();
    if (w && slot->activeSelf()) {
      Trigger(w->weaponAnimator, "SprintBack");
      if (CurrentWeapon()) CurrentWeapon()->sprintAnim = true;
    }
    if (w) w->sprintAnim = false;
    slot->SetActive(false);
  }

  HandOver(target);
  currentWeaponBehavior = target;
  GameObject& targetObj = target->gameObject();
  targetObj.SetActive(true);
  if (endOffhandThrow) {
    target->returningFromOffhand = true;
    switchTime = Time::time - kOffhandReturnCredit;
  }
  target->InitializeWeapon();
  currentWeapon = index;
  Vector3& local = targetObj.transform().localPosition;
  local.y = local.y * 2 - kSlotHeight;
  if (settled) {
    if (ironsightsComponent) ironsightsComponent->switchMove = 0;
    Trigger(target->weaponAnimator, runningOrProne ? "SprintBack" : "SwitchReverse");
  } else {
    Trigger(target->weaponAnimator, "IdleForward");
  }
}

Routine PlayerWeapons::GrenadeDisplay() {
  co_await WaitForSeconds{1};
  StartSelect(prevWepToGrenIndex, false, true);
}
