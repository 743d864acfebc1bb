/*
 * Keeps a sound clock that stands still during the application's pause, and an append-only list of
 * played clip names that readers poll by index until a process start clears it.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"

void AudioListener::RecordPlay(const std::string& clipName) { played_.push_back(clipName); }

std::vector<std::string> AudioListener::Played(std::size_t since, std::size_t* next) {
  std::vector<std::string> out;
  for (std::size_t i = since; i < played_.size(); ++i) out.push_back(played_[i]);
  // `next` never moves backwards: asking from 5 with 3 names held returns nothing and leaves it at
  // 5.
  if (next) *next = std::max(since, played_.size());
  return out;
}

void AudioListener::SetApplicationPaused(bool paused) {
  // A repeated pause must not move `pausedAt_`, nor a repeated resume add the same stretch twice.
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  if (paused)
    pausedAt_ = Time::unscaledTime;
  else
    pausedTotal_ += Time::unscaledTime - pausedAt_;
}

double AudioListener::SoundTime() {
  // Paused at 10 and resumed at 15, it reads 10 throughout the pause and 11 at 16.
  return (applicationPaused_ ? pausedAt_ : Time::unscaledTime) - pausedTotal_;
}

void AudioListener::ResetForProcessStart() {
  volume = 1.f;
  pause = false;
  applicationPaused_ = false;
  pausedAt_ = pausedTotal_ = 0;
  backend_ = nullptr;
  played_.clear();
}

void AudioListener::RegisterState() {
  StateRegistry::Register("AudioListener.applicationPaused", [] { return StateValue{applicationPaused_}; });
}
