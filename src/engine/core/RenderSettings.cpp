/*
 * Converts colours to and from hex text, one pair of digits for each channel.
 */
#include "engine/core/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

bool TryParseHtmlString(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 1, so six digits give an opaque colour.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto hi = HexDigit(text[i]);
    const auto lo = HexDigit(text[i + 1]);
    if (!hi || !lo) return false;
    // "80" reads as 8 * 16 + 0 = 128, or about 0.502.
    channels[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.f;
  }
  // Written only after every digit has parsed, which is what leaves `out` untouched on failure.
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string HtmlString(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  // Exactly '#', six digits and the terminator; the clamp in `byte` keeps each channel to two
  // digits.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buffer;
}
