/*
 * Loads the kit's tuning, builds the clips from it and hands their names to the WAV writer; no
 * Game or engine is started. Errors go to `err` with status 1.
 */
#include "app/SoundDumpCommand.h"

#include <string>

#include "app/Options.h"
#include "app/GameSounds.h"
#include "engine/content/ContentFile.h"
#include "kit/KitSettings.h"
#include "app/sound/SoundDump.h"

int DumpSoundsCommand(const Options& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path content =
      options.contentDir.empty() ? std::filesystem::path(REDMARCH_DEFAULT_CONTENT_DIR) : options.contentDir;
  std::vector<std::string> clips;
  try {
    clips = GenerateGameSounds(ContentFile::LoadOrThrow(content / "kit.json", "content/kit.json", ReadKitSettings));
  } catch (const ContentError& e) {
    err << "redmarch: the content has mistakes:\n" << e.what() << '\n';
    return 1;
  }
  std::string why;
  // DumpSounds gives its reason for failing through `why`, which is printed only when it returns
  // false.
  if (!DumpSounds(clips, options.dumpSounds, out, why)) {
    err << "redmarch: " << why << '\n';
    return 1;
  }
  return 0;
}
