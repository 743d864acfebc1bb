/*
 * Turns a mode and level index into a row of plain values, with no state. Place fills a full row,
 * sky and fog included, for one template; RowFor picks that template, fixed for modes 1 to 3 and
 * rotating in mode 4.
 */
#include "mission/LevelSetup.h"

namespace LevelSetup {

namespace {

constexpr std::string_view kDustFog = "#C5AB78";
constexpr std::string_view kSnowFog = "#92C1DB";
constexpr float kSnowFogDensity = 0.02f;
// Mode 4 runs through the three places in turn only this far; later levels keep to one.
constexpr int kLastTurningLevel = 30;

Row Place(int environment) {
  Row r;
  r.known = true;
  r.environment = environment;
  r.setsSky = true;
  if (environment == 1) {
    r.fogColor = kSnowFog;
    r.setsFogDensity = true;
    r.fogDensity = kSnowFogDensity;
  } else {
    r.fogColor = kDustFog;
  }
  return r;
}

}  // namespace

Row RowFor(int mode, int levelIndex) {
  switch (mode) {
    case 1: return Place(2);
    case 2: return Place(0);
    case 3: return Place(1);
    case 4: {
      // The negative test must come before the modulo, which would otherwise give a negative index
      // into kTurn.
      if (levelIndex < 0 || levelIndex > kLastTurningLevel) {
        Row r;
        r.known = true;
        r.environment = 2;
        return r;
      }
      constexpr int kTurn[3] = {2, 0, 1};
      // Level 7 gives 7 % 3 = 1, so template 0; level 30 gives 0, so template 2 and a reopening.
      Row r = Place(kTurn[levelIndex % 3]);
      r.reopensLevel = levelIndex % 3 == 0;
      return r;
    }
    default: return Row{};
  }
}

Offset CopyPosition(int environment) {
  switch (environment) {
    case 0: return {200, 0, 0};
    case 1: return {400, 0, 0};
    default: return {-247, 0, 51};
  }
}

}  // namespace LevelSetup
