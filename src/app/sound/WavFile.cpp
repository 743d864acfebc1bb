/*
 * Builds a whole WAV image in memory, a 44-byte header followed by 16-bit samples, and writes it
 * to disk in one call. The two Put overloads only append, so the order of the calls is the file's
 * layout.
 */
#include "app/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// Appends the low `bytes` bytes of `v`, least significant first whatever the host's byte order:
// Put(out, 16, 4) adds 10 00 00 00 in hex.
void Put(std::vector<char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& why) {
  const auto channels = static_cast<std::uint32_t>(std::max(1, clip.channels));
  const auto rate = static_cast<std::uint32_t>(std::max(1, clip.frequency));
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  // The RIFF size counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  for (float v : clip.samples) {
    // NaN and infinities become silence, since rounding them to an integer has no defined result.
    // 0.5 ends up as 16384 and -1 as -32767.
    const float clamped = std::clamp(std::isfinite(v) ? v : 0.f, -1.f, 1.f);
    const auto q = static_cast<std::int16_t>(std::lround(clamped * 32767.f));
    Put(out, static_cast<std::uint16_t>(q), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    why = "cannot write " + path.string();
    return false;
  }
  return true;
}
