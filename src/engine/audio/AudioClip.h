#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A sound as PCM samples (mono or interleaved stereo floats in -1..1).
struct AudioClip {
  std::string name;
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;
  float lengthSeconds = 0.f;  // set even when no samples are held (headless)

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
