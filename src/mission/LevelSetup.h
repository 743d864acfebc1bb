#pragma once

#include <string_view>

// Which place a level is played in, as the mission scene sets it up. Modes are 1 to 4 as stored
// under "Mode"; a mode outside that range sets nothing up.
namespace LevelSetup {

// Everything the set-up takes from a (mode, level index) pair.
struct Row {
  bool known = false;        // false for a mode outside 1..4: nothing is set up
  int environment = 0;       // environment template copied in (0, 1 or 2)
  bool setsSky = false;      // the sky material of the same index is used
  std::string_view fogColor; // HTML colour; empty leaves the fog colour alone
  bool setsFogDensity = false;
  float fogDensity = 0;
  bool reopensLevel = false; // mode 4, index mod 3 = 0: OnLevel 10 s into the mission
};

// Mode 1 plays in template 2, mode 2 in 0, mode 3 in 1 (snow, denser fog); mode 4 turns through
// 2, 0, 1 by index up to 30, and past 30 stays in template 2 with the scene's own sky and fog.
Row RowFor(int mode, int levelIndex);

// Where the copy of each environment template is placed, by template index.
struct Offset {
  float x, y, z;
};
Offset CopyPosition(int environment);

}  // namespace LevelSetup
