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
//
// Two pauses silence the device: the game's own `pause`, and the application's, which the engine
// sets while the application is paused (the phone gave the screen to something else, such as a
// full-screen ad). They are kept apart so that a resume never undoes a pause the game chose.
// Under the application's pause every sound stands still where it is and goes on from there at
// the resume: the sources' clip clock (`SoundTime`) stops with it, so a clip 1 s into 2 s has 1 s
// left however long the application was away, and a clip started meanwhile starts at the resume.
class AudioListener {
 public:
  static inline float volume = 1.f;
  static inline bool pause = false;

  static void SetApplicationPaused(bool paused);
  static bool applicationPaused() { return applicationPaused_; }
  // Whether the device must be silent now.
  static bool paused() { return pause || applicationPaused_; }
  // Real time in which sounds play: the engine's unscaled time less every stretch of the
  // application's pause.
  static double SoundTime();

  static void SetBackend(AudioBackend* backend) { backend_ = backend; }
  static AudioBackend* backend() { return backend_; }

  static void RecordPlay(const std::string& clipName);
  // Clip names from index `since` on; `next` receives the index after the last.
  static std::vector<std::string> Played(std::size_t since, std::size_t* next = nullptr);
  static void ResetForProcessStart();
  static void RegisterState();

 private:

  static inline AudioBackend* backend_ = nullptr;
  static inline std::vector<std::string> played_;
  static inline bool applicationPaused_ = false;
  static inline double pausedAt_ = 0;     // unscaled time the application's pause began
  static inline double pausedTotal_ = 0;  // every earlier stretch of it, in seconds
};

inline const ProcessStart::Registrar kAudioListenerStart{ProcessStart::Ring::Engine, "AudioListener",
                                                         &AudioListener::ResetForProcessStart,
                                                         &AudioListener::RegisterState};
