#include "frontend/PercentText.h"

#include <cmath>

std::string PercentText(float fraction) {
  if (std::isnan(fraction)) return "NaN";
  if (std::isinf(fraction)) return fraction > 0 ? "∞" : "-∞";
  // The float is widened first and the product trimmed to 5 decimals, so a bar value summed
  // from frame steps (0.44999999) rounds like the 0.45 it stands for.
  double percent = static_cast<double>(fraction) * 100.0;
  percent = std::round(percent * 1e5) / 1e5;
  const long long whole = std::llround(percent);  // halves away from zero
  return std::to_string(whole) + "%";
}
