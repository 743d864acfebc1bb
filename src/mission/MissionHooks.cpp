#include "mission/MissionHooks.h"

#include <charconv>
#include <string>

#include "engine/log/Logging.h"
#include "game/GlobalScripts.h"
#include "game/Show.h"
#include "kit/BodyPart.h"
#include "kit/EnemyAI.h"
#include "kit/EnemyDamage.h"
#include "kit/KitHooks.h"
#include "kit/PlayerBody.h"
#include "kit/WeaponPickup.h"
#include "mission/GameDialogs.h"
#include "mission/MissionEnemy.h"
#include "mission/ObjectiveHandler.h"
#include "mission/PlayerWeapons.h"

namespace {

// A head shot only counts from closer than this; an explosion never counts.
constexpr float kHeadShotRange = 15;
// The failure dialog after the player's death leaves time to see it happen.
constexpr float kDeathToFailureDialog = 5;

// Hit points as a player reads them: 166, 121.6.
std::string Number(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The cash of a counted kill lands a moment after the body starts to fall.
constexpr float kCashDropDelay = 0.5f;

void OnEnemyHitAlive(EnemyDamage& enemy, float hitPoints) {
  Logging::Log("Enemy Health " + Number(hitPoints));
  if (auto* extras = enemy.GetComponent<MissionEnemy>()) extras->ShowHitPoints(hitPoints);
}

void OnEnemyDeath(EnemyDamage& enemy, bool hasRagdoll, bool ragdollActive) {
  if (!hasRagdoll) {
    // A plain removal: it moves the objective on but is no counted kill and pays nothing.
    Logging::Log("Enemy killedddddd");
  } else if (!ragdollActive) {
    auto* extras = enemy.GetComponent<MissionEnemy>();
    if (extras) extras->Invoke("cash1", kCashDropDelay);
    Logging::Log("Enemy Killed");
    ++GlobalScripts::enemyKillcounter;
    if (extras) extras->ShowDead();
  }
  if (!ObjectiveHandler::instance) return;
  const auto* ai = enemy.GetComponent<EnemyAI>();
  ObjectiveHandler::instance->EnemyKilled(enemy.gameObject(), ai && ai->spawned);
}

void OnBodyPartHit(BodyPart& part, const HeadShotInfo& hit) {
  if (!hit.hasHeadShotSound || hit.registeredBefore || !hit.enemyDead || hit.isExplosion) return;
  if (!(hit.distance < kHeadShotRange)) return;
  ++GlobalScripts::headShotcounter;
  GlobalScripts::headShot = true;
  Logging::Log("headshot");
  part.headShotRegistered = true;
}

void OnPlayerHit(PlayerBody&, float hitPoints) { GlobalScripts::remaingHealth = hitPoints; }

void OnPlayerDeath(PlayerBody&) {
  GameDialogs* dialogs = GameDialogs::instance;
  if (!dialogs) return;
  Show(dialogs->PauseBtn, false);
  dialogs->GameFail(kDeathToFailureDialog);
}

// Any pickup also hands out the rifle slot and its panel button.
void OnWeaponPickup(WeaponPickup&) {
  if (PlayerWeapons::instance) PlayerWeapons::instance->OnWeaponPickup();
}

}  // namespace

void InstallMissionHooks() {
  KitHooks::enemyHitAlive = OnEnemyHitAlive;
  KitHooks::enemyDeath = OnEnemyDeath;
  KitHooks::bodyPartHit = OnBodyPartHit;
  KitHooks::playerHit = OnPlayerHit;
  KitHooks::playerDeath = OnPlayerDeath;
  KitHooks::weaponPickup = OnWeaponPickup;
}
