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

void AddClick(std::vector<float>& s, int sr, Noise& noise, float start, float weight) {
  AddBurst(s, sr, noise, start, 1800.f, 1.0f * weight, 0.004f, true);
  AddPing(s, sr, start, 2650.f, 0.35f, 0.012f);
  AddPing(s, sr, start, 3910.f, 0.2f, 0.008f);
  AddPing(s, sr, start + 0.002f, 190.f * (1.5f - 0.5f * weight), 0.5f * weight, 0.02f);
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
