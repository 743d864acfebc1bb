#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

// Sums the clips the game plays into a stereo stream for a sound device. The engine's sources
// talk to it through AudioBackend on the main thread; the device's own thread pulls samples
// with Mix. Each source has at most one voice of its own clip (a new Play restarts it) and any
// number of one-shots on top, up to kMaxVoices in all: when a burst of gunfire goes past that,
// the oldest one-shot makes room, as it has been heard longest. A source's own clip (the music)
// is never cut for a shot.
class Mixer : public AudioBackend {
 public:
  static constexpr std::size_t kMaxVoices = 32;

  explicit Mixer(int sampleRate = 44100);

  void Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
            bool oneShot) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source, bool paused) override;

  // The listener's volume and pause; the app hands them over every frame.
  void SetMaster(float volume, bool paused);

  // Fills `frames` frames of interleaved stereo. Called on the device's thread.
  void Mix(float* interleavedStereo, int frames);

  std::size_t voiceCount() const;
  int sampleRate() const { return sampleRate_; }

 private:
  struct Voice {
    const AudioSource* source = nullptr;  // a key only; never followed
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float volume = 1.f;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    bool done = false;
    std::uint64_t serial = 0;  // start order, to find the oldest one-shot
  };

  bool MakeRoom();  // under the lock
  void ReleaseEnded();

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  // Clips of voices that ended in Mix wait here, so the last reference to a clip is never dropped
  // (and its samples freed) on the device's thread; the main thread lets go of them.
  std::vector<std::shared_ptr<const AudioClip>> ended_;
  std::vector<std::shared_ptr<const AudioClip>> letGo_;  // main thread only
  std::uint64_t nextSerial_ = 0;
  float masterVolume_ = 1.f;
  bool masterPaused_ = false;
};
