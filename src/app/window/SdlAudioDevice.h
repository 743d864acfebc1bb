#pragma once

#include <cstdint>

#include "app/sound/Mixer.h"

// The speaker: an SDL audio device whose thread pulls from the game's mixer, plugged into the
// engine as its audio backend. A machine without sound (a build server, a muted container) is
// normal: the device then logs one line saying why and the game carries on silent.
class SdlAudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool open() const { return device_ != 0; }
  Mixer& mixer() { return mixer_; }
  // Hands the listener's volume and pause to the mixer; the window loop calls it every frame.
  void Sync();

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  Mixer mixer_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when sound is off
  bool startedAudio_ = false;
};
