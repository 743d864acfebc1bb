#pragma once

#include <vector>

#include "app/sound/SynthParts.h"

// The clips that are neither guns, reloads nor the menu's music, before levelling. Each takes
// the sample rate and the clip's own noise.
std::vector<float> ClickClip(int sr, Noise& noise);
std::vector<float> TypingClip(int sr, Noise& noise);
std::vector<float> DryFireClip(int sr, Noise& noise);
std::vector<float> WeaponSwitchClip(int sr, Noise& noise);
std::vector<float> HeadshotClip(int sr, Noise& noise);
std::vector<float> ExplosionClip(int sr, Noise& noise);
std::vector<float> PlayerHitClip(int sr, Noise& noise);
std::vector<float> CountdownBeepClip(int sr, Noise& noise);
std::vector<float> MissionCompleteClip(int sr, Noise& noise);
std::vector<float> MissionFailedClip(int sr, Noise& noise);
std::vector<float> PickupClip(int sr, Noise& noise);
std::vector<float> AlarmClip(int sr, Noise& noise);
