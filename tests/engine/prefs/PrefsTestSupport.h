/*
 * Gives the store tests a temporary folder that cleans up after itself and helpers that read and
 * write whole files as raw bytes, so a test can plant a file and later compare it exactly.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace prefs_test {

// A fresh folder per test, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "redmarch-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and path can be
    // set only after it returns.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
  }
  ~TempDir() {
    // Takes the error instead of letting remove_all throw, because an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // A copy would delete the folder while the original still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

 private:
  std::filesystem::path path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string, not an exception.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
