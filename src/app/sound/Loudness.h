#pragma once

#include <vector>

// How loud a clip is, the way a player hears it. Loudness is the loudest 400 ms of the clip
// (silence past its end counts, so a click is quieter than a roar of the same peak), weighted
// like the ear (the broadcast loudness meter's K curve), in LUFS-like dB. Phone loudness is the
// same through a phone's speaker, which plays next to nothing below 500 Hz: the ear's shelf
// above 1.5 kHz, and a 12 dB-per-octave high-pass at 500 Hz in place of the meter's own.
struct ClipLevels {
  float seconds = 0;
  float peakDb = -120;  // dBFS of the largest sample
  float loudness = -120;
  float phoneLoudness = -120;
};

ClipLevels MeasureClip(const std::vector<float>& mono, int sampleRate);

// Just the phone loudness; what the clips are levelled by.
float PhoneLoudness(const std::vector<float>& mono, int sampleRate);

float PeakDb(const std::vector<float>& mono);
