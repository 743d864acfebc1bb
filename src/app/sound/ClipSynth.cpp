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

float MidiHz(int note) { return 440.f * std::exp2((note - 69) / 12.f); }

int Frames(float seconds, int sampleRate) { return std::max(1, static_cast<int>(std::lround(seconds * sampleRate))); }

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

// Sound effects share one finishing step: level, then soft edges.
void PublishEffect(std::string name, int sampleRate, std::vector<float> samples, float peak) {
  Normalise(samples, peak);
  FadeEdges(samples, sampleRate, 0.001f, std::min(0.02f, samples.size() * 0.2f / sampleRate));
  Publish(std::move(name), sampleRate, std::move(samples));
}

// A decaying sine, added in at `start` seconds.
void AddPing(std::vector<float>& s, int sr, float start, float hz, float level, float decay) {
  const int from = Frames(start, sr) - 1;
  float phase = 0.f;
  const float step = kTwoPi * hz / sr;
  for (int i = std::max(0, from); i < static_cast<int>(s.size()); ++i) {
    const float t = static_cast<float>(i - from) / sr;
    const float env = std::exp(-t / decay);
    if (env < 1e-4f) break;
    s[i] += level * env * std::sin(phase);
    phase += step;
  }
}

// A burst of filtered noise, added in at `start` seconds.
void AddBurst(std::vector<float>& s, int sr, Noise& noise, float start, float cutoffHz, float level, float decay,
              bool highPass = false) {
  const int from = Frames(start, sr) - 1;
  LowPass lp(cutoffHz, sr);
  for (int i = std::max(0, from); i < static_cast<int>(s.size()); ++i) {
    const float t = static_cast<float>(i - from) / sr;
    const float env = std::exp(-t / decay);
    if (env < 1e-4f) break;
    const float x = noise.Next();
    const float y = lp(x);
    s[i] += level * env * (highPass ? x - y : y);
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
  AddPing(s, sr, 0.f, 160.f, 0.6f, 0.012f);                 // the key bottoming out
  AddPing(s, sr, 0.0015f, 3300.f, 0.15f, 0.01f);            // the frame ringing
  return s;
}

std::vector<float> DryFire(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.08f, sr));
  AddClick(s, sr, noise, 0.f, 0.6f);
  return s;
}

std::vector<float> Reload(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.6f, sr));
  AddClick(s, sr, noise, 0.04f, 0.7f);   // magazine out
  AddBurst(s, sr, noise, 0.09f, 900.f, 0.08f, 0.06f);  // the scrape between
  AddClick(s, sr, noise, 0.38f, 1.0f);  // magazine seated, heavier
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
  float rumblePhase = 0.f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sr;
    // The blast darkens as it rolls away.
    body.SetCutoff(120.f + 4000.f * std::exp(-t / 0.12f), sr);
    const float blast = body(noise.Next()) * std::exp(-t / 0.35f);
    const float crack = noise.Next() * std::exp(-t / 0.01f) * 0.6f;
    const float wobble = rumbleNoise(noise.Next()) * 8.f;
    rumblePhase += kTwoPi * (42.f + 10.f * wobble) / sr;
    const float rumble = std::sin(rumblePhase) * std::exp(-t / 0.55f) * std::min(1.f, t / 0.02f) * 0.8f;
    s[i] = blast * 1.4f + crack + rumble;
  }
  Normalise(s, 0.95f);
  FadeEdges(s, sr, 0.001f, 0.25f);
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
    AddBurst(s, sr, noise, at, st.crackCutoff, st.crackLevel / std::sqrt(static_cast<float>(st.pellets)),
             st.crackDecay);
  }
  LowPass tail(st.tailCutoff, sr);
  float phase = 0.f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sr;
    // The thump starts sharp and falls in pitch, like the air pushed out of the barrel.
    phase += kTwoPi * st.bodyHz * (1.f + 1.5f * std::exp(-t / 0.008f)) / sr;
    s[i] += std::sin(phase) * std::exp(-t / st.bodyDecay) * st.bodyLevel;
    tail.SetCutoff(st.tailCutoff * (0.3f + 0.7f * std::exp(-t / st.tailDecay)), sr);
    s[i] += tail(noise.Next()) * std::exp(-t / st.tailDecay) * st.tailLevel;
  }
  if (st.echoDelay > 0.f) {
    const int d = Frames(st.echoDelay, sr);
    LowPass dull(1500.f, sr);
    for (int i = d; i < n; ++i) s[i] += dull(s[i - d]) * st.echoLevel;
  }
  Normalise(s, 0.95f);
  FadeEdges(s, sr, 0.0005f, st.seconds * 0.25f);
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

std::vector<float> Tune(int sr, float seconds, std::initializer_list<Note> notes, float squareShare) {
  std::vector<float> s(Frames(seconds, sr));
  for (const Note& note : notes) {
    const int from = Frames(note.start, sr) - 1;
    const int len = Frames(note.length, sr);
    const float hz = MidiHz(note.midi);
    float phase = 0.f;
    for (int i = 0; i < len && from + i < static_cast<int>(s.size()); ++i) {
      const float t = static_cast<float>(i) / sr;
      const float env = std::min(1.f, t / 0.005f) * std::min(1.f, (len - i) / (0.03f * sr)) * std::exp(-t / 0.6f);
      const float sq = std::sin(phase) >= 0.f ? 1.f : -1.f;
      s[from + i] += env * ((1.f - squareShare) * std::sin(phase) + squareShare * 0.5f * sq);
      phase += kTwoPi * hz / sr;
      if (phase > kTwoPi) phase -= kTwoPi;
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
// own and added in modulo the loop length, so whatever rings past the end comes back in at the
// start: the last sample runs on into the first as any two neighbours do.

class Loop {
 public:
  Loop(int sampleRate, float seconds) : sr(sampleRate), s(Frames(seconds, sampleRate)) {}
  void Add(long long at, float v) {
    const long long n = static_cast<long long>(s.size());
    s[static_cast<std::size_t>(((at % n) + n) % n)] += v;
  }
  long long Step16(int step) const { return std::llround(step * 0.125 * sr); }  // sixteenths

  const int sr;
  std::vector<float> s;
};

void Kick(Loop& loop, long long at, float level) {
  const int len = Frames(0.35f, loop.sr);
  float phase = 0.f;
  for (int i = 0; i < len; ++i) {
    const float t = static_cast<float>(i) / loop.sr;
    phase += kTwoPi * (45.f + 70.f * std::exp(-t / 0.035f)) / loop.sr;
    const float env = std::exp(-t / 0.16f) * std::min(1.f, (len - i) / (0.02f * loop.sr));
    loop.Add(at + i, std::sin(phase) * env * level);
  }
}

void Snare(Loop& loop, Noise& noise, long long at, float level) {
  const int len = Frames(0.2f, loop.sr);
  LowPass lp(1200.f, loop.sr);
  float phase = 0.f;
  for (int i = 0; i < len; ++i) {
    const float t = static_cast<float>(i) / loop.sr;
    const float x = noise.Next();
    const float rattle = (x - lp(x)) * std::exp(-t / 0.06f);
    const float drum = std::sin(phase) * std::exp(-t / 0.04f) * 0.6f;
    phase += kTwoPi * 185.f / loop.sr;
    const float env = std::min(1.f, t / 0.001f) * std::min(1.f, (len - i) / (0.02f * loop.sr));
    loop.Add(at + i, (rattle + drum) * env * level);
  }
}

void Hat(Loop& loop, Noise& noise, long long at, float level) {
  const int len = Frames(0.05f, loop.sr);
  LowPass lp(6000.f, loop.sr);
  for (int i = 0; i < len; ++i) {
    const float t = static_cast<float>(i) / loop.sr;
    const float x = noise.Next();
    const float env = std::min(1.f, t / 0.0005f) * std::exp(-t / 0.012f) * (len - i) / len;
    loop.Add(at + i, (x - lp(x)) * env * level);
  }
}

// A narrow pulse through a low-pass: the growl under the march.
void Bass(Loop& loop, long long at, long long length, int midi) {
  const float hz = MidiHz(midi);
  LowPass lp(700.f, loop.sr);
  float phase = 0.f;
  for (long long i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / loop.sr;
    const float pulse = phase < 0.3f ? 1.f : -0.43f;  // roughly zero-mean at this width
    phase += hz / loop.sr;
    if (phase >= 1.f) phase -= 1.f;
    const float env = std::min(1.f, t / 0.003f) * (0.4f + 0.6f * std::exp(-t / 0.1f)) *
                      std::min(1.f, (length - i) / (0.015f * loop.sr));
    loop.Add(at + i, lp(pulse) * env * 0.35f);
  }
}

// Two slightly detuned saws per chord note, slow to swell and slow to fade.
void Pad(Loop& loop, long long at, long long length, int midi) {
  const long long release = std::llround(0.5 * loop.sr);
  for (float detune : {0.997f, 1.003f}) {
    const float hz = MidiHz(midi) * detune;
    LowPass lp(900.f, loop.sr);
    float phase = detune > 1.f ? 0.5f : 0.f;
    for (long long i = 0; i < length + release; ++i) {
      const float t = static_cast<float>(i) / loop.sr;
      const float saw = 2.f * phase - 1.f;
      phase += hz / loop.sr;
      if (phase >= 1.f) phase -= 1.f;
      float env = std::min(1.f, t / 0.4f);
      if (i > length) env *= 1.f - static_cast<float>(i - length) / release;
      loop.Add(at + i, lp(saw) * env * 0.05f);
    }
  }
}

// Square and saw together, a touch of vibrato once the note has settled.
void Lead(Loop& loop, long long at, long long length, int midi, float level) {
  const float hz = MidiHz(midi);
  const long long release = std::llround(0.08 * loop.sr);
  LowPass lp(2600.f, loop.sr);
  float phase = 0.f;
  for (long long i = 0; i < length + release; ++i) {
    const float t = static_cast<float>(i) / loop.sr;
    const float vibrato = 1.f + 0.004f * std::sin(kTwoPi * 5.f * t) * std::min(1.f, std::max(0.f, t - 0.15f) / 0.2f);
    const float wave = 0.5f * (phase < 0.5f ? 1.f : -1.f) + 0.5f * (2.f * phase - 1.f);
    phase += hz * vibrato / loop.sr;
    if (phase >= 1.f) phase -= 1.f;
    float env = std::min(1.f, t / 0.01f) * (0.7f + 0.3f * std::exp(-t / 0.1f));
    if (i > length) env *= 1.f - static_cast<float>(i - length) / release;
    loop.Add(at + i, lp(wave) * env * level);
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
    const int root = chord.root;
    const long long barStart = loop.Step16(bar * 16);

    // Bass: driving eighths, jumping up the octave on the off-beat of two and four.
    for (int e = 0; e < 8; ++e) {
      const int note = root + (e == 3 || e == 7 ? 12 : 0);
      Bass(loop, loop.Step16(bar * 16 + e * 2), loop.Step16(2) - loop.Step16(0), note);
    }
    // Pad: the chord held for the bar, low, in the octave just above the bass.
    const int padRoot = root < 40 ? root + 12 : root;
    for (int interval : {0, chord.major ? 4 : 3, 7}) Pad(loop, barStart, loop.Step16(16), padRoot + interval);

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
    Lead(loop, loop.Step16(m[0]), length, m[2], 0.16f);
    Lead(loop, loop.Step16(m[0] + 3), length, m[2], 0.05f);
  }

  Normalise(loop.s, 0.7f);
  return std::move(loop.s);
}

}  // namespace

const std::vector<std::string>& GameClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"click", "typing", "menu_music", "explosion", "reload", "dry_fire", "headshot"};
    for (const auto& shot : kShots) n.emplace_back(shot.name);
    for (const char* later : {"countdown_beep", "mission_complete", "mission_failed", "pickup", "player_hit"})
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
  make("countdown_beep", 0.6f, [](int r, Noise&) { return Tune(r, 0.2f, {{81, 0.f, 0.19f}}, 0.2f); });
  make("mission_complete", 0.7f, [](int r, Noise&) {
    return Tune(r, 1.6f, {{62, 0.f, 0.18f}, {66, 0.18f, 0.18f}, {69, 0.36f, 0.18f}, {74, 0.54f, 1.0f}, {62, 0.54f, 1.0f}},
                0.4f);
  });
  make("mission_failed", 0.7f, [](int r, Noise&) {
    return Tune(r, 1.8f, {{69, 0.f, 0.35f}, {65, 0.35f, 0.35f}, {62, 0.7f, 0.35f}, {61, 1.05f, 0.7f}, {50, 1.05f, 0.7f}},
                0.3f);
  });
  make("pickup", 0.6f, [](int r, Noise&) { return Tune(r, 0.2f, {{76, 0.f, 0.07f}, {83, 0.06f, 0.13f}}, 0.3f); });
  make("player_hit", 0.85f, PlayerHit);
}
