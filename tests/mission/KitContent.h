#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/content/ContentFile.h"
#include "kit/KitSettings.h"

// The shipped kit tuning, so the mission's tests fight the kit's real enemies.
inline KitSettings LoadKitSettings() {
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  const std::filesystem::path folder = dir ? dir : std::filesystem::path(__FILE__).parent_path() / "../../content";
  return ContentFile::LoadOrThrow(folder / "kit.json", "content/kit.json", ReadKitSettings);
}
