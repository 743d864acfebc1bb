#pragma once

#include <string_view>

#include "engine/core/ProcessStart.h"
#include "engine/prefs/PrefsStore.h"

// What game code calls for stored settings, under the names the game was written with. It
// forwards to the store handed to Use; the app opens the store from the data folder at start-up
// and calls Use before any scene runs, tests pass PrefsStore::OpenInMemory(). Use is required:
// without a store, Gets return the default and Sets are dropped without a word (a log line per
// call would bury the log).
//
// Main thread only, like the store.
class PlayerPrefs {
 public:
  // Does not take ownership; the store must outlive its use here (or Use(nullptr) first).
  static void Use(PrefsStore* store);
  static PrefsStore* Current();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Nothing to do: every Set is committed before it returns. Kept because the game calls it.
  static void Save() {}

  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kPlayerPrefsStart{
    ProcessStart::Ring::Engine, "PlayerPrefs", &PlayerPrefs::ResetForProcessStart};
