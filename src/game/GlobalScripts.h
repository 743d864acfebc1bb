#pragma once

// What one scene hands to the next within a run: the chosen level and weapon, what the mission
// counted. Starts from zero at every launch; scene loads leave it alone.
struct GlobalScripts {
  static inline int CurrLevelIndex = 0;
  static inline int CurrLevelIndex1 = 0;  // the analytics copy; nothing reads it
  static inline int weaponIndex = 0;      // slot in the mission's weapon list, not the shop index
  static inline float remaingHealth = 0.f;
  static inline int headShotcounter = 0;
  static inline int enemyKillcounter = 0;
  static inline bool headShot = false;
  static inline bool store = false;  // the shop was opened from the menu, not on the way to a mission

  static void ResetForProcessStart() {
    CurrLevelIndex = CurrLevelIndex1 = weaponIndex = 0;
    remaingHealth = 0.f;
    headShotcounter = enemyKillcounter = 0;
    headShot = store = false;
  }
};
