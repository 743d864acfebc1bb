#pragma once

#include <string>
#include <vector>

#include "app/sound/ReloadClips.h"

// Builds every sound the game plays and puts it into AudioClipLibrary under the name the scenes
// ask for. The game ships no recordings: all of it is synthesised here, mono, at `sampleRate`,
// the same way on every run, so headless, console and window runs hold identical clips. Every
// weapon in `reloads` gets its own reload clip, timed to its reload.
void GenerateGameClips(const std::vector<ReloadSound>& reloads = {}, int sampleRate = 44100);

// The names GenerateGameClips fills (for these reloads), in the order it builds them.
std::vector<std::string> GameClipNames(const std::vector<ReloadSound>& reloads = {});

// How loud a kind of sound is made, as phone loudness (see Loudness.h): the guns loudest, the
// menus and the music well under the fight.
struct SoundCategory {
  const char* name;
  float phoneLoudness;
};
const SoundCategory& CategoryOf(const std::string& clipName);
