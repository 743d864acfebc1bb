/*
 * Looks clips up by name in one map built on first use; a miss stores its silent clip, so later
 * calls with that name share one object until Put replaces it or a reset clears the map.
 */
#include "engine/audio/AudioClip.h"

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& AudioClipLibrary::Clips() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  return clips;
}

std::shared_ptr<AudioClip> AudioClipLibrary::Get(std::string_view name) {
  auto& clips = Clips();
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  auto silent = std::make_shared<AudioClip>();
  silent->name = std::string(name);
  silent->lengthSeconds = 1.f;
  clips.emplace(silent->name, silent);
  return silent;
}

void AudioClipLibrary::Put(std::shared_ptr<AudioClip> clip) {
  if (clip) Clips()[clip->name] = std::move(clip);
}

void AudioClipLibrary::ResetForProcessStart() { Clips().clear(); }
