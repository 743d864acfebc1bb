/*
 * One mutex guards the window of kept lines, the count of dropped ones and the sinks. A line's
 * index is the dropped count plus its place in the window, so it stays the same while older lines
 * fall out, until a reset starts again at 0.
 */
#include "engine/log/Logging.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace {

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;
  std::size_t dropped = 0;  // lines that fell out of the in-memory window
  std::vector<Logging::Sink> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Logging::Log(std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.emplace_back(message);
  if (s.lines.size() > kKeptLines) {
    s.lines.pop_front();
    ++s.dropped;
  }
  // Sinks run with the mutex held, so they get lines in order; a sink must not call Logging, as
  // the mutex is not recursive.
  for (const Sink& sink : s.sinks) sink(message);
}

std::vector<std::string> Logging::Lines(std::size_t since, std::size_t* next) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const std::size_t total = s.dropped + s.lines.size();
  std::vector<std::string> out;
  for (std::size_t i = std::max(since, s.dropped); i < total; ++i) out.push_back(s.lines[i - s.dropped]);
  if (next) *next = std::max(since, total);
  return out;
}

std::size_t Logging::LineCount() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.dropped + s.lines.size();
}

bool Logging::Contains(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return std::find(s.lines.begin(), s.lines.end(), line) != s.lines.end();
}

void Logging::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Logging::ResetForProcessStart() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
  s.dropped = 0;
  s.sinks.clear();
}
