#include "app/window/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/log/Logging.h"

SdlAudioDevice::SdlAudioDevice() : mixer_(44100) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Logging::Log(std::string("Sound is off: SDL audio did not start (") + SDL_GetError() + ")");
    return;
  }
  startedAudio_ = true;

  SDL_AudioSpec want{};
  want.freq = mixer_.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: when the hardware wants something else, SDL converts for us, and the
  // mixer keeps one fixed format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Logging::Log(std::string("Sound is off: no audio device could be opened (") + SDL_GetError() +
                 ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
    return;
  }
  Sync();
  AudioListener::SetBackend(&mixer_);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (AudioListener::backend() == &mixer_) AudioListener::SetBackend(nullptr);
  // Closing waits for a callback in progress, so the mixer is no longer read once this returns.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Sync() {
  mixer_.SetMaster(AudioListener::volume, AudioListener::paused());
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudioDevice*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}
