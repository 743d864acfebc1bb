#include "app/sound/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;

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

float MidiHz(int note) {
  return 440.f * std::exp2((note - 69) / 12.f);
}

int Offset(float seconds, int sampleRate) {
  return static_cast<int>(std::lround(seconds * sampleRate));
}

int Frames(float seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

// Bright shots and clicks are loud; interface ticks and the music sit lower so they never bury
// the fight.
void Normalise(std::vector<float>& s, float peak) {
  float most = 0.f;
  for (float v : s) most = std::max(most, std::fabs(v));
  if (most <= 0.f) return;
  const float gain = peak / most;
  for (float& v : s) v *= gain;
}

// A sample that starts or stops away from zero is heard as a click on a real speaker.
void FadeEdges(std::vector<float>& s, int sampleRate, float inSeconds, float outSeconds) {
  const int n = static_cast<int>(s.size());
  const int in = std::min(n, Frames(inSeconds, sampleRate));
  for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  const int out = std::min(n, Frames(outSeconds, sampleRate));
  for (int i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Publish(std::string name, int sampleRate, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->frequency = sampleRate;
  clip->channels = 1;
  clip->lengthSeconds = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  clip->samples = std::move(samples);
  AudioClipLibrary::Put(std::move(clip));
}

// Sound effects share one finishing step: soft edges, then the level.
void PublishEffect(std::string name, int sampleRate, std::vector<float> samples, float peak) {
  FadeEdges(samples, sampleRate, 0.001f, std::min(0.02f, samples.size() * 0.2f / sampleRate));
  Normalise(samples, peak);
  Publish(std::move(name), sampleRate, std::move(samples));
}

// A decaying sine, added in at `start` seconds.
void AddPing(std::vector<float>& s, int sr, float start, float hz, float level, float decay) {
  Sine tone(hz, sr);
  Decay env(decay, sr);
  for (int i = Offset(start, sr); i < static_cast<int>(s.size()); ++i) {
    const float e = env.Next();
    if (e < 1e-4f) break;
    s[i] += level * e * tone.Next();
  }
}

// A burst of filtered noise, added in at `start` seconds.
void AddBurst(std::vector<float>& s, int sr, Noise& noise, float start, float cutoffHz, float level,
              float decay, bool highPass = false) {
  LowPass lp(cutoffHz, sr);
  Decay env(decay, sr);
  for (int i = Offset(start, sr); i < static_cast<int>(s.size()); ++i) {
    const float e = env.Next();
    if (e < 1e-4f) break;
    const float x = noise.Next();
    const float y = lp(x);
    s[i] += level * e * (highPass ? x - y : y);
  }
}

// A mechanical click: a snap of bright noise and the short ring of the metal around it.
void AddClick(std::vector<float>& s, int sr, Noise& noise, float start, float weight) {
  AddBurst(s, sr, noise, start, 1800.f, 1.0f * weight, 0.004f, true);
  AddPing(s, sr, start, 2650.f, 0.35f, 0.012f);
  AddPing(s, sr, start, 3910.f, 0.2f, 0.008f);
  AddPing(s, sr, start + 0.002f, 190.f * (1.5f - 0.5f * weight), 0.5f * weight, 0.02f);
}

std::vector<float> Click(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.06f, sr));
  AddPing(s, sr, 0.f, 1960.f, 0.8f, 0.009f);
  AddPing(s, sr, 0.f, 3920.f, 0.25f, 0.004f);
  AddBurst(s, sr, noise, 0.f, 4000.f, 0.3f, 0.002f, true);
  return s;
}

std::vector<float> Typing(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.05f, sr));
  AddBurst(s, sr, noise, 0.f, 2500.f, 1.f, 0.003f, true);  // the type bar on the ribbon
  AddPing(s, sr, 0.f, 160.f, 0.6f, 0.012f);                // the key bottoming out
  AddPing(s, sr, 0.0015f, 3300.f, 0.15f, 0.01f);           // the frame ringing
  return s;
}

std::vector<float> DryFire(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.08f, sr));
  AddClick(s, sr, noise, 0.f, 0.6f);
  return s;
}

std::vector<float> Reload(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.6f, sr));
  AddClick(s, sr, noise, 0.04f, 0.7f);                 // magazine out
  AddBurst(s, sr, noise, 0.09f, 900.f, 0.08f, 0.06f);  // the scrape between
  AddClick(s, sr, noise, 0.38f, 1.0f);                 // magazine seated, heavier
  return s;
}

// Cloth and metal: the weapon lowered, the next one brought up and its bolt touched.
std::vector<float> WeaponSwitch(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.35f, sr));
  AddBurst(s, sr, noise, 0.f, 600.f, 0.12f, 0.08f);
  AddClick(s, sr, noise, 0.12f, 0.5f);
  AddClick(s, sr, noise, 0.26f, 0.8f);
  return s;
}

std::vector<float> Headshot(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.3f, sr));
  AddBurst(s, sr, noise, 0.f, 3000.f, 0.9f, 0.012f);  // the crunch
  AddPing(s, sr, 0.f, 1244.f, 0.6f, 0.09f);           // a helmet ring, a little out of tune
  AddPing(s, sr, 0.f, 2931.f, 0.35f, 0.05f);
  AddPing(s, sr, 0.f, 4417.f, 0.15f, 0.03f);
  return s;
}

std::vector<float> Explosion(int sr, Noise& noise) {
  const int n = Frames(1.5f, sr);
  std::vector<float> s(n);
  LowPass body(2000.f, sr), rumbleNoise(60.f, sr);
  Decay darken(0.12f, sr), blastEnv(0.35f, sr), crackEnv(0.01f, sr), rumbleEnv(0.55f, sr);
  const float rumbleIn = 0.02f * sr;
  float rumblePhase = 0.f;
  for (int i = 0; i < n; ++i) {
    // The blast darkens as it rolls away.
    const float dark = darken.Next();
    if (i % 32 == 0) body.SetCutoff(120.f + 4000.f * dark, sr);
    const float blast = body(noise.Next()) * blastEnv.Next();
    const float crack = noise.Next() * crackEnv.Next() * 0.6f;
    const float wobble = rumbleNoise(noise.Next()) * 8.f;
    rumblePhase += kTwoPi * (42.f + 10.f * wobble) / sr;
    if (rumblePhase > kTwoPi) rumblePhase -= kTwoPi;
    const float rumble =
        std::sin(rumblePhase) * rumbleEnv.Next() * std::min(1.f, i / rumbleIn) * 0.8f;
    s[i] = blast * 1.4f + crack + rumble;
  }
  FadeEdges(s, sr, 0.001f, 0.25f);
  Normalise(s, 0.95f);
  return s;
}

// What tells the guns apart: how bright and short the crack is, how deep the thump, how long
// the report rolls on, and whether the shot comes back off distant walls.
struct ShotStyle {
  float seconds;
  float crackCutoff, crackDecay, crackLevel;
  float bodyHz, bodyDecay, bodyLevel;
  float tailCutoff, tailDecay, tailLevel;
  float echoDelay, echoLevel;
  int pellets;
};

std::vector<float> Shot(int sr, Noise& noise, const ShotStyle& st) {
  const int n = Frames(st.seconds, sr);
  std::vector<float> s(n);
  for (int p = 0; p < st.pellets; ++p) {
    const float at = p == 0 ? 0.f : noise.Between(0.f, 0.006f);
    AddBurst(s, sr, noise, at, st.crackCutoff,
             st.crackLevel / std::sqrt(static_cast<float>(st.pellets)), st.crackDecay);
  }
  LowPass tail(st.tailCutoff, sr);
  Decay drop(0.008f, sr), bodyEnv(st.bodyDecay, sr), tailEnv(st.tailDecay, sr);
  float phase = 0.f;
  for (int i = 0; i < n; ++i) {
    // The thump starts sharp and falls in pitch, like the air pushed out of the barrel.
    phase += kTwoPi * st.bodyHz * (1.f + 1.5f * drop.Next()) / sr;
    if (phase > kTwoPi) phase -= kTwoPi;
    s[i] += std::sin(phase) * bodyEnv.Next() * st.bodyLevel;
    // The report rolls on duller as it fades.
    const float fade = tailEnv.Next();
    if (i % 32 == 0) tail.SetCutoff(st.tailCutoff * (0.3f + 0.7f * fade), sr);
    s[i] += tail(noise.Next()) * fade * st.tailLevel;
  }
  if (st.echoDelay > 0.f) {
    const int d = Frames(st.echoDelay, sr);
    LowPass dull(1500.f, sr);
    for (int i = d; i < n; ++i) s[i] += dull(s[i - d]) * st.echoLevel;
  }
  FadeEdges(s, sr, 0.0005f, st.seconds * 0.25f);
  Normalise(s, 0.95f);
  return s;
}

// clang-format off
constexpr struct { const char* name; ShotStyle style; } kShots[] = {
  //                    sec    crack cut/decay/level   body Hz/decay/level  tail cut/decay/level   echo      pellets
  {"pistol_fire",     {0.25f,  6000.f, 0.012f, 1.0f,   150.f, 0.03f, 0.6f,   2500.f, 0.05f, 0.5f,   0.f,   0.f,   1}},
  {"deagle_fire",     {0.40f,  4500.f, 0.018f, 1.0f,   95.f,  0.06f, 1.0f,   1800.f, 0.09f, 0.7f,   0.f,   0.f,   1}},
  {"shotgun_fire",    {0.60f,  3500.f, 0.025f, 1.2f,   70.f,  0.09f, 1.0f,   1200.f, 0.16f, 0.9f,   0.f,   0.f,   6}},
  {"rifle_fire",      {0.20f,  8000.f, 0.008f, 1.0f,   180.f, 0.025f, 0.5f,  3500.f, 0.04f, 0.45f,  0.f,   0.f,   1}},
  {"heavyRifle_fire", {0.30f,  5500.f, 0.011f, 1.0f,   120.f, 0.04f, 0.8f,   2200.f, 0.06f, 0.6f,   0.f,   0.f,   1}},
  {"sniper_fire",     {0.80f,  9000.f, 0.010f, 1.1f,   85.f,  0.07f, 0.9f,   2000.f, 0.12f, 0.6f,   0.22f, 0.35f, 1}},
  {"enemy_fire",      {0.25f,  2500.f, 0.010f, 0.7f,   160.f, 0.03f, 0.4f,   1400.f, 0.05f, 0.4f,   0.09f, 0.25f, 1}},
};
// clang-format on

// A short tune of sine-and-square notes: (midi note, start, length) in seconds.
struct Note {
  int midi;
  float start, length;
};

std::vector<float> Tune(int sr, float seconds, std::initializer_list<Note> notes,
                        float squareShare) {
  std::vector<float> s(Frames(seconds, sr));
  for (const Note& note : notes) {
    const int from = Offset(note.start, sr);
    const int len = Frames(note.length, sr);
    Sine tone(MidiHz(note.midi), sr);
    Decay fade(0.6f, sr);
    const float attack = 0.005f * sr, release = 0.03f * sr;
    for (int i = 0; i < len && from + i < static_cast<int>(s.size()); ++i) {
      const float env =
          std::min(1.f, i / attack) * std::min(1.f, (len - i) / release) * fade.Next();
      const float sine = tone.Next();
      const float square = sine >= 0.f ? 0.5f : -0.5f;
      s[from + i] += env * ((1.f - squareShare) * sine + squareShare * square);
    }
  }
  return s;
}

std::vector<float> PlayerHit(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.25f, sr));
  AddBurst(s, sr, noise, 0.f, 700.f, 1.f, 0.04f);
  const int n = static_cast<int>(s.size());
  float phase = 0.f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sr;
    phase += kTwoPi * (110.f - 50.f * t / 0.25f) / sr;
    s[i] += std::sin(phase) * std::exp(-t / 0.07f) * 0.9f;
  }
  return s;
}

// ---- The menu loop ----------------------------------------------------------------------------
// Eight bars at 120 beats a minute in D minor: Dm, Bb, Gm, A, twice. Every note is rendered on its
// own, and whatever rings past the end of the loop is folded back onto its start: the last
// sample then runs on into the first as any two neighbours do.

class Loop {
 public:
  Loop(int sampleRate, float seconds)
      : sr(sampleRate),
        n_(Frames(seconds, sampleRate)),
        s_(n_ + 3 * static_cast<std::size_t>(sampleRate)) {}

  // Where a note starting `at` frames into the loop writes; it may ring on up to three seconds.
  float* At(long long at) {
    return s_.data() + static_cast<std::size_t>(at % static_cast<long long>(n_));
  }
  long long Step16(int step) const { return std::llround(step * 0.125 * sr); }  // sixteenths

  std::vector<float> Fold() {
    for (std::size_t i = n_; i < s_.size(); ++i) s_[i - n_] += s_[i];
    s_.resize(n_);
    return std::move(s_);
  }

  const int sr;

 private:
  std::size_t n_;
  std::vector<float> s_;
};

// Fades the last few milliseconds of a note of `length` frames, so nothing stops on a step.
float Tail(long long i, long long length, float seconds, int sr) {
  return std::min(1.f, static_cast<float>(length - i) / (seconds * static_cast<float>(sr)));
}

void Kick(Loop& loop, long long at, float level) {
  const int len = Frames(0.35f, loop.sr);
  float* out = loop.At(at);
  Decay pitch(0.035f, loop.sr), env(0.16f, loop.sr);
  float phase = 0.f;
  for (int i = 0; i < len; ++i) {
    phase += kTwoPi * (45.f + 70.f * pitch.Next()) / loop.sr;
    out[i] += std::sin(phase) * env.Next() * Tail(i, len, 0.02f, loop.sr) * level;
  }
}

void Snare(Loop& loop, Noise& noise, long long at, float level) {
  const int len = Frames(0.2f, loop.sr);
  float* out = loop.At(at);
  LowPass lp(1200.f, loop.sr);
  Decay rattleEnv(0.06f, loop.sr), drumEnv(0.04f, loop.sr);
  Sine drum(185.f, loop.sr);
  const float attack = 0.001f * loop.sr;
  for (int i = 0; i < len; ++i) {
    const float x = noise.Next();
    const float hit = (x - lp(x)) * rattleEnv.Next() + drum.Next() * drumEnv.Next() * 0.6f;
    out[i] += hit * std::min(1.f, i / attack) * Tail(i, len, 0.02f, loop.sr) * level;
  }
}

void Hat(Loop& loop, Noise& noise, long long at, float level) {
  const int len = Frames(0.05f, loop.sr);
  float* out = loop.At(at);
  LowPass lp(6000.f, loop.sr);
  Decay env(0.012f, loop.sr);
  const float attack = 0.0005f * loop.sr;
  for (int i = 0; i < len; ++i) {
    const float x = noise.Next();
    out[i] +=
        (x - lp(x)) * env.Next() * std::min(1.f, i / attack) * Tail(i, len, 0.01f, loop.sr) * level;
  }
}

// A narrow pulse through a low-pass: the growl under the march.
void Bass(Loop& loop, long long at, long long length, int midi) {
  const float step = MidiHz(midi) / loop.sr;
  float* out = loop.At(at);
  LowPass lp(700.f, loop.sr);
  Decay pluck(0.1f, loop.sr);
  const float attack = 0.003f * loop.sr;
  float phase = 0.f;
  for (long long i = 0; i < length; ++i) {
    const float pulse = phase < 0.3f ? 1.f : -0.43f;  // roughly zero-mean at this width
    phase += step;
    if (phase >= 1.f) phase -= 1.f;
    const float env =
        std::min(1.f, i / attack) * (0.4f + 0.6f * pluck.Next()) * Tail(i, length, 0.015f, loop.sr);
    out[i] += lp(pulse) * env * 0.35f;
  }
}

// A chord of two slightly detuned saws per note, slow to swell and slow to fade.
void Pad(Loop& loop, long long at, long long length, const int (&chord)[3]) {
  const long long release = std::llround(0.5 * loop.sr);
  const float swell = 0.4f * loop.sr;
  float* out = loop.At(at);
  float step[6], phase[6];
  for (int v = 0; v < 6; ++v) {
    step[v] = MidiHz(chord[v / 2]) * (v % 2 ? 1.003f : 0.997f) / loop.sr;
    phase[v] = v % 2 ? 0.5f : 0.f;
  }
  LowPass lp(900.f, loop.sr);
  for (long long i = 0; i < length + release; ++i) {
    float saws = 0.f;
    for (int v = 0; v < 6; ++v) {
      saws += 2.f * phase[v] - 1.f;
      phase[v] += step[v];
      if (phase[v] >= 1.f) phase[v] -= 1.f;
    }
    float env = std::min(1.f, i / swell);
    if (i > length) env *= 1.f - static_cast<float>(i - length) / release;
    out[i] += lp(saws) * env * 0.05f;
  }
}

// Square and saw together, a touch of vibrato once the note has settled, and a quiet echo
// `echoAt` frames behind.
void Lead(Loop& loop, long long at, long long length, int midi, float level, long long echoAt,
          float echoLevel) {
  const float step = MidiHz(midi) / loop.sr;
  const long long release = std::llround(0.08 * loop.sr);
  const long long settle = std::llround(0.15 * loop.sr), deepen = std::llround(0.2 * loop.sr);
  float* out = loop.At(at);
  float* echo = loop.At(at + echoAt);
  LowPass lp(2600.f, loop.sr);
  Sine vibrato(5.f, loop.sr);
  Decay bloom(0.1f, loop.sr);
  const float attack = 0.01f * loop.sr;
  float phase = 0.f;
  for (long long i = 0; i < length + release; ++i) {
    const float depth = 0.004f * std::clamp(static_cast<float>(i - settle) / deepen, 0.f, 1.f);
    const float wave = 0.5f * (phase < 0.5f ? 1.f : -1.f) + 0.5f * (2.f * phase - 1.f);
    phase += step * (1.f + depth * vibrato.Next());
    if (phase >= 1.f) phase -= 1.f;
    float env = std::min(1.f, i / attack) * (0.7f + 0.3f * bloom.Next());
    if (i > length) env *= 1.f - static_cast<float>(i - length) / release;
    const float v = lp(wave) * env;
    out[i] += v * level;
    echo[i] += v * echoLevel;
  }
}

std::vector<float> MenuMusic(int sr, Noise& noise) {
  Loop loop(sr, 16.f);
  struct Chord {
    int root;  // the bass note
    bool major;
  };
  constexpr Chord kChords[] = {{38, false}, {34, true}, {43, false}, {45, true}};  // Dm Bb Gm A

  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = kChords[bar % 4];
    const long long barStart = loop.Step16(bar * 16);

    // Bass: driving eighths, jumping up the octave on the off-beat of two and four.
    for (int e = 0; e < 8; ++e) {
      const int note = chord.root + (e == 3 || e == 7 ? 12 : 0);
      const long long at = loop.Step16(bar * 16 + e * 2);
      Bass(loop, at, loop.Step16(bar * 16 + e * 2 + 2) - at, note);
    }
    // Pad: the chord held for the bar, low, in the octave just above the bass.
    const int padRoot = chord.root < 40 ? chord.root + 12 : chord.root;
    const int notes[3] = {padRoot, padRoot + (chord.major ? 4 : 3), padRoot + 7};
    Pad(loop, barStart, loop.Step16(bar * 16 + 16) - barStart, notes);

    // Drums: kick on one and three, snare on two and four, a marching ruff of ghost notes, hats on
    // the eighths, and a roll into the next phrase at the end of every fourth bar.
    for (int step = 0; step < 16; ++step) {
      const long long at = loop.Step16(bar * 16 + step);
      if (step == 0 || step == 8 || (bar % 2 == 1 && step == 14)) Kick(loop, at, 0.9f);
      if (step == 4 || step == 12) Snare(loop, noise, at, 0.55f);
      if (step == 7 || step == 10 || step == 15) Snare(loop, noise, at, 0.14f);
      if (bar % 4 == 3 && step >= 13) Snare(loop, noise, at, 0.25f + 0.08f * (step - 13));
      if (step % 2 == 0) Hat(loop, noise, at, step % 4 == 0 ? 0.12f : 0.07f);
    }
  }

  // The lead, in sixteenths from the top of the loop, with an echo three sixteenths behind.
  // clang-format off
  constexpr int kMelody[][3] = {  // start, length, midi
    {0, 4, 62}, {4, 4, 65}, {8, 8, 69},
    {16, 6, 70}, {22, 2, 69}, {24, 8, 65},
    {32, 4, 67}, {36, 4, 70}, {40, 4, 74}, {44, 4, 70},
    {48, 8, 73}, {56, 4, 69}, {60, 4, 64},
    {64, 4, 74}, {68, 4, 69}, {72, 4, 65}, {76, 4, 69},
    {80, 4, 70}, {84, 4, 74}, {88, 8, 77},
    {96, 4, 76}, {100, 4, 74}, {104, 4, 70}, {108, 4, 67},
    {112, 12, 69},
  };
  // clang-format on
  for (const auto& m : kMelody) {
    const long long length = loop.Step16(m[0] + m[1]) - loop.Step16(m[0]) - std::llround(0.03 * sr);
    const long long at = loop.Step16(m[0]);
    Lead(loop, at, length, m[2], 0.16f, loop.Step16(m[0] + 3) - at, 0.05f);
  }

  std::vector<float> s = loop.Fold();
  Normalise(s, 0.7f);
  return s;
}

}  // namespace

const std::vector<std::string>& GameClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"click",  "typing",   "menu_music", "explosion",
                                  "reload", "dry_fire", "headshot"};
    for (const auto& shot : kShots) n.emplace_back(shot.name);
    for (const char* later :
         {"countdown_beep", "mission_complete", "mission_failed", "pickup", "player_hit", "alarm", "weapon_switch"})
      n.emplace_back(later);
    return n;
  }();
  return names;
}

void GenerateGameClips(int sampleRate) {
  const int sr = sampleRate > 0 ? sampleRate : 44100;
  auto make = [sr](const char* name, float peak, auto build) {
    Noise noise(name);
    PublishEffect(name, sr, build(sr, noise), peak);
  };
  make("click", 0.6f, Click);
  make("typing", 0.6f, Typing);
  {
    Noise noise("menu_music");
    Publish("menu_music", sr, MenuMusic(sr, noise));  // no fades: it has to loop
  }
  {
    Noise noise("explosion");
    Publish("explosion", sr, Explosion(sr, noise));
  }
  make("reload", 0.8f, Reload);
  make("dry_fire", 0.7f, DryFire);
  make("headshot", 0.9f, Headshot);
  for (const auto& shot : kShots) {
    Noise noise(shot.name);
    Publish(shot.name, sr, Shot(sr, noise, shot.style));
  }
  make("countdown_beep", 0.6f, [](int r, Noise&) {
    return Tune(r, 0.2f, {{81, 0.f, 0.19f}}, 0.2f);
  });
  make("mission_complete", 0.7f, [](int r, Noise&) {
    return Tune(r, 1.6f,
                {{62, 0.f, 0.18f},
                 {66, 0.18f, 0.18f},
                 {69, 0.36f, 0.18f},
                 {74, 0.54f, 1.0f},
                 {62, 0.54f, 1.0f}},
                0.4f);
  });
  make("mission_failed", 0.7f, [](int r, Noise&) {
    return Tune(r, 1.8f,
                {{69, 0.f, 0.35f},
                 {65, 0.35f, 0.35f},
                 {62, 0.7f, 0.35f},
                 {61, 1.05f, 0.7f},
                 {50, 1.05f, 0.7f}},
                0.3f);
  });
  make("pickup", 0.6f, [](int r, Noise&) {
    return Tune(r, 0.2f, {{76, 0.f, 0.07f}, {83, 0.06f, 0.13f}}, 0.3f);
  });
  make("player_hit", 0.85f, PlayerHit);
  make("weapon_switch", 0.6f, WeaponSwitch);
  // A two-tone siren, looped by the level's alarm until it is switched off.
  make("alarm", 0.5f, [](int r, Noise&) {
    return Tune(r, 1.2f, {{76, 0.f, 0.3f}, {71, 0.3f, 0.3f}, {76, 0.6f, 0.3f}, {71, 0.9f, 0.3f}}, 0.6f);
  });
}
