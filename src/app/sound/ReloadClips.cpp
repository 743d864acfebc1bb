#include "app/sound/ReloadClips.h"

#include <algorithm>

#include "app/sound/SynthParts.h"

std::string ReloadClipName(const std::string& weapon) { return "reload_" + weapon; }

float ReloadSeatAt(float seconds) { return std::max(0.2f, seconds - 0.15f); }
float ReloadReadyAt(float seconds) { return std::max(0.3f, seconds - 0.03f); }

namespace {

// A magazine sliding along its well: a soft rise, no step.
void Slide(std::vector<float>& s, int sr, Noise& noise, float from, float length, float hz) {
  AddBand(s, sr, noise, from, hz, 1.5f, 0.07f, length * 0.5f, length * 0.6f);
}

// Cloth and the pouch: the hand going for the next magazine.
void Rustle(std::vector<float>& s, int sr, Noise& noise, float at) {
  AddBand(s, sr, noise, at, 1100.f, 0.7f, 0.035f, 0.08f, 0.05f);
}

}  // namespace

std::vector<float> ReloadClip(const ReloadSound& r, int sr) {
  const float seconds = std::max(0.5f, r.seconds);
  const float seat = ReloadSeatAt(seconds), ready = ReloadReadyAt(seconds);
  std::vector<float> s(Frames(seconds + 0.12f, sr));
  Noise noise(ReloadClipName(r.weapon));
  if (r.family == "shotgun") {
    // Shells pushed in one by one, then the pump: back as the last shell seats, forward: ready.
    const float first = 0.25f, last = seat - 0.3f;
    const int shells = std::max(2, static_cast<int>((last - first) / 0.32f) + 1);
    for (int i = 0; i < shells; ++i) {
      const float at = first + (last - first) * static_cast<float>(i) / static_cast<float>(shells - 1);
      Slide(s, sr, noise, at - 0.06f, 0.07f, 1400.f);
      AddClick(s, sr, noise, at, 0.55f);
    }
    Slide(s, sr, noise, seat - 0.01f, 0.1f, 900.f);
    AddClick(s, sr, noise, seat, 0.9f);
    AddClick(s, sr, noise, ready, 1.0f);
  } else if (r.family == "sniper") {
    // The bolt up and back, the magazine swapped, the bolt forward as it seats, then down: ready.
    AddClick(s, sr, noise, 0.15f, 0.6f);
    Slide(s, sr, noise, 0.2f, 0.12f, 1800.f);
    AddClick(s, sr, noise, 0.34f, 0.8f);
    AddClick(s, sr, noise, 0.6f, 0.6f);  // magazine out
    Rustle(s, sr, noise, std::min(0.9f, seat - 0.9f));
    Slide(s, sr, noise, seat - 0.55f, 0.3f, 1200.f);
    AddClick(s, sr, noise, seat - 0.45f, 0.9f);  // magazine in
    Slide(s, sr, noise, seat - 0.14f, 0.13f, 1800.f);
    AddClick(s, sr, noise, seat, 0.85f);
    AddClick(s, sr, noise, ready, 1.0f);
  } else {
    // Pistols and rifles: the catch, the empty magazine out, the hand to the pouch, the full one
    // in and seated, then the slide or the bolt let go: ready.
    const bool pistol = r.family == "pistol" || r.family == "deagle";
    AddClick(s, sr, noise, 0.12f, pistol ? 0.5f : 0.6f);
    Slide(s, sr, noise, 0.15f, 0.15f, pistol ? 1600.f : 1100.f);
    Rustle(s, sr, noise, std::max(0.32f, seat * 0.45f));
    Slide(s, sr, noise, seat - 0.2f, 0.19f, pistol ? 1600.f : 1100.f);
    AddClick(s, sr, noise, seat, 1.0f);
    AddClick(s, sr, noise, ready, pistol ? 0.8f : 0.9f);
  }
  FadeEdges(s, sr, 0.001f, 0.02f);
  return s;
}
