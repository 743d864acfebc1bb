#include "app/sound/ClipLevelling.h"

#include <algorithm>
#include <cmath>

#include "app/sound/Loudness.h"
#include "app/sound/PeakLimiter.h"

namespace {

void Scale(std::vector<float>& s, float db) {
  const float gain = std::pow(10.f, db / 20.f);
  for (float& v : s) v *= gain;
}

// Limits in place, with the limiter's delay taken back out.
void Limit(std::vector<float>& s, int sr, float ceilingDb) {
  PeakLimiter limiter(sr, 1, std::pow(10.f, ceilingDb / 20.f), 0.001f, 0.05f);
  const int late = limiter.latencyFrames();
  s.insert(s.end(), static_cast<std::size_t>(late), 0.f);
  limiter.Process(s.data(), static_cast<int>(s.size()));
  s.erase(s.begin(), s.begin() + late);
}

}  // namespace

void LevelClip(std::vector<float>& s, int sr, float target) {
  const float before = PhoneLoudness(s, sr);
  if (before <= -119.f) return;  // silence stays silence
  const std::vector<float> dry = s;
  // Loudness rises with the gain, more slowly once the limiter works; a secant search on the dry
  // clip finds the gain in a few rounds.
  auto at = [&](float gainDb) {
    s = dry;
    Scale(s, gainDb);
    if (PeakDb(s) > kClipCeilingDb - 0.05f) Limit(s, sr, kClipCeilingDb - 0.05f);
    return PhoneLoudness(s, sr);
  };
  float g0 = target - before, l0 = at(g0);
  if (std::fabs(l0 - target) < 0.05f) return;
  float g1 = g0 + (target - l0), l1 = at(g1);
  for (int round = 0; round < 10 && std::fabs(l1 - target) >= 0.05f; ++round) {
    const float slope = std::fabs(l1 - l0) > 1e-4f ? (l1 - l0) / (g1 - g0) : 1.f;
    const float next = g1 + (target - l1) / std::clamp(slope, 0.05f, 1.f);
    g0 = g1;
    l0 = l1;
    g1 = next;
    l1 = at(g1);
  }
}
