/*
 * Tracks one source's playback by timestamps on the listener's sound clock and forwards each
 * change to the backend if there is one. State and the play record are updated before the backend
 * is asked, so isPlaying answers the same without a device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace {

// The engine tells the listener of the application's pause once something can sound; asked again
// on every start of a sound, as a later engine may sit at the same address.
void HearApplicationPause() {
  if (Engine* e = Engine::CurrentOrNull()) e->SetAudioPause(&AudioListener::SetApplicationPaused);
}

}  // namespace

void AudioSource::OnEnable() {
  HearApplicationPause();
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip) return;
  HearApplicationPause();
  playing_ = true;
  paused_ = false;
  startedAt_ = AudioListener::SoundTime();
  AudioListener::RecordPlay(clip->name);
  if (auto* b = AudioListener::backend(); b && !mute) b->Play(*this, clip, volume, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  HearApplicationPause();
  AudioListener::RecordPlay(oneShot->name);
  // One-shots leave `playing_` and `startedAt_` alone, so they neither restart the main clip nor
  // show in isPlaying.
  if (auto* b = AudioListener::backend(); b && !mute) b->Play(*this, oneShot, volume * volumeScale, true);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = paused_ = false;
  if (auto* b = AudioListener::backend()) b->Stop(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = AudioListener::SoundTime();
  if (auto* b = AudioListener::backend()) b->Pause(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Moves the start forward by the time spent paused: started at 0, paused at 1 and resumed at 4,
  // it becomes 3, so 1 second still counts as played.
  startedAt_ += AudioListener::SoundTime() - pausedAt_;
  if (auto* b = AudioListener::backend()) b->Pause(*this, false);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_ || !clip) return false;
  // A clip's natural end is found only here by elapsed time; `playing_` stays set until Stop.
  return loop || AudioListener::SoundTime() - startedAt_ < clip->length();
}
