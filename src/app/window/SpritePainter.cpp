#include "app/window/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/render/ModelOutline.h"
#include "app/render/Models.h"
#include "scenes/UiKit.h"

namespace {

constexpr float kPi = 3.14159265f;

ImU32 Col(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.f, 1.f)}); }
ImVec2 V(Vector2 v) { return {v.x, v.y}; }

void DrawPadlock(ImDrawList* dl, ImVec2 c, float s) {
  const ImU32 metal = Col({0.92f, 0.90f, 0.86f, 1});
  const float bodyW = s * 0.56f, bodyH = s * 0.42f;
  const ImVec2 bodyMin{c.x - bodyW / 2, c.y - bodyH * 0.2f};
  dl->PathArcTo({c.x, bodyMin.y}, s * 0.17f, kPi, 2 * kPi, 20);
  dl->PathStroke(metal, 0, s * 0.075f);
  dl->AddRectFilled(bodyMin, {bodyMin.x + bodyW, bodyMin.y + bodyH}, metal, s * 0.06f);
  dl->AddCircleFilled({c.x, bodyMin.y + bodyH * 0.45f}, s * 0.05f, Col(UiKit::Palette::kBackdrop));
}

// Weapon outlines, drawn in a 100×40 design box fitted into the picture's rectangle.
struct GunShape {
  enum Kind { Rect, Quad } kind;
  float v[8];
};

// The family outline a weapon's key names, for a weapon with no model of its own.
std::string_view GunFamily(std::string_view key) {
  if (key.rfind("Pistol", 0) == 0 || key == "Deagle") return "pistol";
  if (key.rfind("ShotGun", 0) == 0) return "shotgun";
  if (key.rfind("Snipper", 0) == 0) return "sniper";
  return key;
}

void DrawGun(ImDrawList* dl, const UiBox& b, ImU32 col, std::string_view key) {
  // A weapon with a model shows that model's own outline, so the strip and the stand agree.
  if (const std::vector<Primitive>* model = FindModel(key)) {
    const ModelOutline outline = SideOutline(*model, b.width(), b.height());
    std::vector<ImVec2> points;
    for (const std::vector<Vector2>& polygon : outline.polygons) {
      points.clear();
      for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) points.push_back({b.min.x + it->x, b.min.y + it->y});
      dl->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), col);
    }
    return;
  }
  const std::string_view kind = GunFamily(key);
  static const GunShape rifle[] = {
      {GunShape::Quad, {0, 14, 18, 12, 18, 24, 2, 30}},  {GunShape::Rect, {18, 10, 60, 22}},
      {GunShape::Rect, {60, 13, 98, 17}},                {GunShape::Rect, {60, 12, 78, 21}},
      {GunShape::Rect, {89, 9, 92, 13}},                 {GunShape::Quad, {40, 22, 48, 22, 53, 36, 45, 37}},
      {GunShape::Quad, {24, 22, 30, 22, 28, 33, 22, 33}}};
  static const GunShape pistol[] = {{GunShape::Rect, {22, 6, 78, 16}},
                                    {GunShape::Rect, {28, 16, 72, 21}},
                                    {GunShape::Quad, {30, 21, 45, 21, 41, 38, 26, 38}},
                                    {GunShape::Rect, {45, 21, 55, 23}},
                                    {GunShape::Rect, {53, 21, 55, 27}}};
  static const GunShape shotgun[] = {
      {GunShape::Quad, {0, 14, 22, 13, 22, 23, 0, 28}}, {GunShape::Rect, {22, 12, 44, 21}},
      {GunShape::Rect, {44, 12, 99, 16}},               {GunShape::Rect, {52, 16, 76, 21}},
      {GunShape::Quad, {26, 21, 32, 21, 30, 30, 24, 30}}};
  static const GunShape sniper[] = {
      {GunShape::Quad, {0, 15, 20, 14, 20, 24, 3, 29}}, {GunShape::Rect, {20, 14, 56, 22}},
      {GunShape::Rect, {56, 16, 99, 19}},               {GunShape::Rect, {26, 5, 54, 11}},
      {GunShape::Rect, {32, 11, 35, 14}},               {GunShape::Rect, {45, 11, 48, 14}},
      {GunShape::Quad, {40, 22, 46, 22, 47, 30, 41, 30}}, {GunShape::Quad, {24, 22, 30, 22, 28, 32, 22, 32}},
      {GunShape::Quad, {80, 19, 82, 19, 76, 34, 74, 34}}, {GunShape::Quad, {82, 19, 84, 19, 90, 34, 88, 34}}};
  const GunShape* shapes = rifle;
  std::size_t count = std::size(rifle);
  if (kind == "pistol") shapes = pistol, count = std::size(pistol);
  if (kind == "shotgun") shapes = shotgun, count = std::size(shotgun);
  if (kind == "sniper") shapes = sniper, count = std::size(sniper);

  const float unit = std::min(b.width() / 100.f, b.height() / 40.f);
  const ImVec2 origin{b.centre().x - 50 * unit, b.centre().y - 20 * unit};
  const auto at = [&](float x, float y) { return ImVec2{origin.x + x * unit, origin.y + y * unit}; };
  for (std::size_t i = 0; i < count; ++i) {
    const GunShape& s = shapes[i];
    if (s.kind == GunShape::Rect) dl->AddRectFilled(at(s.v[0], s.v[1]), at(s.v[2], s.v[3]), col, unit * 0.8f);
    else dl->AddQuadFilled(at(s.v[0], s.v[1]), at(s.v[2], s.v[3]), at(s.v[4], s.v[5]), at(s.v[6], s.v[7]), col);
  }
}

// A rank badge: `count` chevrons stacked upwards in the rectangle.
void DrawChevrons(ImDrawList* dl, const UiBox& b, ImU32 col, int count) {
  const float depth = std::min(b.width() * 0.3f, b.height() * 0.45f);
  const float spacing = (b.height() - depth) / static_cast<float>(count);
  const float thickness = std::min(spacing * 0.6f, b.width() * 0.12f);
  for (int i = 0; i < count; ++i) {
    const float tip = b.max.y - thickness / 2 - spacing * static_cast<float>(i);
    const ImVec2 points[] = {{b.min.x, tip - depth}, {b.centre().x, tip}, {b.max.x, tip - depth}};
    dl->AddPolyline(points, 3, col, 0, thickness);
  }
}

void DrawRing(ImDrawList* dl, const UiBox& b, ImU32 col, float amount) {
  const float radius = std::min(b.width(), b.height()) / 2;
  const float thickness = radius * 0.2f;
  if (amount <= 0 || radius <= 0) return;
  if (amount >= 1) {
    dl->AddCircle(V(b.centre()), radius - thickness / 2, col, 64, thickness);
    return;
  }
  const float start = -kPi / 2;  // from twelve o'clock, clockwise
  const int segments = std::max(8, static_cast<int>(64 * amount));
  dl->PathArcTo(V(b.centre()), radius - thickness / 2, start, start + 2 * kPi * amount, segments);
  dl->PathStroke(col, 0, thickness);
}

}  // namespace

void PaintSprite(ImDrawList& dl, const UiCommand& sprite, std::string_view key) {
  const UiBox& b = sprite.box;
  switch (sprite.sprite) {
    case UiSprite::Gun: DrawGun(&dl, b, Col(sprite.color), key); return;
    case UiSprite::Chevrons: DrawChevrons(&dl, b, Col(sprite.color), sprite.count); return;
    case UiSprite::Ring: DrawRing(&dl, b, Col(sprite.color), sprite.amount); return;
    case UiSprite::Padlock: DrawPadlock(&dl, V(b.centre()), std::min(b.width(), b.height()) * 0.6f); return;
  }
}
