/*
 * Gathers the field tables of the mission's classes in one list and registers them from it, so a
 * new class needs its header and an entry here.
 */
#include "mission/MissionFields.h"

#include <array>

#include "engine/core/FieldTable.h"
#include "mission/AutoType.h"
#include "mission/CashPick.h"
#include "mission/CutScene.h"
#include "mission/DestroyObject.h"
#include "mission/DestroyObject_0.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/EnemiesFinder.h"
#include "mission/fpsDisplay.h"
#include "mission/GameController.h"
#include "mission/GameDialogs.h"
#include "mission/gunsoff.h"
#include "mission/LevelIntro.h"
#include "mission/LevelManger.h"
#include "mission/MissionEnemy.h"
#include "mission/NPCSpawner1.h"
#include "mission/ObjectiveHandler.h"
#include "mission/ondisable.h"
#include "mission/Parachuteclose.h"
#include "mission/Parashot.h"
#include "mission/PlayerWeapons.h"
#include "mission/TimeController.h"
#include "mission/TrainingGameManager.h"
#include "mission/TutorialController.h"

std::span<const FieldTable* const> MissionFieldTables() {
  // Built on the first call, not during static initialisation. The size is written out and must
  // match the entries: a 24th entry under 23 does not compile, while a size larger than the list
  // leaves null pointers at the end, which the registration loop would dereference.
  static const std::array<const FieldTable*, 23> tables = {
      &LevelManger::Fields(),
      &LevelIntro::Fields(),
      &AutoType::Fields(),
      &TimeController::Fields(),
      &GameDialogs::Fields(),
      &ObjectiveHandler::Fields(),
      &NPCSpawner1::Fields(),
      &EnemiesFinder::Fields(),
      &MissionEnemy::Fields(),
      &PlayerWeapons::Fields(),
      &CashPick::Fields(),
      &Parachuteclose::Fields(),
      &Parashot::Fields(),
      &CutScene::Fields(),
      &EdgeClimbTriggerActivate::Fields(),
      &DestroyObject::Fields(),
      &DestroyObject_0::Fields(),
      &GameController::Fields(),
      &gunsoff::Fields(),
      &ondisable::Fields(),
      &fpsDisplay::Fields(),
      &TutorialController::Fields(),
      &TrainingGameManager::Fields(),
  };
  // The span only views the array; it stays valid after the return because the array is static.
  return tables;
}

void RegisterMissionFields() {
  // Registration follows the order of the list, and the first call also builds the tables.
  for (const FieldTable* table : MissionFieldTables()) table->Register();
}
