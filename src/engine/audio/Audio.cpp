/*
 * Keeps the play record as a growing list that readers poll by index, passing back the last `next`
 * to get just the names added since.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

void AudioListener::RecordPlay(const std::string& clipName) { played_.push_back(clipName); }

std::vector<std::string> AudioListener::Played(std::size_t since, std::size_t* next) {
  std::vector<std::string> out;
  for (std::size_t i = since; i < played_.size(); ++i) out.push_back(played_[i]);
  if (next) *next = std::max(since, played_.size());
  return out;
}

void AudioListener::ResetForProcessStart() {
  volume = 1.f;
  pause = false;
  backend_ = nullptr;
  played_.clear();
}
