#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "app/sound/PeakLimiter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

// Sums the clips the game plays into a stereo stream for a sound device. The engine's sources
// talk to it through AudioBackend on the main thread; the device's own thread pulls samples
// with Mix. Mix allocates nothing and never lets go of the last reference to a clip: all room
// is reserved when the mixer is built, and clips that end wait for the main thread.
//
// Timing. Every Play is stamped with the clock and lands on the output stream at the frame that
// time maps to, counted from the last Mix: a request comes out about one buffer later, always the
// same amount later, so shots fired 100 ms apart are heard 100 ms apart and not rounded to the
// device's buffers. A voice waits inside Mix and starts on its own frame, mid-buffer if need be.
//
// Level. Voices are summed with headroom (kMixBusGain), then a look-ahead limiter keeps the sum
// under kCeiling without flattening a single sample, and a soft curve whose knee sits above the
// ceiling catches only what should never come. The limiter makes the output run its
// latencyFrames() late.
//
// Crowding. Each source has at most one voice of its own clip (a new Play restarts it; the music
// is never cut for a shot) and any number of one-shots on top. At most kMaxCopies one-shots of one
// clip sound at once (its takes count as the clip): a copy that starts within kMergeSeconds of
// one already there makes that copy louder instead, by power, as identical starts would only add
// in phase; a later one fades the oldest copy out. Past kMaxVoices sounding voices the quietest
// one-shot fades out to make room. A fading voice no longer counts against the cap; it sits in
// room reserved beside the voices until it is silent, so nothing is ever cut in one sample.
//
// Variety. Each Play of a clip picks one of its takes (never the one just played, when there is
// another) and strays from its pitch and level by up to the clip's amounts, drawn from the
// mixer's own seeded stream: the same Plays give the same samples on every run.
class Mixer : public AudioBackend {
 public:
  static constexpr std::size_t kMaxVoices = 32;
  static constexpr std::size_t kMaxCopies = 4;
  static constexpr float kMixBusGain = 0.70794578f;  // -3 dB
  static constexpr float kCeiling = 0.89125094f;     // -1 dBFS
  static constexpr double kMergeSeconds = 0.005;
  static constexpr double kFadeSeconds = 0.005;

  // `clock` gives seconds and is read on both threads; without one, std::chrono::steady_clock.
  explicit Mixer(int sampleRate = 44100, std::function<double()> clock = {});

  void Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
            bool oneShot) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source, bool paused) override;

  // The listener's volume and pause; the app hands them over every frame.
  void SetMaster(float volume, bool paused);

  // Fills `frames` frames of interleaved stereo. Called on the device's thread.
  void Mix(float* interleavedStereo, int frames);

  // Voices that count against the cap: waiting or sounding, not fading out.
  std::size_t voiceCount() const;
  int sampleRate() const { return sampleRate_; }
  // How far the output runs behind the mix, in frames.
  int latencyFrames() const { return limiter_.latencyFrames(); }

 private:
  struct Voice {
    const AudioSource* source = nullptr;    // a key only; never followed
    std::shared_ptr<const AudioClip> clip;  // what was asked for: copies are counted by it
    const AudioClip* take = nullptr;        // what sounds: `clip` or one of its takes
    std::int64_t startFrame = 0;            // on the output stream
    double position = 0;                    // in take frames
    double step = 1;                        // take frames per output frame
    float level = 1.f;                      // the voice's gain now, gliding towards levelTo
    float levelTo = 1.f;
    float levelStep = 0.f;  // per frame
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    bool fading = false;  // on its way out; no longer counted
    bool done = false;
    std::uint64_t serial = 0;  // start order
  };
  // The take last played of each clip with several, so the next one is another.
  struct LastTake {
    std::weak_ptr<const AudioClip> clip;  // tells a clip from a later one at the same address
    std::size_t take = 0;
  };

  // All under the lock.
  std::int64_t StartFrame(double time) const;
  void PickTake(const std::shared_ptr<const AudioClip>& clip, Voice& v);
  float Unit();         // [0, 1) from the mixer's own stream
  void Admit(Voice v);  // the copy cap, then the voice cap
  bool Counts(const Voice& v) const { return !v.fading && !v.done; }
  std::size_t CountedVoices() const;
  std::vector<Voice>::iterator Quietest();
  bool Retire(std::vector<Voice>::iterator victim);
  void ReleaseEnded();
  void MixVoice(Voice& v, float* out, int from, int frames, float gain);

  const int sampleRate_;
  const std::function<double()> clock_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;  // counted voices and fading ones
  // Clips of voices that ended in Mix wait here, so the last reference to a clip is never dropped
  // (and its samples freed) on the device's thread; the main thread lets go of them.
  std::vector<std::shared_ptr<const AudioClip>> ended_;
  std::vector<std::shared_ptr<const AudioClip>> letGo_;  // main thread only
  std::map<const AudioClip*, LastTake> lastTakes_;       // looked up only, never walked for order
  PeakLimiter limiter_;
  std::uint64_t random_;
  std::uint64_t nextSerial_ = 0;
  // The output stream: frames mixed so far, and when and how much the last Mix asked for.
  std::int64_t framesMixed_ = 0;
  double lastMixTime_ = 0;
  int lastMixFrames_ = 0;
  bool mixed_ = false;
  float masterVolume_ = 1.f;
  bool masterPaused_ = false;
};
