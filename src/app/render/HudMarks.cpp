#include "app/render/HudMarks.h"

#include <algorithm>
#include <cmath>

namespace {

// In pixels of a window 1080 high (its shorter side); the marks scale with the window.
constexpr float kReference = 1080.f;
constexpr float kArmLength = 14.f, kArmThickness = 2.5f, kOutline = 2.f;
// A steady aim still leaves the arms apart, so the centre stays visible; the widest cone is
// kept well inside the view.
constexpr float kLeastGap = 5.f, kMostGapShare = 0.25f;
constexpr Color kArmColor{1.f, 1.f, 1.f, 0.9f};
constexpr Color kOutlineColor{0.f, 0.f, 0.f, 0.45f};

constexpr float kHitRadius = 150.f, kHitThickness = 8.f;
constexpr float kHitHalfSpan = 24.f;  // degrees either side of the bearing
constexpr int kHitSegments = 12;
constexpr Color kHitColor{0.95f, 0.15f, 0.1f, 0.85f};

// On screen, 0 degrees is straight up from the centre and angles turn clockwise, as a bearing.
Vector2 Towards(float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  return {std::sin(r), -std::cos(r)};
}

}  // namespace

void HudMarks::Update(const HudFacts& facts, float width, float height) {
  lines_.clear();
  if (width <= 0 || height <= 0) return;
  const Vector2 centre{width / 2, height / 2};
  const float unit = std::min(width, height) / kReference;
  if (facts.hit) AddHitArc(facts, centre, unit);
  if (facts.crosshair) AddCrosshair(facts, centre, height, unit);
}

void HudMarks::AddCrosshair(const HudFacts& facts, Vector2 centre, float height, float unit) {
  // Where the cone's edge lands: its tangent over the half view's, times half the height.
  const float halfView = std::clamp(facts.fieldOfView, 1.f, 170.f) * 0.5f * Mathf::Deg2Rad;
  const float cone = std::clamp(facts.spreadDegrees, 0.f, 80.f) * Mathf::Deg2Rad;
  const float reach = std::tan(cone) / std::tan(halfView) * (height / 2);
  const float gap = std::clamp(reach, kLeastGap * unit, kMostGapShare * height);
  const Vector2 arms[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (const bool outline : {true, false}) {
    const float over = outline ? kOutline * unit / 2 : 0;
    for (const Vector2 a : arms)
      lines_.push_back({centre + a * (gap - over), centre + a * (gap + kArmLength * unit + over),
                        (kArmThickness + (outline ? kOutline : 0)) * unit,
                        outline ? kOutlineColor : kArmColor});
  }
}

void HudMarks::AddHitArc(const HudFacts& facts, Vector2 centre, float unit) {
  if (facts.hitAge < 0 || facts.hitAge >= kHitShowSeconds) return;
  Color color = kHitColor;
  color.a *= 1.f - facts.hitAge / kHitShowSeconds;
  const float from = facts.hitBearingDegrees - kHitHalfSpan;
  const float step = 2 * kHitHalfSpan / kHitSegments;
  for (int i = 0; i < kHitSegments; ++i) {
    const float a = from + step * static_cast<float>(i);
    lines_.push_back({centre + Towards(a) * (kHitRadius * unit),
                      centre + Towards(a + step) * (kHitRadius * unit), kHitThickness * unit,
                      color});
  }
}
