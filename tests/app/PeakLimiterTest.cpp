/*
 * Feeds synthetic signals through PeakLimiter, which rewrites its buffer in place and delays it by
 * latencyFrames(). Each comparison therefore sets output frame i against input frame i minus that
 * delay. The signals cover sound under the ceiling, peaks far above it, and a stereo pair with one
 * loud side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/sound/PeakLimiter.h"

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;

// The same seed gives the same samples on each run, so a failure can be repeated. The top 24 bits
// of the seed, 0 to 16777215, are divided by 8388608 and shifted down by one, giving values from
// -level up to just below +level.
std::vector<float> Noise(int frames, float level, unsigned seed) {
  std::vector<float> s(frames);
  for (float& v : s) {
    seed = seed * 1664525u + 1013904223u;
    v = level * (static_cast<float>(seed >> 8) / 8388608.f - 1.f);
  }
  return s;
}

TEST(PeakLimiterTest, WhatStaysUnderTheCeilingComesOutUntouchedOnlyLater) {
  PeakLimiter limiter(kRate, 1, kCeiling);
  const std::vector<float> in = Noise(4000, 0.85f, 1);
  std::vector<float> out = in;
  limiter.Process(out.data(), static_cast<int>(out.size()));
  const int late = limiter.latencyFrames();
  EXPECT_EQ(late, 44) << "about a millisecond";
  for (int i = 0; i < late; ++i) EXPECT_EQ(out[i], 0.f);
  for (std::size_t i = late; i < in.size(); ++i) ASSERT_EQ(out[i], in[i - late]) << i;
}

TEST(PeakLimiterTest, NoPeakPassesTheCeilingAndTheGainComesBackAfterwards) {
  struct Case {
    const char* what;
    std::vector<float> in;
  };
  std::vector<float> spike(20000, 0.f);
  spike[5000] = 12.f;
  spike[5001] = -9.f;
  std::vector<float> burst = Noise(30000, 0.2f, 2);
  // Frames 2000 to 5999 now reach up to 8, about nine times the ceiling. The 24000 frames after
  // them give the gain over half a second to recover.
  for (int i = 2000; i < 6000; ++i) burst[i] *= 40.f;  // +26 dB for 90 ms
  std::vector<float> sine(20000);
  for (int i = 0; i < 20000; ++i) sine[i] = 3.f * std::sin(2.f * 3.14159265f * 220.f * i / kRate);
  const Case cases[] = {{"a lone spike", spike}, {"a loud burst in quiet noise", burst}, {"a steady loud tone", sine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The limiter has to carry its state from one call to the next, so the block size must not
    // matter. 20000 frames in blocks of 1024 leave a last block of 544, hence the min below.
    for (const int block : {1, 64, 1024}) {
      PeakLimiter limiter(kRate, 1, kCeiling);
      std::vector<float> out = c.in;
      for (std::size_t at = 0; at < out.size(); at += block)
        limiter.Process(out.data() + at, static_cast<int>(std::min<std::size_t>(block, out.size() - at)));
      const int late = limiter.latencyFrames();
      for (std::size_t i = late; i < out.size(); ++i) {
        ASSERT_LE(std::fabs(out[i]), kCeiling) << i;
        ASSERT_GE(out[i] * c.in[i - late], 0.f) << "a sample never flips over";
      }
    }
  }
  // Half a second after the burst, the quiet noise is back at its own level.
  PeakLimiter limiter(kRate, 1, kCeiling);
  std::vector<float> out = burst;
  limiter.Process(out.data(), static_cast<int>(out.size()));
  EXPECT_GT(limiter.gain(), 0.98f);
}

TEST(PeakLimiterTest, StereoSidesAreCutTogether) {
  PeakLimiter limiter(kRate, 2, kCeiling);
  // Samples are interleaved, left then right, so 2000 frames take 4000 floats, while Process is
  // given the count in frames.
  std::vector<float> in(2 * 2000, 0.f);
  for (int f = 0; f < 2000; ++f) {
    in[2 * f] = 0.5f;
    in[2 * f + 1] = f >= 1000 && f < 1010 ? 4.f : 0.1f;
  }
  std::vector<float> out = in;
  limiter.Process(out.data(), 2000);
  const int late = limiter.latencyFrames();
  // While the right side peaks, the left is brought down by the same gain: the image holds.
  const int peak = 1000 + late;
  // Output divided by input is the gain on each side. Bringing 4 under 0.891 needs a gain of at
  // most 0.223, which puts the left side's 0.5 near 0.11, below the 0.15 allowed on the next line.
  EXPECT_NEAR(out[2 * peak + 1] / 4.f, out[2 * peak] / 0.5f, 1e-6f);
  EXPECT_LT(out[2 * peak], 0.5f * 0.3f);
}

}  // namespace
