#include "app/sound/MenuMusic.h"

namespace {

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
  float* out = loop.At(at);
  BandLimitedOscillator osc(MidiHz(midi), loop.sr);
  LowPass lp(700.f, loop.sr);
  Decay pluck(0.1f, loop.sr);
  const float attack = 0.003f * loop.sr;
  for (long long i = 0; i < length; ++i) {
    // At this width a pulse from -1 to 1 sits 0.4 above zero; this takes it back to the middle.
    const float pulse = 0.715f * (osc.Pulse(0.3f) + 0.4f);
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
  std::vector<BandLimitedOscillator> saw;
  for (int v = 0; v < 6; ++v)
    saw.emplace_back(MidiHz(chord[v / 2]) * (v % 2 ? 1.003f : 0.997f), loop.sr, v % 2 ? 0.5f : 0.f);
  LowPass lp(900.f, loop.sr);
  for (long long i = 0; i < length + release; ++i) {
    float saws = 0.f;
    for (auto& osc : saw) saws += osc.Saw();
    float env = std::min(1.f, i / swell);
    if (i > length) env *= 1.f - static_cast<float>(i - length) / release;
    out[i] += lp(saws) * env * 0.05f;
  }
}

// Square and saw together, a touch of vibrato once the note has settled, and a quiet echo
// `echoAt` frames behind.
void Lead(Loop& loop, long long at, long long length, int midi, float level, long long echoAt,
          float echoLevel) {
  const float hz = MidiHz(midi);
  const long long release = std::llround(0.08 * loop.sr);
  const long long settle = std::llround(0.15 * loop.sr), deepen = std::llround(0.2 * loop.sr);
  float* out = loop.At(at);
  float* echo = loop.At(at + echoAt);
  LowPass lp(2600.f, loop.sr);
  Sine vibrato(5.f, loop.sr);
  Decay bloom(0.1f, loop.sr);
  const float attack = 0.01f * loop.sr;
  BandLimitedOscillator square(hz, loop.sr), saw(hz, loop.sr);
  for (long long i = 0; i < length + release; ++i) {
    const float depth = 0.004f * std::clamp(static_cast<float>(i - settle) / deepen, 0.f, 1.f);
    const float wave = 0.5f * square.Pulse(0.5f) + 0.5f * saw.Saw();
    const float bent = hz * (1.f + depth * vibrato.Next());
    square.SetPitch(bent, loop.sr);
    saw.SetPitch(bent, loop.sr);
    float env = std::min(1.f, i / attack) * (0.7f + 0.3f * bloom.Next());
    if (i > length) env *= 1.f - static_cast<float>(i - length) / release;
    const float v = lp(wave) * env;
    out[i] += v * level;
    echo[i] += v * echoLevel;
  }
}

}  // namespace

std::vector<float> MenuMusicClip(int sr, Noise& noise) {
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

  return loop.Fold();
}

