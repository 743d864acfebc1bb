#include "app/sound/GunClips.h"

#include <stdexcept>

#include "app/sound/Biquad.h"
#include "app/sound/SynthParts.h"

namespace {

// What tells the guns apart on a phone's speaker, which plays from about 300 Hz up: where the
// crack sits and how short it is, the pitch and length of the punch from the chamber, the ring of
// the gun's own metal, how long the report rolls on, and what the action does after the shot.
// The thump below the phone's band is kept for headphones.
struct GunStyle {
  const char* name;
  float seconds;
  float crackHz, crackQ, crackDecay, crackLevel;
  float punchHz, punchDecay, punchLevel;  // a band of noise falling in pitch
  float ringHz, ringDecay, ringLevel;     // the metal around the chamber
  float thumpHz, thumpDecay, thumpLevel;  // below the phone's band
  float tailHz, tailDecay, tailLevel;     // the report rolling away, darkening
  int pellets;                            // a shotgun's spread of cracks
  float actionAt, actionWeight;           // the slide or bolt moving after the shot (0: none)
  float secondActionAt;                   // a pump's or bolt's second stroke (0: none)
  float echoAt, echoLevel, farEchoAt, farEchoLevel;  // reflections of the dry shot
  bool distant;                           // heard from afar: the highs and lows gone
};

// clang-format off
constexpr GunStyle kGuns[] = {
  // name           sec    crack Hz/Q/decay/level      punch Hz/decay/level   ring Hz/decay/level    thump Hz/decay/level  tail Hz/decay/level   pel  action        2nd    echo                    distant
  {"pistol_fire",     0.30f, 2400.f, 1.4f, 0.005f, 1.0f,  700.f, 0.022f, 0.55f, 3100.f, 0.025f, 0.20f,  120.f, 0.03f, 0.5f,   2000.f, 0.045f, 0.30f, 1,  0.035f, 0.45f, 0.f,   0.f,   0.f,  0.f,   0.f,  false},
  {"deagle_fire",     0.45f, 1500.f, 0.9f, 0.011f, 1.0f,  430.f, 0.055f, 0.95f, 1150.f, 0.070f, 0.28f,  80.f,  0.06f, 0.9f,   1300.f, 0.100f, 0.45f, 1,  0.05f,  0.9f,  0.f,   0.f,   0.f,  0.f,   0.f,  false},
  {"shotgun_fire",    0.70f, 800.f,  0.6f, 0.016f, 1.1f,  290.f, 0.090f, 1.00f, 0.f,    0.f,    0.f,    65.f,  0.09f, 1.0f,   700.f,  0.160f, 0.55f, 6,  0.42f,  1.0f,  0.53f, 0.f,   0.f,  0.f,   0.f,  false},
  {"rifle_fire",      0.22f, 3400.f, 1.0f, 0.004f, 1.0f,  850.f, 0.014f, 0.45f, 2200.f, 0.035f, 0.22f,  150.f, 0.025f, 0.45f, 2800.f, 0.040f, 0.30f, 1,  0.028f, 0.35f, 0.f,   0.f,   0.f,  0.f,   0.f,  false},
  {"heavyRifle_fire", 0.32f, 1900.f, 0.7f, 0.008f, 1.0f,  500.f, 0.030f, 0.70f, 1500.f, 0.030f, 0.30f,  100.f, 0.04f, 0.8f,   1600.f, 0.070f, 0.40f, 1,  0.032f, 0.6f,  0.f,   0.f,   0.f,  0.f,   0.f,  false},
  {"sniper_fire",     1.10f, 3000.f, 0.7f, 0.008f, 1.2f,  400.f, 0.070f, 0.90f, 900.f,  0.100f, 0.18f,  70.f,  0.07f, 0.9f,   1400.f, 0.150f, 0.45f, 1,  0.78f,  0.8f,  0.90f, 0.27f, 0.30f, 0.61f, 0.14f, false},
  {"enemy_fire",      0.40f, 2000.f, 0.8f, 0.007f, 0.9f,  600.f, 0.025f, 0.50f, 0.f,    0.f,    0.f,    110.f, 0.03f, 0.3f,   1500.f, 0.060f, 0.35f, 1,  0.f,    0.f,   0.f,   0.12f, 0.25f, 0.29f, 0.10f, true},
};
// clang-format on

constexpr float kActionLevel = 0.12f;

const GunStyle& Style(const std::string& name) {
  for (const GunStyle& g : kGuns)
    if (name == g.name) return g;
  throw std::invalid_argument("no gun sound " + name);
}

std::vector<float> Shot(const GunStyle& g, Noise& noise, int sr) {
  const int n = Frames(g.seconds, sr);
  std::vector<float> s(n);
  for (int p = 0; p < g.pellets; ++p) {
    const float at = p == 0 ? 0.f : noise.Between(0.f, 0.007f);
    AddBand(s, sr, noise, at, g.crackHz * noise.Between(0.9f, 1.1f), g.crackQ,
            g.crackLevel / std::sqrt(static_cast<float>(g.pellets)), g.crackDecay);
  }
  // The crack's leading edge: one bright snap, the same in every gun, which a phone plays well.
  AddBurst(s, sr, noise, 0.f, 5000.f, 0.5f * g.crackLevel, 0.0015f, true);

  Biquad punch = Biquad::BandPass(g.punchHz, 1.2, sr);
  LowPass tail(g.tailHz, sr);
  Decay punchEnv(g.punchDecay, sr), drop(0.01f, sr), thumpEnv(g.thumpDecay, sr), tailEnv(g.tailDecay, sr);
  float thumpPhase = 0.f;
  for (int i = 0; i < n; ++i) {
    // The punch starts high and falls, like the gas leaving the barrel.
    if (i % 16 == 0) punch.Reshape(Biquad::BandPass(g.punchHz * (1.f + 0.8f * drop.Next()), 1.2, sr));
    else drop.Next();
    s[i] += punch(noise.Next()) * punchEnv.Next() * g.punchLevel * 3.f;
    thumpPhase += kTwoPi * g.thumpHz / sr;
    if (thumpPhase > kTwoPi) thumpPhase -= kTwoPi;
    s[i] += std::sin(thumpPhase) * thumpEnv.Next() * g.thumpLevel;
    const float fade = tailEnv.Next();
    if (i % 32 == 0) tail.SetCutoff(g.tailHz * (0.3f + 0.7f * fade), sr);
    s[i] += tail(noise.Next()) * fade * g.tailLevel;
  }
  if (g.ringLevel > 0.f) {
    AddPing(s, sr, 0.001f, g.ringHz, g.ringLevel, g.ringDecay);
    AddPing(s, sr, 0.001f, g.ringHz * 1.53f, g.ringLevel * 0.5f, g.ringDecay * 0.6f);
  }
  // The action is small beside the shot: a slide under its ring, a pump well after the blast.
  if (g.actionAt > 0.f)
    AddClick(s, sr, noise, g.actionAt + noise.Between(0.f, 0.004f), g.actionWeight, kActionLevel);
  if (g.secondActionAt > 0.f) AddClick(s, sr, noise, g.secondActionAt, g.actionWeight, kActionLevel);

  // Reflections read the dry shot, so each comes back once, duller with distance, never as a
  // train of repeats.
  if (g.echoAt > 0.f) {
    const std::vector<float> dry = s;
    auto reflect = [&](float at, float level, float dullHz) {
      const int d = Frames(at, sr);
      Biquad dull = Biquad::LowPass(dullHz, 0.7071, sr);
      for (int i = d; i < n; ++i) s[i] += dull(dry[i - d]) * level;
    };
    reflect(g.echoAt, g.echoLevel, 1600.f);
    if (g.farEchoAt > 0.f) reflect(g.farEchoAt, g.farEchoLevel, 900.f);
  }

  if (g.distant) {
    // Air and distance take the highs at 24 dB an octave, and the ground the lows.
    Biquad lp1 = Biquad::LowPass(1700, 0.7071, sr), lp2 = Biquad::LowPass(1700, 0.7071, sr);
    Biquad hp = Biquad::HighPass(180, 0.7071, sr);
    for (float& v : s) v = hp(lp2(lp1(v)));
  }
  FadeEdges(s, sr, 0.0005f, g.seconds * 0.25f);
  return s;
}

}  // namespace

const std::vector<GunSound>& GunSounds() {
  static const std::vector<GunSound> guns = [] {
    std::vector<GunSound> out;
    for (const GunStyle& g : kGuns) out.push_back({g.name, 3});
    return out;
  }();
  return guns;
}

std::vector<float> GunShot(const std::string& name, int take, int sampleRate) {
  Noise noise(take == 0 ? name : name + "#" + std::to_string(take + 1));
  return Shot(Style(name), noise, sampleRate);
}
