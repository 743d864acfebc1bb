/*
 * Turns a strict seven-character colour text into channels from 0 to 1.
 */
#include "scenes/HexColor.h"

#include <charconv>

std::optional<Color> ParseHexColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3] = {};
  for (int i = 0; i < 3; ++i) {
    const char* first = text.data() + 1 + 2 * i;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // Parsing stops at the first non-hex character, so "1G" yields 1 without error; only the end
    // check refuses it.
    if (error != std::errc() || end != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], 1.f};
}
