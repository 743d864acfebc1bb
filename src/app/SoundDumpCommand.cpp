#include "app/SoundDumpCommand.h"

#include <string>

#include "app/Options.h"
#include "app/sound/ClipSynth.h"
#include "app/sound/SoundDump.h"

int DumpSoundsCommand(const Options& options, std::ostream& out, std::ostream& err) {
  GenerateGameClips();
  std::string why;
  if (!DumpSounds(options.dumpSounds, out, why)) {
    err << "redmarch: " << why << '\n';
    return 1;
  }
  return 0;
}
