#pragma once

#include <string>
#include <vector>

// One gun's shot: the clip's name ("rifle_fire") and how many takes of it are built.
struct GunSound {
  std::string name;
  int takes;
};

// The guns, in the order they are built: the player's six and the enemies' distant rifle.
const std::vector<GunSound>& GunSounds();

// Take `take` (0 first) of the named gun's shot, mono at `sampleRate`, before levelling.
std::vector<float> GunShot(const std::string& name, int take, int sampleRate);
