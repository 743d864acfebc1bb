#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A problem that stops the game before it runs: unusable data folder, bad content. main()
// prints it and exits non-zero.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/redmarch, else ~/.local/share/redmarch.
std::filesystem::path DefaultDataFolder();

// Creates the folder if needed and makes sure files can be written in it.
void PrepareDataFolder(const std::filesystem::path& folder);
