#pragma once

#include <filesystem>
#include <string>

// Writes what the current OpenGL frame holds (before it is swapped) as a PNG of `width`×`height`
// pixels. Returns an empty string, or why it could not.
std::string WriteScreenshot(const std::filesystem::path& file, int width, int height);
