#include "app/sound/EffectClips.h"

#include "app/sound/Biquad.h"

std::vector<float> ClickClip(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.06f, sr));
  AddPing(s, sr, 0.f, 1960.f, 0.8f, 0.009f);
  AddPing(s, sr, 0.f, 3920.f, 0.25f, 0.004f);
  AddBurst(s, sr, noise, 0.f, 4000.f, 0.3f, 0.002f, true);
  return s;
}

std::vector<float> TypingClip(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.05f, sr));
  AddBurst(s, sr, noise, 0.f, 2500.f, 1.f, 0.003f, true);  // the type bar on the ribbon
  AddBand(s, sr, noise, 0.f, 1200.f, 2.f, 0.5f, 0.008f);   // the key's clack
  AddPing(s, sr, 0.f, 160.f, 0.6f, 0.012f);                // the key bottoming out
  AddPing(s, sr, 0.0015f, 3300.f, 0.15f, 0.01f);           // the frame ringing
  return s;
}

std::vector<float> DryFireClip(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.08f, sr));
  AddClick(s, sr, noise, 0.f, 0.6f);
  return s;
}

// Cloth and metal: the weapon lowered, the next one brought up and its bolt touched.
std::vector<float> WeaponSwitchClip(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.35f, sr));
  AddBand(s, sr, noise, 0.f, 900.f, 0.8f, 0.05f, 0.06f, 0.03f);
  AddClick(s, sr, noise, 0.12f, 0.5f);
  AddClick(s, sr, noise, 0.26f, 0.8f);
  return s;
}

std::vector<float> HeadshotClip(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.3f, sr));
  AddBurst(s, sr, noise, 0.f, 3000.f, 0.9f, 0.012f);  // the crunch
  AddPing(s, sr, 0.f, 1244.f, 0.6f, 0.09f);           // a helmet ring, a little out of tune
  AddPing(s, sr, 0.f, 2931.f, 0.35f, 0.05f);
  AddPing(s, sr, 0.f, 4417.f, 0.15f, 0.03f);
  return s;
}

std::vector<float> ExplosionClip(int sr, Noise& noise) {
  const int n = Frames(1.5f, sr);
  std::vector<float> s(n);
  LowPass body(2000.f, sr), rumbleNoise(60.f, sr);
  Biquad debris = Biquad::BandPass(700, 0.8, sr);
  Decay darken(0.12f, sr), blastEnv(0.35f, sr), crackEnv(0.01f, sr), rumbleEnv(0.55f, sr),
      debrisEnv(0.25f, sr);
  const float rumbleIn = 0.02f * sr;
  float rumblePhase = 0.f;
  for (int i = 0; i < n; ++i) {
    // The blast darkens as it rolls away.
    const float dark = darken.Next();
    if (i % 32 == 0) body.SetCutoff(120.f + 4000.f * dark, sr);
    const float blast = body(noise.Next()) * blastEnv.Next();
    const float crack = noise.Next() * crackEnv.Next() * 0.6f;
    // Earth and stones thrown about: what a phone's speaker makes of the blast.
    const float stones = debris(noise.Next()) * debrisEnv.Next() * 1.2f;
    const float wobble = rumbleNoise(noise.Next()) * 8.f;
    rumblePhase += kTwoPi * (42.f + 10.f * wobble) / sr;
    if (rumblePhase > kTwoPi) rumblePhase -= kTwoPi;
    const float rumble =
        std::sin(rumblePhase) * rumbleEnv.Next() * std::min(1.f, i / rumbleIn) * 0.8f;
    s[i] = blast * 1.4f + crack + stones + rumble;
  }
  FadeEdges(s, sr, 0.001f, 0.25f);
  return s;
}

// A blow to the body: a dull thud whose overtones reach the band a phone plays, under a short
// rush of breath, over the low drop a pair of headphones gives.
std::vector<float> PlayerHitClip(int sr, Noise& noise) {
  std::vector<float> s(Frames(0.25f, sr));
  AddBurst(s, sr, noise, 0.f, 700.f, 1.f, 0.04f);
  AddBand(s, sr, noise, 0.002f, 650.f, 1.5f, 0.6f, 0.035f);
  AddBand(s, sr, noise, 0.01f, 1500.f, 1.2f, 0.15f, 0.06f, 0.02f);
  const int n = static_cast<int>(s.size());
  float phase = 0.f;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sr;
    phase += kTwoPi * (330.f - 170.f * t / 0.25f) / sr;
    // A softly squared sine: its odd overtones carry the drop onto a small speaker.
    const float thud = std::tanh(2.5f * std::sin(phase)) * 0.5f;
    s[i] += thud * std::exp(-t / 0.05f);
    s[i] += std::sin(phase * 0.3333f) * std::exp(-t / 0.07f) * 0.6f;
  }
  return s;
}

std::vector<float> CountdownBeepClip(int sr, Noise&) { return Tune(sr, 0.2f, {{81, 0.f, 0.19f}}, 0.2f); }

std::vector<float> MissionCompleteClip(int sr, Noise&) {
  return Tune(sr, 1.6f,
              {{62, 0.f, 0.18f}, {66, 0.18f, 0.18f}, {69, 0.36f, 0.18f}, {74, 0.54f, 1.0f}, {62, 0.54f, 1.0f}},
              0.4f);
}

std::vector<float> MissionFailedClip(int sr, Noise&) {
  return Tune(sr, 1.8f,
              {{69, 0.f, 0.35f}, {65, 0.35f, 0.35f}, {62, 0.7f, 0.35f}, {61, 1.05f, 0.7f}, {50, 1.05f, 0.7f}},
              0.3f);
}

std::vector<float> PickupClip(int sr, Noise&) {
  return Tune(sr, 0.2f, {{76, 0.f, 0.07f}, {83, 0.06f, 0.13f}}, 0.3f);
}

// A two-tone siren, looped by the level's alarm until it is switched off.
std::vector<float> AlarmClip(int sr, Noise&) {
  return Tune(sr, 1.2f, {{76, 0.f, 0.3f}, {71, 0.3f, 0.3f}, {76, 0.6f, 0.3f}, {71, 0.9f, 0.3f}}, 0.6f);
}
