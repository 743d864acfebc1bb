#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ProcessStart.h"

// A sound as PCM samples (mono or interleaved stereo floats in -1..1).
struct AudioClip {
  std::string name;
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;
  float lengthSeconds = 0.f;  // set even when no samples are held (headless)

  // A sound heard over and over (a gun) must never repeat sample for sample: it may carry other
  // takes of itself, and each playing may stray from its pitch and level by up to these amounts.
  // The backend picks the take and the stray; the record of what played names this clip.
  std::vector<std::shared_ptr<const AudioClip>> takes;
  float pitchVariation = 0.f;    // largest share the pitch moves either way (0.03: ±3 %)
  float levelVariationDb = 0.f;  // largest level change either way, in dB

  float length() const {
    if (!samples.empty() && frequency > 0 && channels > 0)
      return static_cast<float>(samples.size()) / static_cast<float>(frequency * channels);
    return lengthSeconds;
  }
};

// Every clip the game refers to, by name. Scenes ask for clips by name; the app fills the
// library with generated sound at start. A clip nobody generated is a silent one of one second,
// so headless runs still play, time and record it.
class AudioClipLibrary {
 public:
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  static void Put(std::shared_ptr<AudioClip> clip);
  static void ResetForProcessStart();

 private:
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips();
};

inline const ProcessStart::Registrar kAudioClipLibraryStart{
    ProcessStart::Ring::Engine, "AudioClipLibrary", &AudioClipLibrary::ResetForProcessStart};
