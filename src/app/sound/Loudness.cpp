/*
 * Runs a clip through a chain of filters, finds the sliding window with the highest mean square
 * and turns that into decibels. Both loudness figures share this path and the ear shelf, differing
 * only in their high-pass, while the peak is read from the unfiltered samples. Nothing is kept
 * between calls.
 */
#include "app/sound/Loudness.h"

#include <algorithm>
#include <cmath>

#include "app/sound/Biquad.h"

namespace {

constexpr float kSilence = -120.f;

// The broadcast meter's curve: a shelf for the head's effect on the ear, and a gentle high-pass.
Biquad EarShelf(int sr) { return Biquad::HighShelf(1681.974450955533, 0.7071752369554196, 3.999843853973347, sr); }

// The loudest 400 ms window, stepped every 10 ms, of an already weighted signal.
float LoudestWindow(const std::vector<float>& weighted, int sr) {
  const std::size_t n = weighted.size();
  if (n == 0) return kSilence;
  std::vector<double> sum(n + 1, 0.0);
  // Running totals make each window's energy a single subtraction.
  for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + double(weighted[i]) * weighted[i];
  const auto window = static_cast<std::size_t>(0.4 * sr);
  const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.01 * sr));
  double most = 0;
  for (std::size_t from = 0; from < n; from += hop) {
    const std::size_t to = std::min(n, from + window);
    // Dividing by the full window even when the clip ends sooner makes a steady 0.1 s clip read 6
    // dB below a 0.4 s one.
    most = std::max(most, (sum[to] - sum[from]) / static_cast<double>(window));
    // Later windows would hold only part of this one, so none could be louder.
    if (to == n) break;
  }
  if (most <= 0) return kSilence;
  return static_cast<float>(-0.691 + 10.0 * std::log10(most));
}

// Filters are taken by value and applied in argument order.
template <typename... Filters>
float Weighted(const std::vector<float>& s, int sr, Filters... filters) {
  std::vector<float> w(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    float x = s[i];
    ((x = filters(x)), ...);
    w[i] = x;
  }
  return LoudestWindow(w, sr);
}

}  // namespace

float PeakDb(const std::vector<float>& s) {
  float peak = 0.f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // Zero has no finite logarithm, so empty or silent clips get the floor.
  return peak > 0.f ? 20.f * std::log10(peak) : kSilence;
}

float PhoneLoudness(const std::vector<float>& s, int sr) {
  return Weighted(s, sr, EarShelf(sr), Biquad::HighPass(500, 0.7071, sr));
}

ClipLevels MeasureClip(const std::vector<float>& s, int sr) {
  ClipLevels l;
  l.seconds = sr > 0 ? static_cast<float>(s.size()) / static_cast<float>(sr) : 0.f;
  l.peakDb = PeakDb(s);
  l.loudness = Weighted(s, sr, EarShelf(sr), Biquad::HighPass(38.13547087602444, 0.5003270373238773, sr));
  l.phoneLoudness = PhoneLoudness(s, sr);
  return l;
}
