#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
  std::filesystem::path dataDir;     // empty: the default data folder
  std::filesystem::path contentDir;  // empty: the content folder of the source tree it was built from
  std::filesystem::path adsScenario; // empty: the sandbox network's scenario in content/ads.json
  bool headless = false;
  bool automation = false;
  std::optional<long long> frames;
  std::optional<std::uint64_t> seed;
  bool logStdout = false;
  bool showFrameTime = false;
  bool gles = false;                 // the window's context is OpenGL ES 3.0, as on a phone
  std::filesystem::path screenshot;  // empty: none; else a PNG of the window after the last frame
  int windowWidth = 1280, windowHeight = 720;  // the window's size in points when it opens
  std::optional<int> fps;  // frames per second at most; unset: the display's refresh rate
  bool touch = false;      // show the on-screen touch controls without a touch screen
  std::filesystem::path dumpSounds;  // empty: play; else write every clip there as WAV and exit
  bool listNotifications = false;    // print the scheduled reminders, pending and delivered, and exit
  bool deliverDueReminders = false;  // deliver the reminders that have fallen due, and exit
};

inline constexpr int kSmallestWindowWidth = 480, kSmallestWindowHeight = 270;

// "WIDTHxHEIGHT" as a window size of at least the smallest window the game lays out in
// (kSmallestWindowWidth by kSmallestWindowHeight); false, leaving the numbers alone, otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Parses the command line. Returns the exit status when the program should stop at once
// (--help, or a bad option, which CLI11 has already explained on stderr/stdout).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
