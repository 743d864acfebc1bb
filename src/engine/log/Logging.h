#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's one debug log. Every line is written exactly as given: no level, time or prefix.
// Lines are kept in memory (for tests and the automation console) and handed to every sink
// (the app adds debug.log and, on request, stdout). Safe to call from any thread.
class Logging {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Log(std::string_view message);

  // Lines from index `since` on; `next` receives the index after the last line returned.
  // Indices count every line ever logged, also those dropped from the in-memory window.
  static std::vector<std::string> Lines(std::size_t since, std::size_t* next = nullptr);
  static std::size_t LineCount();
  static bool Contains(std::string_view line);

  static void AddSink(Sink sink);
  static void ResetForProcessStart();

  // How many of the newest lines stay in memory; older ones only reach the sinks.
  static constexpr std::size_t kKeptLines = 100000;
};
