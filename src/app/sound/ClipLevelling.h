#pragma once

#include <vector>

// The loudest any generated clip may peak, in dBFS: a little room for a phone's own
// resampling and output stage.
inline constexpr float kClipCeilingDb = -1.f;

// Brings a clip to `phoneLoudness` (see Loudness.h), whatever its peak: where reaching it would
// take a peak past the ceiling, the peak is brought down by a look-ahead limiter (as a mastering
// engineer would) and the gain found again. The clip keeps its length and its silent edges.
void LevelClip(std::vector<float>& samples, int sampleRate, float phoneLoudness);
