#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProcessStart.h"

struct AudioClip;
class AudioSource;

// Where sound goes. The app plugs in a real device; without one, nothing is heard, and the
// record of what played (which tests and the automation console read) is the same either way.
// Play hands over shared ownership of the clip: a backend may still be reading its samples after
// the scene that asked for it is gone.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                    bool oneShot) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void Pause(const AudioSource& source, bool paused) = 0;
};

// The master volume and pause, and the record of every clip started.
class AudioListener {
 public:
  static inline float volume = 1.f;
  static inline bool pause = false;

  static void SetBackend(AudioBackend* backend) { backend_ = backend; }
  static AudioBackend* backend() { return backend_; }

  static void RecordPlay(const std::string& clipName);
  // Clip names from index `since` on; `next` receives the index after the last.
  static std::vector<std::string> Played(std::size_t since, std::size_t* next = nullptr);
  static void ResetForProcessStart();

 private:
  static inline AudioBackend* backend_ = nullptr;
  static inline std::vector<std::string> played_;
};

inline const ProcessStart::Registrar kAudioListenerStart{
    ProcessStart::Ring::Engine, "AudioListener", &AudioListener::ResetForProcessStart};
