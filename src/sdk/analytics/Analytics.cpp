/*
 * Records events in one process-wide state, guarded by a single mutex that every entry point
 * takes. Logging checks the name, then the set failure, then writes to the file if there is one,
 * and only then adds to memory.
 */
#include "sdk/analytics/Analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>

namespace {

struct AnalyticsState {
  std::mutex mutex;
  std::filesystem::path file;
  std::vector<std::string> events;
  std::string failure;
};

// Built on first use, which C++ makes thread-safe, so logging works even from another file's
// static initialiser.
AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

}  // namespace

void Analytics::LogEvent(std::string_view name) {
  if (name.find_first_of("\r\n") != std::string_view::npos)
    throw std::invalid_argument("an analytics event name must be one line");
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.failure.empty()) throw AnalyticsError(s.failure);
  if (!s.file.empty()) {
    // Opened per event and closed at once, so a crash right after loses nothing already logged.
    errno = 0;
    std::ofstream out(s.file, std::ios::app);
    if (out) out << name << '\n' << std::flush;
    // Catches a failed open as well as a failed write or flush. errno was cleared beforehand so
    // that an older error is not reported as the cause.
    if (!out)
      throw AnalyticsError("cannot write " + s.file.string() +
                           (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
  }
  // Comes last, so an event whose write threw is not listed as logged.
  s.events.emplace_back(name);
}

void Analytics::UseFile(std::filesystem::path path) {
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  s.file = std::move(path);
}

std::vector<std::string> Analytics::Events() {
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.events;
}

void Analytics::FailWith(std::string reason) {
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  s.failure = std::move(reason);
}

void Analytics::ResetForProcessStart() {
  AnalyticsState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.clear();
  s.events.clear();
  s.failure.clear();
}
