#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Writes the named clips (and every other take of them) from AudioClipLibrary into `folder` as
// `<name>.wav` and prints one line per clip: its length, peak, loudness and phone loudness, so a
// sound designer can listen to the game's sounds and check them against what the tests hold
// them to. False, with the reason, when a file cannot be written.
bool DumpSounds(const std::vector<std::string>& clips, const std::filesystem::path& folder, std::ostream& table,
                std::string& why);
