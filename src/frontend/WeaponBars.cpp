#include "frontend/WeaponBars.h"

#include <algorithm>
#include <cmath>

#include "kit/KitSettings.h"

namespace {

constexpr float kFullVolley = 200.f;  // an enemy's full health
constexpr float kFullRange = 200.f;   // metres of full damage
constexpr float kFullShotsPerSecond = 12.f;
constexpr float kHalfAccuracySpread = 0.5f;  // degrees of aimed cone that halve the bar

int Bar(float share) {
  return static_cast<int>(std::lround(100.f * std::clamp(share, 0.f, 1.f)));
}

}  // namespace

WeaponBars BarsFor(const WeaponProfile& p) {
  WeaponBars bars;
  bars.damage = Bar(p.damage * static_cast<float>(std::max(1, p.pellets)) / kFullVolley);
  bars.range = Bar(std::sqrt(std::max(0.f, p.falloffStart) / kFullRange));
  bars.fireRate = Bar(p.fireInterval > 0 ? 1.f / p.fireInterval / kFullShotsPerSecond : 0.f);
  bars.accuracy = Bar(1.f / (1.f + std::max(0.f, p.aimSpread) / kHalfAccuracySpread));
  return bars;
}
