#pragma once

#include "engine/core/ProcessStart.h"
#include "engine/core/StaticFields.h"

// What one scene hands to the next within a run: the chosen level and weapon, what the mission
// counted. Starts from zero at every launch; scene loads leave it alone.
//
// One list makes the fields, their start values, the reset and the names tools read and set
// them by ("GlobalScripts.CurrLevelIndex"); rows are X(type, name, start).
#define REDMARCH_GLOBAL_SCRIPTS(X)                                                          \
  X(int, CurrLevelIndex, 0)                                                                 \
  X(int, CurrLevelIndex1, 0) /* the analytics copy; nothing reads it */                     \
  X(int, weaponIndex, 0)     /* slot in the mission's weapon list, not the shop index */    \
  X(float, remaingHealth, 0.f)                                                              \
  X(int, headShotcounter, 0)                                                                \
  X(int, enemyKillcounter, 0)                                                               \
  X(bool, headShot, false)                                                                  \
  X(bool, store, false) /* the shop was opened from the menu, not on the way to a mission */

struct GlobalScripts {
  REDMARCH_GLOBAL_SCRIPTS(REDMARCH_STATIC_FIELD)

  static void ResetForProcessStart() { REDMARCH_GLOBAL_SCRIPTS(REDMARCH_RESET_STATIC_FIELD) }
  static void RegisterState();
};

inline const ProcessStart::Registrar kGlobalScriptsStart{
    ProcessStart::Ring::Shared, "GlobalScripts", &GlobalScripts::ResetForProcessStart,
    &GlobalScripts::RegisterState};
