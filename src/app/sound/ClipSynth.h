#pragma once

#include <string>
#include <vector>

// Builds every sound the game plays and puts it into AudioClipLibrary under the name the scenes
// ask for. The game ships no recordings: all of it is synthesised here, mono, at `sampleRate`,
// the same way on every run, so headless, console and window runs hold identical clips.
void GenerateGameClips(int sampleRate = 44100);

// The names GenerateGameClips fills, in the order it builds them.
const std::vector<std::string>& GameClipNames();
