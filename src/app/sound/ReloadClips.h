#pragma once

#include <string>
#include <vector>

// What a weapon's reload sound is built from: the weapon's name, its fire sound's family (the
// kind of gun: "pistol", "rifle", "shotgun", "sniper", ...) and how long its reload takes.
struct ReloadSound {
  std::string weapon;
  std::string family;
  float seconds = 0;
};

// The clip's name for a weapon's reload: "reload_" and the weapon's name.
std::string ReloadClipName(const std::string& weapon);

// Lasts the reload and a little ring after it. The last click (the slide, bolt or pump going
// home: "ready") falls just before the reload ends, and the magazine (or last shell) seats about
// 0.15 s before the reload ends, so the sound says "ready" when the weapon is. Before levelling.
std::vector<float> ReloadClip(const ReloadSound& reload, int sampleRate);

// When, in a reload of `seconds`, the magazine seats and the weapon is ready.
float ReloadSeatAt(float seconds);
float ReloadReadyAt(float seconds);
