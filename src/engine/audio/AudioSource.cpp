/*
 * Tracks playback by arithmetic on Time::unscaledTime rather than by asking the backend, so
 * isPlaying answers the same with no device or with the source muted. Play stamps the start, Pause
 * stamps the pause, and UnPause shifts the start by the gap.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  startedAt_ = Time::unscaledTime;
  AudioListener::RecordPlay(clip->name);
  if (auto* b = AudioListener::backend(); b && !mute) b->Play(*this, clip, volume, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioListener::RecordPlay(oneShot->name);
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
  pausedAt_ = Time::unscaledTime;
  if (auto* b = AudioListener::backend()) b->Pause(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Started at 10, paused at 12 and resumed at 15, the start becomes 13, so 2 seconds still count
  // as played.
  startedAt_ += Time::unscaledTime - pausedAt_;
  if (auto* b = AudioListener::backend()) b->Pause(*this, false);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || paused_ || !clip) return false;
  return loop || Time::unscaledTime - startedAt_ < clip->length();
}
