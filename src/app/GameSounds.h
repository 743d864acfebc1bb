#pragma once

#include <string>
#include <vector>

struct KitSettings;

// Builds the game's clips for this tuning: every weapon the kit tunes gets a reload sound timed
// to its own reload. Returns the names of the clips it built.
std::vector<std::string> GenerateGameSounds(const KitSettings& kit);
