#pragma once

#include <filesystem>
#include <string>

struct AudioClip;

// Writes a clip as a 16-bit PCM WAV file, which every sound editor opens. False, with the
// reason in `why`, when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& why);
