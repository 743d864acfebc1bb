/*
 * Exports each named clip and its takes as WAV files, with a table of levels measured from the
 * samples in memory, not from the files. The first failure ends the run, and nothing already
 * written is undone.
 */
#include "app/sound/SoundDump.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "app/sound/Loudness.h"
#include "app/sound/WavFile.h"
#include "engine/audio/AudioClip.h"

namespace {

void Row(std::ostream& table, const std::string& name, const ClipLevels& l) {
  char line[160];
  // Field widths match the header line in DumpSounds; change both together.
  std::snprintf(line, sizeof line, "%-24s %7.3f %8.1f %9.1f %9.1f\n", name.c_str(), l.seconds,
                l.peakDb, l.loudness, l.phoneLoudness);
  table << line;
}

}  // namespace

bool DumpSounds(const std::vector<std::string>& clips, const std::filesystem::path& folder, std::ostream& table,
                std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    why = "cannot make " + folder.string() + ": " + ec.message();
    return false;
  }
  table << "clip                     seconds  peak dB  loudness  phone LU\n";
  for (const std::string& name : clips) {
    const auto clip = AudioClipLibrary::Get(name);
    // Bare pointers, good only while `clip` keeps the takes alive.
    std::vector<std::pair<std::string, const AudioClip*>> takes = {{name, clip.get()}};
    // The clip itself counts as the first, so "shot" with two takes gives shot, shot-2 and shot-3.
    for (std::size_t i = 0; i < clip->takes.size(); ++i)
      takes.emplace_back(name + "-" + std::to_string(i + 2), clip->takes[i].get());
    for (const auto& [fileName, take] : takes) {
      if (!WriteWav(folder / (fileName + ".wav"), *take, why)) return false;
      Row(table, fileName, MeasureClip(take->samples, take->frequency));
    }
  }
  return true;
}
