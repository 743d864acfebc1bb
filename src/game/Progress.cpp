#include "game/Progress.h"

#include "game/StoredKeys.h"

namespace Progress {
namespace {

bool ValidMode(int mode) { return mode >= 1 && mode <= 4; }

// Levels the next-level wrap runs through; the unlock rule accepts an index up to this value,
// one past the last level, which is why a finished mode's count reads one higher.
int LevelsInMode(int mode) {
  switch (mode) {
    case 1: return 24;
    case 2: return 9;
    case 3: return 9;
    case 4: return 44;
    default: return 0;
  }
}

}  // namespace

std::string_view LevelCountKey(int mode) {
  switch (mode) {
    case 1: return StoredKeys::Tank1;
    case 2: return StoredKeys::Tank2;
    case 3: return StoredKeys::Tank3;
    case 4: return StoredKeys::Tank4;
    default: return {};
  }
}

int LevelCountCap(int mode) {
  switch (mode) {
    case 1: return 25;
    case 2: return 10;
    case 3: return 25;  // as mode 1, not 10: a store that already holds more keeps its levels
    case 4: return 45;
    default: return 0;
  }
}

int ClampLevelCount(int mode, int storedCount) {
  if (!ValidMode(mode)) return storedCount;
  if (storedCount <= 0) return 1;
  const int cap = LevelCountCap(mode);
  return storedCount >= cap ? cap : storedCount;
}

int CountAfterWin(int mode, int levelIndex, int storedCount) {
  if (!ValidMode(mode)) return storedCount;
  // Compared in wide arithmetic: a hand-edited store may hold INT_MAX.
  const long long next = static_cast<long long>(levelIndex) + 1;
  if (next == storedCount && levelIndex <= LevelsInMode(mode)) return levelIndex + 2;
  return storedCount;
}

int ModeOpeningThreshold(int mode) {
  switch (mode) {
    case 1: return 6;
    case 2: return 12;
    case 3: return 18;
    default: return 0;
  }
}

bool IsModeOpen(int mode, int tank4Count) {
  if (mode == 4) return true;
  if (mode < 1 || mode > 3) return false;
  return tank4Count >= ModeOpeningThreshold(mode);
}

int NextLevelIndex(int mode, int levelIndex) {
  const long long next = static_cast<long long>(levelIndex) + 1;
  if (ValidMode(mode) && next >= LevelsInMode(mode)) return 0;
  return next > 2147483647LL ? levelIndex : static_cast<int>(next);
}

}  // namespace Progress
