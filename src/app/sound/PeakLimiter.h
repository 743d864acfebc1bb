#pragma once

#include <vector>

// A look-ahead peak limiter: the signal runs `latencyFrames()` late, and the gain has already
// come down by the time a peak leaves the delay, so no sample ever passes the ceiling and none
// is flattened. The gain comes back up over the release time. Nothing is allocated once it is
// built, so the sound device's thread may run it.
class PeakLimiter {
 public:
  PeakLimiter(int sampleRate, int channels, float ceiling, float lookAheadSeconds = 0.001f,
              float releaseSeconds = 0.1f);

  // In place, interleaved; what comes out is what went in `latencyFrames()` frames earlier.
  void Process(float* interleaved, int frames);
  void Reset();

  int latencyFrames() const { return lookAhead_; }
  float gain() const { return smoothed_; }  // the gain applied to the latest frame out

 private:
  float PushNeed(float need);  // the least gain needed over the last lookAhead_+1 frames

  int channels_;
  int lookAhead_;
  float ceiling_;
  float release_;  // per-frame pull of the held gain back towards 1

  // The delayed signal, lookAhead_ frames of it.
  std::vector<float> delay_;
  int delayAt_ = 0;

  // The least gain needed over the window: a queue, in a ring, of the frames that may still be
  // the least, oldest first, their needs rising towards the back.
  struct Need {
    long long frame;
    float gain;
  };
  std::vector<Need> queue_;
  int queueHead_ = 0, queueSize_ = 0;
  long long frame_ = 0;
  // The held gain, and a running box average of it over the window, which ramps it down
  // smoothly before the peak arrives.
  float held_ = 1.f;
  std::vector<float> box_;
  int boxAt_ = 0;
  double boxSum_ = 0;
  float smoothed_ = 1.f;
};
