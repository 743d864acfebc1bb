/*
 * Measures how much of an oscillator's power lands away from the harmonics of its note. Each case
 * renders 65536 samples of a saw or a square, windows and transforms them, and sorts the
 * spectrum's power into on and off the harmonics; the ratio must stay under -40 dB.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "app/sound/SynthParts.h"

namespace {

using Complex = std::complex<double>;

// In-place radix-2 transform: bit-reversal reordering first, then butterflies over spans of 2, 4,
// 8 and so on. The length must be a power of two.
void Fft(std::vector<Complex>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const Complex turn = std::polar(1.0, -2 * 3.14159265358979323846 / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      Complex w = 1;
      for (std::size_t j = 0; j < len / 2; ++j, w *= turn) {
        const Complex u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
      }
    }
  }
}

// The power lying off the note's harmonics (aliases folded back from above half the rate),
// against the power on them, in dB.
double OffHarmonicDb(const std::vector<float>& s, double hz, int sr) {
  std::vector<Complex> a(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    a[i] = s[i] * (0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * static_cast<double>(i) / (s.size() - 1)));
  Fft(a);
  const double binHz = static_cast<double>(sr) / static_cast<double>(s.size());
  double on = 0, off = 0;
  for (std::size_t k = 1; k < s.size() / 2; ++k) {
    const double ratio = static_cast<double>(k) * binHz / hz;
    // The window spreads a pure tone over neighbouring bins, so four bins either side still count
    // as the harmonic: at 44100 / 65536 = 0.67 Hz a bin, that is about 2.7 Hz. Bins nearer to 0 Hz
    // than to the note count as off.
    const bool harmonic = std::round(ratio) >= 1 && std::fabs(ratio - std::round(ratio)) * hz < 4 * binHz;
    (harmonic ? on : off) += std::norm(a[k]);
  }
  return 10 * std::log10(off / on);
}

TEST(BandLimitedOscillatorTest, SawsAndSquaresFoldNoAudibleAliasesBack) {
  // A bare saw at these pitches puts 11 to 19 dB of its power off its harmonics.
  constexpr int sr = 44100;
  for (const double hz : {440.0, 1244.5, 2489.0})
    for (const bool square : {false, true}) {
      SCOPED_TRACE(testing::Message() << hz << (square ? " Hz square" : " Hz saw"));
      BandLimitedOscillator osc(static_cast<float>(hz), sr);
      std::vector<float> s(1 << 16);
      for (float& v : s) v = square ? osc.Pulse(0.5f) : osc.Saw();
      EXPECT_LT(OffHarmonicDb(s, hz, sr), -40.0);
    }
}

}  // namespace
