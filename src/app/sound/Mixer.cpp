#include "app/sound/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace {

// Linear up to the knee, then bending smoothly towards full scale: a stack of gunshots gets
// denser rather than breaking up, while ordinary levels pass untouched.
float SoftClip(float x) {
  constexpr float kKnee = 0.8f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
  return x < 0.f ? -bent : bent;
}

bool Playable(const AudioClip* clip) {
  return clip && clip->frequency > 0 && clip->channels > 0 &&
         clip->samples.size() >= static_cast<std::size_t>(clip->channels);
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
  // Mix may only ever touch memory that is already there.
  voices_.reserve(kMaxVoices);
  ended_.reserve(kMaxVoices);
  letGo_.reserve(kMaxVoices);
}

void Mixer::Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                 bool oneShot) {
  {
    std::lock_guard lock(mutex_);
    ReleaseEnded();
    auto own = voices_.end();
    if (!oneShot)
      own = std::find_if(voices_.begin(), voices_.end(),
                         [&](const Voice& v) { return v.source == &source && !v.oneShot; });
    if (!Playable(clip.get())) {
      // A clip that holds no sound (headless stand-ins) still replaces what the source played.
      if (own != voices_.end()) {
        letGo_.push_back(std::move(own->clip));
        voices_.erase(own);
      }
    } else {
      Voice v;
      v.source = &source;
      v.step = static_cast<double>(clip->frequency) / sampleRate_;
      v.clip = std::move(clip);
      v.volume = std::max(0.f, volume);
      v.loop = !oneShot && source.loop;
      v.oneShot = oneShot;
      v.serial = nextSerial_++;
      if (own != voices_.end()) {
        letGo_.push_back(std::move(own->clip));
        *own = std::move(v);
      } else if (MakeRoom()) {
        voices_.push_back(std::move(v));
      }
    }
  }
  letGo_.clear();
}

bool Mixer::MakeRoom() {
  if (voices_.size() < kMaxVoices) return true;
  auto oldest = voices_.end();
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (it->oneShot && (oldest == voices_.end() || it->serial < oldest->serial)) oldest = it;
  // Every voice is some source's own clip: nothing may be cut, the new sound is not heard.
  if (oldest == voices_.end()) return false;
  letGo_.push_back(std::move(oldest->clip));
  voices_.erase(oldest);
  return true;
}

void Mixer::Stop(const AudioSource& source) {
  {
    std::lock_guard lock(mutex_);
    ReleaseEnded();
    for (Voice& v : voices_)
      if (v.source == &source) letGo_.push_back(std::move(v.clip));
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
  }
  letGo_.clear();
}

void Mixer::Pause(const AudioSource& source, bool paused) {
  {
    std::lock_guard lock(mutex_);
    ReleaseEnded();
    for (Voice& v : voices_)
      if (v.source == &source) v.paused = paused;
  }
  letGo_.clear();
}

void Mixer::SetMaster(float volume, bool paused) {
  {
    std::lock_guard lock(mutex_);
    ReleaseEnded();
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    masterPaused_ = paused;
  }
  letGo_.clear();
}

void Mixer::ReleaseEnded() {
  // clear() keeps the reserve, so the device thread finds room in ended_ again.
  for (auto& clip : ended_) letGo_.push_back(std::move(clip));
  ended_.clear();
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.f);
  std::lock_guard lock(mutex_);
  if (masterPaused_) return;  // silence, and every voice keeps its place

  bool anyEnded = false;
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const AudioClip& clip = *v.clip;
    const int ch = clip.channels;
    const float* data = clip.samples.data();
    const auto length = static_cast<double>(clip.samples.size() / ch);
    const auto last = static_cast<std::size_t>(length) - 1;
    const float gain = v.volume * masterVolume_;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) break;
        v.position = std::fmod(v.position, length);
      }
      const auto i0 = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i0));
      // Past the end is silence, unless the clip comes round again.
      const bool wrapNext = i0 == last;
      const float* a = data + i0 * ch;
      const float* b = wrapNext ? (v.loop ? data : nullptr) : a + ch;
      const float aL = a[0], aR = ch > 1 ? a[1] : a[0];
      const float bL = b ? b[0] : 0.f, bR = b ? (ch > 1 ? b[1] : b[0]) : 0.f;
      out[2 * f] += (aL + (bL - aL) * frac) * gain;
      out[2 * f + 1] += (aR + (bR - aR) * frac) * gain;
      v.position += v.step;
    }
    if (!v.loop && v.position >= length) {
      v.done = true;
      anyEnded = true;
    }
  }

  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);

  if (anyEnded) {
    for (Voice& v : voices_)
      if (v.done && ended_.size() < ended_.capacity()) ended_.push_back(std::move(v.clip));
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
  }
}
