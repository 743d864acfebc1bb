#pragma once

#include <cstdlib>
#include <filesystem>

// ctest names the content folder; a plain run of the binary uses the checkout's own.
inline std::filesystem::path ContentDir() {
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path() / "../../content";
}
