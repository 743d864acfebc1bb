#include "app/sound/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSource.h"

namespace {

// Above the limiter's ceiling, so whatever the limiter lets out passes untouched; only a sum that
// should never happen is bent smoothly towards full scale instead of wrapping or clipping hard.
constexpr float kKnee = 0.95f;
static_assert(kKnee > Mixer::kCeiling);

float SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1.f - kKnee) * std::tanh((a - kKnee) / (1.f - kKnee));
  return x < 0.f ? -bent : bent;
}

constexpr float kLookAheadSeconds = 0.001f;
constexpr float kReleaseSeconds = 0.1f;
// A copy made louder after it has begun glides there, rather than stepping.
constexpr double kGlideSeconds = 0.001;
// How much of a voice is listened to when judging how loud it is now.
constexpr int kLevelFrames = 256;
constexpr std::uint64_t kRandomSeed = 0x9E3779B97F4A7C15ull;
// Clips remembered for their last take before forgotten ones are swept out.
constexpr std::size_t kLastTakesBeforeSweep = 64;

bool Playable(const AudioClip* clip) {
  return clip && clip->frequency > 0 && clip->channels > 0 &&
         clip->samples.size() >= static_cast<std::size_t>(clip->channels);
}

std::function<double()> OrSteadyClock(std::function<double()> clock) {
  if (clock) return clock;
  return [] {
    using Seconds = std::chrono::duration<double>;
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
}

int Frames(double seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

}  // namespace

Mixer::Mixer(int sampleRate, std::function<double()> clock)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      clock_(OrSteadyClock(std::move(clock))),
      limiter_(sampleRate_, 2, kCeiling, kLookAheadSeconds, kReleaseSeconds),
      random_(kRandomSeed) {
  // Mix may only ever touch memory that is already there: room for a full set of voices and as
  // many again fading out beside them.
  voices_.reserve(2 * kMaxVoices);
  ended_.reserve(voices_.capacity());
  letGo_.reserve(voices_.capacity());
}

void Mixer::Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                 bool oneShot) {
  const double now = clock_();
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
      v.startFrame = StartFrame(now);
      v.level = std::max(0.f, volume);
      PickTake(clip, v);
      v.clip = std::move(clip);
      v.loop = !oneShot && source.loop;
      v.oneShot = oneShot;
      v.serial = nextSerial_++;
      if (own != voices_.end()) {
        letGo_.push_back(std::move(own->clip));
        *own = std::move(v);
      } else {
        Admit(std::move(v));
      }
    }
  }
  letGo_.clear();
}

std::int64_t Mixer::StartFrame(double time) const {
  if (!mixed_) return framesMixed_;
  // Counted from the last Mix, a request lands a constant distance ahead of what is being heard;
  // a late or stalled device cannot push it further out than two of its buffers.
  double ahead = (time - lastMixTime_) * sampleRate_;
  if (!(ahead > 0)) ahead = 0;
  ahead = std::min(ahead, 2.0 * lastMixFrames_);
  return framesMixed_ + std::llround(ahead);
}

float Mixer::Unit() {
  // xorshift64*: small, fast and the same on every machine.
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  const std::uint64_t r = random_ * 0x2545F4914F6CDD1Dull;
  return static_cast<float>(r >> 40) * (1.f / 16777216.f);
}

void Mixer::PickTake(const std::shared_ptr<const AudioClip>& clip, Voice& v) {
  std::size_t takes = 1;
  for (const auto& take : clip->takes) takes += Playable(take.get());
  std::size_t pick = 0;
  if (takes > 1) {
    const auto index = [&](std::size_t n) {
      return std::min(n - 1, static_cast<std::size_t>(Unit() * static_cast<float>(n)));
    };
    auto last = lastTakes_.find(clip.get());
    if (last != lastTakes_.end() && last->second.clip.lock() == clip) {
      pick = (last->second.take + 1 + index(takes - 1)) % takes;  // any but the last one
    } else {
      pick = index(takes);
      if (last == lastTakes_.end()) {
        if (lastTakes_.size() >= kLastTakesBeforeSweep)
          std::erase_if(lastTakes_, [](const auto& entry) { return entry.second.clip.expired(); });
        last = lastTakes_.emplace(clip.get(), LastTake{}).first;
      }
    }
    last->second = LastTake{clip, pick};
  }
  v.take = clip.get();
  for (std::size_t i = 0, seen = 0; pick > 0 && i < clip->takes.size(); ++i)
    if (Playable(clip->takes[i].get()) && ++seen == pick) v.take = clip->takes[i].get();

  float pitch = 1.f;
  if (clip->pitchVariation > 0.f)
    pitch = std::max(0.05f, 1.f + clip->pitchVariation * (2.f * Unit() - 1.f));
  if (clip->levelVariationDb > 0.f)
    v.level *= std::pow(10.f, clip->levelVariationDb * (2.f * Unit() - 1.f) / 20.f);
  v.levelTo = v.level;
  v.step = static_cast<double>(v.take->frequency) * pitch / sampleRate_;
}

void Mixer::Admit(Voice v) {
  if (v.oneShot) {
    const auto mergeFrames = static_cast<std::int64_t>(Frames(kMergeSeconds, sampleRate_));
    std::size_t copies = 0;
    auto oldest = voices_.end(), nearby = voices_.end();
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
      if (!Counts(*it) || !it->oneShot || it->clip != v.clip) continue;
      ++copies;
      const auto earlier = [](const Voice& a, const Voice& b) {
        return a.startFrame != b.startFrame ? a.startFrame < b.startFrame : a.serial < b.serial;
      };
      if (oldest == voices_.end() || earlier(*it, *oldest)) oldest = it;
      // Of the copies starting with this one, the quietest takes it on, so a volley spreads.
      if (std::abs(it->startFrame - v.startFrame) <= mergeFrames &&
          (nearby == voices_.end() || it->levelTo < nearby->levelTo ||
           (it->levelTo == nearby->levelTo && it->serial < nearby->serial)))
        nearby = it;
    }
    if (copies >= kMaxCopies) {
      if (nearby != voices_.end()) {
        Voice& c = *nearby;
        c.levelTo = std::sqrt(c.levelTo * c.levelTo + v.levelTo * v.levelTo);
        if (c.startFrame >= framesMixed_)
          c.level = c.levelTo;
        else
          c.levelStep = std::fabs(c.levelTo - c.level) / Frames(kGlideSeconds, sampleRate_);
        return;
      }
      if (!Retire(oldest)) return;
    }
  }
  if (CountedVoices() >= kMaxVoices) {
    const auto quietest = Quietest();
    // Every voice is some source's own clip: nothing may be cut, the new sound is not heard.
    if (quietest == voices_.end() || !Retire(quietest)) return;
  }
  // So many are still fading out that there is no room: rather unheard than cut off.
  if (voices_.size() < voices_.capacity()) voices_.push_back(std::move(v));
}

std::size_t Mixer::CountedVoices() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return Counts(v); }));
}

std::vector<Mixer::Voice>::iterator Mixer::Quietest() {
  // How loud a voice is about to be heard: its gain times the clip's level just ahead of it.
  const auto loudness = [](const Voice& v) {
    const AudioClip& take = *v.take;
    const auto ch = static_cast<std::size_t>(take.channels);
    const std::size_t length = take.samples.size() / ch;
    double sum = 0;
    for (int k = 0; k < kLevelFrames; ++k) {
      auto i = static_cast<std::size_t>(v.position + k * v.step);
      if (i >= length) {
        if (!v.loop) break;
        i %= length;
      }
      for (std::size_t c = 0; c < ch; ++c)
        sum += take.samples[i * ch + c] * take.samples[i * ch + c];
    }
    return static_cast<float>(std::sqrt(sum / (kLevelFrames * ch))) * v.levelTo;
  };
  auto quietest = voices_.end();
  float least = 0.f;
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (!Counts(*it) || !it->oneShot) continue;
    const float level = loudness(*it);
    if (quietest == voices_.end() || level < least ||
        (level == least && it->serial < quietest->serial)) {
      quietest = it;
      least = level;
    }
  }
  return quietest;
}

bool Mixer::Retire(std::vector<Voice>::iterator victim) {
  if (victim->startFrame >= framesMixed_) {
    // Not a sample of it has gone out yet: it can simply go.
    letGo_.push_back(std::move(victim->clip));
    voices_.erase(victim);
    return true;
  }
  // It fades where it is; the room beside the voices must hold it and the newcomer.
  if (voices_.size() >= voices_.capacity()) return false;
  victim->fading = true;
  victim->levelTo = 0.f;
  victim->levelStep = victim->level / Frames(kFadeSeconds, sampleRate_);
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
  return CountedVoices();
}

void Mixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.f);
  const double now = clock_();
  std::lock_guard lock(mutex_);
  mixed_ = true;
  lastMixTime_ = now;
  lastMixFrames_ = frames;
  // Silence at once, and the stream stands still: every voice, waiting ones too, keeps its place,
  // and so does what the limiter holds.
  if (masterPaused_) return;

  const float gain = masterVolume_ * kMixBusGain;
  bool anyEnded = false;
  for (Voice& v : voices_) {
    if (v.done) {
      anyEnded = true;
      continue;
    }
    const std::int64_t wait = v.startFrame - framesMixed_;
    if (v.paused) {
      if (wait > 0) v.startFrame += frames;
      continue;
    }
    if (wait >= frames) continue;
    MixVoice(v, out, wait > 0 ? static_cast<int>(wait) : 0, frames, gain);
    anyEnded = anyEnded || v.done;
  }
  framesMixed_ += frames;

  limiter_.Process(out, frames);
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);

  if (anyEnded) {
    for (Voice& v : voices_)
      if (v.done && v.clip && ended_.size() < ended_.capacity())
        ended_.push_back(std::move(v.clip));
    // A voice whose clip found no room waits, silent, for the next Mix.
    std::erase_if(voices_, [](const Voice& v) { return v.done && !v.clip; });
  }
}

void Mixer::MixVoice(Voice& v, float* out, int from, int frames, float gain) {
  const AudioClip& clip = *v.take;
  const int ch = clip.channels;
  const float* data = clip.samples.data();
  const auto length = static_cast<double>(clip.samples.size() / ch);
  const auto last = static_cast<std::size_t>(length) - 1;
  for (int f = from; f < frames; ++f) {
    if (v.position >= length) {
      if (!v.loop) break;
      v.position = std::fmod(v.position, length);
    }
    if (v.level != v.levelTo)
      v.level = v.level < v.levelTo ? std::min(v.levelTo, v.level + v.levelStep)
                                    : std::max(v.levelTo, v.level - v.levelStep);
    const auto i0 = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i0));
    // Past the end is silence, unless the clip comes round again.
    const bool wrapNext = i0 == last;
    const float* a = data + i0 * ch;
    const float* b = wrapNext ? (v.loop ? data : nullptr) : a + ch;
    const float aL = a[0], aR = ch > 1 ? a[1] : a[0];
    const float bL = b ? b[0] : 0.f, bR = b ? (ch > 1 ? b[1] : b[0]) : 0.f;
    const float g = v.level * gain;
    out[2 * f] += (aL + (bL - aL) * frac) * g;
    out[2 * f + 1] += (aR + (bR - aR) * frac) * g;
    v.position += v.step;
    if (v.fading && v.level <= 0.f) break;
  }
  if ((!v.loop && v.position >= length) || (v.fading && v.level <= 0.f)) v.done = true;
}
