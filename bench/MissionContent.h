#pragma once

// What the mission benchmarks share: the content folder and the level they measure.

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "scenes/LevelContent.h"

inline std::filesystem::path BenchContentFolder() {
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  return dir ? dir : std::filesystem::path(REDMARCH_SOURCE_DIR) / "content";
}

// The (mode, index) whose level holds the most enemies.
inline std::pair<int, int> LargestLevel(const LevelSet& set) {
  std::pair<int, int> best{4, 0};
  std::size_t most = 0;
  for (int mode = 1; mode <= 4; ++mode)
    for (const LevelData& level : set.modes[mode - 1])
      if (level.enemies.size() > most) {
        most = level.enemies.size();
        best = {mode, level.index};
      }
  return best;
}
