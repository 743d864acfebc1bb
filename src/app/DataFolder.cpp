/*
 * Picks the data folder from the environment, then proves it usable by creating it and writing a
 * trial file.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "redmarch";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "redmarch";
}

void PrepareDataFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder))
    throw StartupError("cannot create the data folder " + folder.string() + ": " +
                       (ec ? ec.message() : std::string("a file of that name is in the way")));
  // The process id keeps two games starting at once from sharing a trial file.
  const fs::path probe = folder / (".write-test-" + std::to_string(::getpid()));
  {
    std::ofstream out(probe);
    if (!out || !(out << "ok") || !out.flush()) {
      // Saved first, because building the message may change errno.
      const int err = errno;
      throw StartupError("cannot write in the data folder " + folder.string() + ": " + std::strerror(err));
    }
  }
  // The stream has closed with its block; a failed removal is ignored.
  fs::remove(probe, ec);
}
