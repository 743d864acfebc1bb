#include "app/render/HudMarks.h"

#include <algorithm>
#include <cmath>

#include "scenes/UiKit.h"

namespace {

// In pixels of a window 1080 high (its shorter side); the marks scale with the window.
constexpr float kReference = 1080.f;
constexpr float kArmLength = 14.f, kArmThickness = 4.f, kOutline = 3.f;
// A steady aim still leaves the arms apart, so the centre stays visible; the widest cone is
// kept well inside the view.
constexpr float kLeastGap = 5.f, kMostGapShare = 0.25f;
constexpr Color kArmColor{1.f, 1.f, 1.f, 0.95f};
constexpr Color kOnEnemyColor{1.f, 0.18f, 0.12f, 1.f};
constexpr Color kOutlineColor{0.f, 0.f, 0.f, 0.6f};

constexpr float kHitRadius = 150.f, kHitThickness = 8.f;
constexpr float kHitHalfSpan = 24.f;  // degrees either side of the bearing
constexpr int kHitSegments = 12;
constexpr Color kHitColor{0.95f, 0.15f, 0.1f, 0.85f};

// A landed shot's cross: its four strokes on the diagonals, clear of the crosshair's arms.
struct MarkStyle {
  float seconds, gap, length, thickness;
  Color color;
};
constexpr Color kGold{1.f, 0.78f, 0.15f, 1.f};
MarkStyle StyleOf(HitMark mark) {
  switch (mark) {
    case HitMark::Hit: return {0.25f, 9, 9, 3, {1, 1, 1, 1}};
    case HitMark::Head: return {0.35f, 9, 12, 4, kGold};
    case HitMark::Kill: return {0.5f, 11, 18, 5.5f, kOnEnemyColor};
    case HitMark::HeadKill: return {0.6f, 11, 22, 6.5f, kGold};
    case HitMark::None: break;
  }
  return {0, 0, 0, 0, {}};
}

constexpr Color kRadarFace{0.02f, 0.03f, 0.04f, 0.55f};
constexpr Color kRadarRim{1.f, 1.f, 1.f, 0.55f};
constexpr Color kEnemyDot{1.f, 0.2f, 0.15f, 1.f};
constexpr int kRimSegments = 32;
constexpr float kHeaderHalfWidth = 380;  // the mission header's, on the canvas
constexpr float kPointerSize = 26.f, kEdgeMargin = 48.f;

// On screen, 0 degrees is straight up from the centre and angles turn clockwise, as a bearing.
Vector2 Towards(float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  return {std::sin(r), -std::cos(r)};
}

float Length(Vector2 v) { return std::hypot(v.x, v.y); }

// A triangle with its tip at `tip`, pointing along the unit `way`.
HudTriangle Pointer(Vector2 tip, Vector2 way, float size, Color color) {
  const Vector2 side{-way.y, way.x};
  const Vector2 base = tip - way * size;
  return {tip, base + side * (size * 0.6f), base - side * (size * 0.6f), color};
}

}  // namespace

float HudMarks::VignetteFor(float health, float hitAge) {
  float red = 0;
  if (health < kLowHealth) red = 0.35f + 0.4f * (1.f - std::max(health, 0.f) / kLowHealth);
  if (hitAge >= 0 && hitAge < kPulseSeconds) red += 0.6f * (1.f - hitAge / kPulseSeconds);
  return std::min(red, 1.f);
}

void HudMarks::Update(const HudFacts& facts, float width, float height) {
  lines_.clear();
  discs_.clear();
  triangles_.clear();
  vignette_ = 0;
  grey_ = 0;
  radarRadius_ = 0;
  if (width <= 0 || height <= 0) return;
  const Vector2 centre{width / 2, height / 2};
  const float unit = std::min(width, height) / kReference;
  // The canvas's own scale, so the radar keeps to the widgets' layout below the banner strip.
  const float scale = std::min(width / 1920.f, height / 1080.f);
  if (facts.alive) {
    vignette_ = VignetteFor(facts.health, facts.hit ? facts.hitAge : -1.f);
    AddRadar(facts, width, scale);
    AddPointers(facts, width, height, scale);
  }
  if (facts.deathAge >= 0) grey_ = std::min(static_cast<float>(facts.deathAge) / kGreySeconds, 1.f);
  if (facts.hit) AddHitArc(facts, centre, unit);
  if (facts.crosshair) AddCrosshair(facts, centre, height, unit);
  if (facts.alive) AddHitMark(facts, centre, unit);  // through a scope too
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
                        outline ? kOutlineColor : facts.onEnemy ? kOnEnemyColor : kArmColor});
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

void HudMarks::AddHitMark(const HudFacts& facts, Vector2 centre, float unit) {
  const MarkStyle style = StyleOf(facts.hitMark);
  if (facts.hitMarkAge < 0 || facts.hitMarkAge >= style.seconds) return;
  const float fade = 1.f - facts.hitMarkAge / style.seconds;
  Color color = style.color;
  color.a *= fade;
  Color outline = kOutlineColor;
  outline.a *= fade;
  // A kill's cross bursts outwards as it fades.
  const bool kill = facts.hitMark == HitMark::Kill || facts.hitMark == HitMark::HeadKill;
  const float gap = (style.gap + (kill ? 10.f * (1.f - fade) : 0.f)) * unit;
  const float k = 1 / std::sqrt(2.f);
  const Vector2 ways[] = {{k, -k}, {k, k}, {-k, k}, {-k, -k}};
  for (const bool dark : {true, false}) {
    const float over = dark ? 1.5f * unit : 0;
    for (const Vector2 w : ways)
      lines_.push_back({centre + w * (gap - over), centre + w * (gap + style.length * unit + over),
                        (style.thickness + (dark ? 3.f : 0.f)) * unit, dark ? outline : color});
  }
}

void HudMarks::AddRadar(const HudFacts& facts, float width, float scale) {
  radarRadius_ = kRadarRadius * scale;
  // Beside the header's right end (the header is held by the screen's middle), below the banner
  // strip and clear of the weapons button in the top-right corner and the help cards on the left.
  radarCentre_ = Vector2{width / 2 + (kHeaderHalfWidth + kRadarMargin + kRadarRadius) * scale,
                         (UiKit::kTopBannerStrip + kRadarMargin + kRadarRadius) * scale};
  discs_.push_back({radarCentre_, radarRadius_, kRadarFace});
  for (int i = 0; i < kRimSegments; ++i) {
    const float a = 360.f * static_cast<float>(i) / kRimSegments;
    lines_.push_back({radarCentre_ + Towards(a) * radarRadius_,
                      radarCentre_ + Towards(a + 360.f / kRimSegments) * radarRadius_, 2.f * scale, kRadarRim});
  }
  // The player at the middle, facing up the radar.
  triangles_.push_back(Pointer(radarCentre_ + Vector2{0, -9} * scale, {0, -1}, 16 * scale, {1, 1, 1, 0.9f}));
  for (const HudSight& s : facts.sights) {
    if (!s.onRadar) continue;
    Vector2 at{s.level.x, -s.level.y};  // ahead is up
    const float metres = Length(at);
    const float inner = radarRadius_ - 10 * scale;
    at = metres > 1e-4f ? at * (std::min(metres / kRadarReach, 1.f) * inner / metres) : Vector2{};
    if (s.enemy) {
      discs_.push_back({radarCentre_ + at, 9 * scale, {0, 0, 0, 0.8f}});
      discs_.push_back({radarCentre_ + at, 6.5f * scale, kEnemyDot});
    } else {
      discs_.push_back({radarCentre_ + at, 12 * scale, {0, 0, 0, 0.8f}});
      discs_.push_back({radarCentre_ + at, 9 * scale, kGold});
    }
  }
}

void HudMarks::AddPointers(const HudFacts& facts, float width, float height, float scale) {
  const float halfView = std::clamp(facts.fieldOfView, 1.f, 170.f) * 0.5f * Mathf::Deg2Rad;
  const float toPixels = (height / 2) / std::tan(halfView);
  const Vector2 centre{width / 2, height / 2};
  const float margin = kEdgeMargin * scale;
  const float top = UiKit::kTopBannerStrip * scale + margin, bottom = height - margin;
  const float left = margin, right = width - margin;
  for (const HudSight& s : facts.sights) {
    if (!s.pointed) continue;
    const Color color = s.enemy ? kEnemyDot : kGold;
    const float size = kPointerSize * scale;
    if (s.view.z > 0.1f) {
      const Vector2 at{centre.x + s.view.x / s.view.z * toPixels, centre.y - s.view.y / s.view.z * toPixels};
      if (at.x > left && at.x < right && at.y > top && at.y < bottom) {
        // In view: a mark over it, pointing down at it.
        triangles_.push_back(Pointer(at + Vector2{0, 3} * scale, {0, 1}, size + 6 * scale, {0, 0, 0, 0.7f}));
        triangles_.push_back(Pointer(at, {0, 1}, size, color));
        continue;
      }
    }
    // Out of view: an arrow on the screen's edge, on the side to turn to.
    Vector2 way{s.view.x, -s.view.y};
    if (s.view.z <= 0.1f) way = {s.view.x, std::max(-s.view.y, 0.f)};  // behind: turn, do not look up
    if (Length(way) < 1e-4f) way = {0, 1};
    way = way * (1 / Length(way));
    float reach = 1e9f;
    if (way.x > 1e-4f) reach = std::min(reach, (right - centre.x) / way.x);
    if (way.x < -1e-4f) reach = std::min(reach, (left - centre.x) / way.x);
    if (way.y > 1e-4f) reach = std::min(reach, (bottom - centre.y) / way.y);
    if (way.y < -1e-4f) reach = std::min(reach, (top - centre.y) / way.y);
    const Vector2 tip = centre + way * reach;
    triangles_.push_back(Pointer(tip + way * (3 * scale), way, size + 6 * scale, {0, 0, 0, 0.7f}));
    triangles_.push_back(Pointer(tip, way, size, color));
  }
}
