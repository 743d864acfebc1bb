#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ProcessStart.h"

// Our stand-in for the phone's analytics service: a logged event is one line, its name, appended
// to a file (analytics.log in the data folder, set by the app at start) and kept in memory for
// tests and the console. Without a file, events are only kept in memory. Safe from any thread.
class Analytics {
 public:
  // Throws AnalyticsError when the event cannot be written or a failure is set (see FailWith);
  // a name with a line break is refused (std::invalid_argument), as it would read as two events.
  static void LogEvent(std::string_view name);

  // Where events are appended from now on; an empty path keeps them in memory only.
  static void UseFile(std::filesystem::path path);
  // Every event logged since process start, oldest first.
  static std::vector<std::string> Events();

  // For tests: while `reason` is not empty, every LogEvent throws AnalyticsError(reason) and
  // records nothing.
  static void FailWith(std::string reason);

  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kAnalyticsStart{
    ProcessStart::Ring::Platform, "Analytics", &Analytics::ResetForProcessStart};

struct AnalyticsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
