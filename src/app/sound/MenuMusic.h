#pragma once

#include <vector>

#include "app/sound/SynthParts.h"

// The menus' march: 16 s that loop without a seam, before levelling (so no fades).
std::vector<float> MenuMusicClip(int sr, Noise& noise);
