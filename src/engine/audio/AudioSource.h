#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

// Plays clips in real time: the game-speed factor does not stretch sound, the application's
// pause holds it (AudioListener::SoundTime).
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;   // sound time the clip started, moved on by pauses
  double pausedAt_ = 0;
};
