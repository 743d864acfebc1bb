#include "app/sound/PeakLimiter.h"

#include <algorithm>
#include <cmath>

PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceiling, float lookAheadSeconds,
                         float releaseSeconds)
    : channels_(std::max(1, channels)),
      lookAhead_(std::max(1, static_cast<int>(std::lround(lookAheadSeconds * sampleRate)))),
      ceiling_(ceiling),
      release_(1.f - std::exp(-1.f / (std::max(1e-4f, releaseSeconds) * static_cast<float>(sampleRate)))) {
  delay_.assign(static_cast<std::size_t>(lookAhead_) * channels_, 0.f);
  queue_.assign(lookAhead_ + 1, Need{0, 1.f});
  box_.assign(lookAhead_ + 1, 1.f);
  Reset();
}

void PeakLimiter::Reset() {
  std::fill(delay_.begin(), delay_.end(), 0.f);
  std::fill(box_.begin(), box_.end(), 1.f);
  delayAt_ = boxAt_ = queueHead_ = queueSize_ = 0;
  frame_ = 0;
  held_ = smoothed_ = 1.f;
  boxSum_ = static_cast<double>(box_.size());
}

float PeakLimiter::PushNeed(float need) {
  const int capacity = static_cast<int>(queue_.size());
  if (queueSize_ > 0 && queue_[queueHead_].frame <= frame_ - capacity) {
    queueHead_ = (queueHead_ + 1) % capacity;
    --queueSize_;
  }
  // A frame that needs less cut than a later one can never be the least again.
  while (queueSize_ > 0 && queue_[(queueHead_ + queueSize_ - 1) % capacity].gain >= need)
    --queueSize_;
  queue_[(queueHead_ + queueSize_) % capacity] = Need{frame_, need};
  ++queueSize_;
  ++frame_;
  return queue_[queueHead_].gain;
}

void PeakLimiter::Process(float* x, int frames) {
  // A hair under the ceiling, so rounding in the running average can never let a peak through.
  const float target = ceiling_ * 0.9999f;
  const int window = static_cast<int>(box_.size());
  for (int f = 0; f < frames; ++f) {
    float* in = x + static_cast<std::size_t>(f) * channels_;
    float peak = 0.f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(in[c]));
    const float least = PushNeed(peak > target ? target / peak : 1.f);

    // Every frame of the box window sees the frame now leaving the delay in its own look-ahead,
    // so their average is no more than what that frame needs.
    held_ = std::min(least, held_ + (1.f - held_) * release_);
    boxSum_ += static_cast<double>(held_) - box_[boxAt_];
    box_[boxAt_] = held_;
    boxAt_ = (boxAt_ + 1) % window;
    smoothed_ = std::min(1.f, static_cast<float>(boxSum_ / window));

    float* late = delay_.data() + static_cast<std::size_t>(delayAt_) * channels_;
    for (int c = 0; c < channels_; ++c) {
      const float out = late[c] * smoothed_;
      late[c] = in[c];
      in[c] = out;
    }
    delayAt_ = (delayAt_ + 1) % lookAhead_;
  }
}
