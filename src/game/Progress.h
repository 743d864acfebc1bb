#pragma once

#include <string_view>

// The rules of level progress that several screens share. Modes are 1 to 4 as stored under
// "Mode"; any other mode has no levels, so none of these rules change anything for it.
namespace Progress {

// "Tank1".."Tank4"; empty for a mode outside 1 to 4.
std::string_view LevelCountKey(int mode);

// Highest open-level count a mode's key may hold when level selection starts: 25, 10, 25, 45.
int LevelCountCap(int mode);

// A stored count as level selection leaves it: at least 1, at most the cap.
int ClampLevelCount(int mode, int storedCount);

// The count after winning level `levelIndex`: raised to index + 2 only when the won level was
// the newest open one (index + 1 == count) and the index is at most 24, 9, 9 or 44.
int CountAfterWin(int mode, int levelIndex, int storedCount);

// Mode 4 is always open; modes 1, 2 and 3 open at 6, 12 and 18 open levels of mode 4.
int ModeOpeningThreshold(int mode);
bool IsModeOpen(int mode, int tank4Count);

// The level after `levelIndex`, wrapping to 0 at 24, 9, 9 and 44 for modes 1 to 4.
int NextLevelIndex(int mode, int levelIndex);

}  // namespace Progress
