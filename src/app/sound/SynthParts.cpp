#include "app/sound/SynthParts.h"

#include "app/sound/Biquad.h"

void FadeEdges(std::vector<float>& s, int sampleRate, float inSeconds, float outSeconds) {
  const int n = static_cast<int>(s.size());
  const int in = std::min(n, Frames(inSeconds, sampleRate));
  for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  const int out = std::min(n, Frames(outSeconds, sampleRate));
  for (int i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void AddPing(std::vector<float>& s, int sr, float start, float hz, float level, float decay) {
  Sine tone(hz, sr);
  Decay env(decay, sr);
  for (int i = Offset(start, sr); i < static_cast<int>(s.size()); ++i) {
    const float e = env.Next();
    if (e < 1e-4f) break;
    s[i] += level * e * tone.Next();
  }
}

namespace {

float Rise(int i, float attackFrames) {
  return attackFrames > 0.f ? std::min(1.f, static_cast<float>(i) / attackFrames) : 1.f;
}

}  // namespace

void AddBurst(std::vector<float>& s, int sr, Noise& noise, float start, float cutoffHz, float level,
              float decay, bool highPass, float attack) {
  LowPass lp(cutoffHz, sr);
  Decay env(decay, sr);
  const float attackFrames = attack * static_cast<float>(sr);
  const int from = Offset(start, sr);
  for (int i = from; i < static_cast<int>(s.size()); ++i) {
    const float e = env.Next() * Rise(i - from, attackFrames);
    if (e < 1e-4f && i - from > attackFrames) break;
    const float x = noise.Next();
    const float y = lp(x);
    s[i] += level * e * (highPass ? x - y : y);
  }
}

void AddBand(std::vector<float>& s, int sr, Noise& noise, float start, float hz, float q, float level,
             float decay, float attack) {
  Biquad band = Biquad::BandPass(hz, q, sr);
  Decay env(decay, sr);
  const float attackFrames = attack * static_cast<float>(sr);
  // A band-pass of white noise keeps about bandwidth/Nyquist of its power; this gives every band
  // the same level for the same `level`.
  const float makeUp = std::sqrt(std::max(1.f, q * 0.5f * static_cast<float>(sr) / hz));
  const int from = Offset(start, sr);
  for (int i = from; i < static_cast<int>(s.size()); ++i) {
    const float e = env.Next() * Rise(i - from, attackFrames);
    if (e < 1e-4f && i - from > attackFrames) break;
    s[i] += level * makeUp * e * band(noise.Next());
  }
}

void AddClick(std::vector<float>& s, int sr, Noise& noise, float start, float weight, float level) {
  AddBurst(s, sr, noise, start, 1800.f, level * weight, 0.004f, true);
  AddPing(s, sr, start, 2650.f, level * 0.35f, 0.012f);
  AddPing(s, sr, start, 3910.f, level * 0.2f, 0.008f);
  AddPing(s, sr, start + 0.002f, 190.f * (1.5f - 0.5f * weight), level * 0.5f * weight, 0.02f);
}

namespace {

// A band-limited step, rising from 0 to 1 over -kHalf..kHalf samples from the jump, in 64ths of
// a sample; less the bare step, it is what the oscillator adds around each jump.
struct StepResidual {
  static constexpr int kPerSample = 64;
  static constexpr int kHalf = BandLimitedOscillator::kHalf;
  float table[2 * kHalf * kPerSample + 1];

  StepResidual() {
    // A sinc cut a little under half the rate, under a Blackman window, summed up finely.
    constexpr double cutoff = 0.82;
    constexpr int fine = 16;
    const int n = 2 * kHalf * kPerSample;
    double sum = 0;
    std::vector<double> rising(n + 1, 0.0);
    for (int i = 0; i < n; ++i) {
      for (int f = 0; f < fine; ++f) {
        const double x = -kHalf + (i + (f + 0.5) / fine) / kPerSample;
        const double sinc = std::fabs(x) < 1e-9 ? cutoff : std::sin(3.14159265358979 * cutoff * x) / (3.14159265358979 * x);
        const double w = 0.42 + 0.5 * std::cos(3.14159265358979 * x / kHalf) + 0.08 * std::cos(2 * 3.14159265358979 * x / kHalf);
        sum += sinc * w;
      }
      rising[i + 1] = sum;
    }
    for (int i = 0; i <= n; ++i) table[i] = static_cast<float>(rising[i] / sum);
  }
  // The smooth step is looked up, the bare one subtracted after: a lookup across the bare step's
  // jump would smear it.
  float At(double x) const {
    const double p = (x + kHalf) * kPerSample;
    if (p <= 0 || p >= 2 * kHalf * kPerSample) return 0.f;
    const int i = static_cast<int>(p);
    const float frac = static_cast<float>(p - i);
    return table[i] + (table[i + 1] - table[i]) * frac - (x > 0 ? 1.f : 0.f);
  }
};

const StepResidual& Residual() {
  static const StepResidual residual;
  return residual;
}

}  // namespace

void BandLimitedOscillator::Step(double at, float height) {
  // Samples within kHalf of the jump, the newest kHalf of which are still to come.
  const StepResidual& r = Residual();
  const double t = static_cast<double>(newest_) + at;
  for (long long m = newest_ + 1 - kHalf; m <= newest_ + kHalf; ++m)
    ring_[m & (kRing - 1)] += height * r.At(static_cast<double>(m) - t);
}

float BandLimitedOscillator::Next(float width) {
  ++newest_;
  const bool saw = width < 0.f;
  ring_[newest_ & (kRing - 1)] +=
      saw ? static_cast<float>(2.0 * phase_ - 1.0) : (phase_ < width ? 1.f : -1.f);
  // Jumps between this sample and the next.
  const double next = phase_ + step_;
  if (!saw && phase_ < width && next >= width) Step((width - phase_) / step_, -2.f);
  if (next >= 1.0) Step((1.0 - phase_) / step_, saw ? -2.f : 2.f);
  phase_ = next >= 1.0 ? next - 1.0 : next;
  // The sample kHalf back has seen every jump that reaches it.
  float& out = ring_[(newest_ - kHalf) & (kRing - 1)];
  const float v = newest_ >= kHalf ? out : 0.f;
  out = 0.f;
  return v;
}

std::vector<float> Tune(int sr, float seconds, std::initializer_list<Note> notes, float squareShare) {
  std::vector<float> s(Frames(seconds, sr));
  for (const Note& note : notes) {
    const int from = Offset(note.start, sr);
    const int len = Frames(note.length, sr);
    Sine tone(MidiHz(note.midi), sr);
    BandLimitedOscillator square(MidiHz(note.midi), sr);
    Decay fade(0.6f, sr);
    const float attack = 0.005f * sr, release = 0.03f * sr;
    for (int i = 0; i < len && from + i < static_cast<int>(s.size()); ++i) {
      const float env =
          std::min(1.f, i / attack) * std::min(1.f, (len - i) / release) * fade.Next();
      s[from + i] += env * ((1.f - squareShare) * tone.Next() + squareShare * 0.5f * square.Pulse(0.5f));
    }
  }
  return s;
}
