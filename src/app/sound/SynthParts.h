#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// The pieces every generated clip is made of. All of it is plain arithmetic on floats, so the
// same clip comes out on every run and every machine.

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.f * kPi;

// Each clip draws from its own generator seeded by its name, so reworking one sound never
// changes the others, and every run of the game sounds the same.
class Noise {
 public:
  explicit Noise(std::string_view seedText) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : seedText) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    state_ = h ? h : 0x9e3779b9u;
  }
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.f / 16777216.f) - 1.f;
  }
  float Between(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

 private:
  std::uint32_t state_;
};

// One-pole low-pass; cheap, and gentle enough that its own colour does not show.
class LowPass {
 public:
  LowPass(float cutoffHz, int sampleRate) { SetCutoff(cutoffHz, sampleRate); }
  void SetCutoff(float cutoffHz, int sampleRate) {
    a_ = 1.f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(sampleRate));
  }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1.f;
  float y_ = 0.f;
};

// exp(-t / seconds), one sample after another, for the price of a multiply.
class Decay {
 public:
  Decay(float seconds, int sampleRate)
      : k_(std::exp(-1.f / (seconds * static_cast<float>(sampleRate)))) {}
  float Next() {
    const float v = v_;
    v_ *= k_;
    return v;
  }

 private:
  float k_;
  float v_ = 1.f;
};

// A sine of fixed pitch by rotation; starts at zero phase. Double state keeps it steady over a
// whole bar.
class Sine {
 public:
  Sine(float hz, int sampleRate) {
    const double w = 2.0 * 3.14159265358979323846 * hz / sampleRate;
    c_ = std::cos(w);
    s_ = std::sin(w);
  }
  float Next() {
    const double y = y_;
    const double x = x_ * c_ - y_ * s_;
    y_ = x_ * s_ + y_ * c_;
    x_ = x;
    return static_cast<float>(y);
  }

 private:
  double c_, s_;
  double x_ = 1.0, y_ = 0.0;
};

// Saws and pulses whose jumps are drawn as a band-limited step (a windowed sinc, integrated)
// instead of a bare one, so their upper partials do not fold back below the note as
// out-of-tune whistles. The step reaches both ways, so the wave comes out kHalf samples late.
class BandLimitedOscillator {
 public:
  static constexpr int kHalf = 16;

  BandLimitedOscillator(float hz, int sampleRate, float startPhase = 0.f)
      : step_(static_cast<double>(hz) / sampleRate), phase_(startPhase) {}

  void SetPitch(float hz, int sampleRate) { step_ = static_cast<double>(hz) / sampleRate; }
  // -1..1 rising ramp.
  float Saw() { return Next(-1.f); }
  // +1 for the first `width` of each cycle, then -1; width 0.5 is a square.
  float Pulse(float width) { return Next(width); }

 private:
  float Next(float width);  // width < 0: a saw
  void Step(double at, float height);  // a jump of `height` at `at` samples after the newest

  static constexpr int kRing = 64;  // more than 2 * kHalf + 1, a power of two
  // In double: a float phase rounds the same way every few cycles, and that pattern is heard as
  // a faint second tone.
  double step_;
  double phase_;
  float ring_[kRing] = {};
  long long newest_ = -1;
};

inline float MidiHz(int note) { return 440.f * std::exp2((note - 69) / 12.f); }

inline int Offset(float seconds, int sampleRate) {
  return static_cast<int>(std::lround(seconds * sampleRate));
}

inline int Frames(float seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

// A sample that starts or stops away from zero is heard as a click on a real speaker.
void FadeEdges(std::vector<float>& s, int sampleRate, float inSeconds, float outSeconds);

// A decaying sine, added in at `start` seconds.
void AddPing(std::vector<float>& s, int sr, float start, float hz, float level, float decay);

// A burst of filtered noise, added in at `start` seconds, rising over `attack` seconds (a
// scrape or a rustle swells; a snap does not).
void AddBurst(std::vector<float>& s, int sr, Noise& noise, float start, float cutoffHz, float level,
              float decay, bool highPass = false, float attack = 0.f);

// Noise through a band-pass around `hz`, added in at `start` seconds.
void AddBand(std::vector<float>& s, int sr, Noise& noise, float start, float hz, float q, float level,
             float decay, float attack = 0.f);

// A mechanical click: a snap of bright noise and the short ring of the metal around it. Heavier
// clicks ring lower and longer; `level` scales the whole click.
void AddClick(std::vector<float>& s, int sr, Noise& noise, float start, float weight, float level = 1.f);

// A short tune of sine-and-square notes.
struct Note {
  int midi;
  float start, length;  // seconds
};
std::vector<float> Tune(int sr, float seconds, std::initializer_list<Note> notes, float squareShare);
