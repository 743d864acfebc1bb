/*
 * Turns one sprite command into filled shapes and strokes on an ImGui draw list. PaintSprite picks
 * a helper by the sprite's kind, and the helper works out its geometry from the command's box, so
 * the pictures scale with the layout. Nothing is kept between calls: the result is what was
 * appended to the draw list. A draw list has a single path buffer, so each run of Path calls must
 * end in a stroke or fill before the next shape starts its own path.
 */
#include "app/window/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/render/ModelOutline.h"
#include "app/render/Models.h"
#include "game/SpriteNames.h"
#include "scenes/UiKit.h"

namespace {

constexpr float kPi = 3.14159265f;

ImU32 Col(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.f, 1.f)}); }
ImVec2 V(Vector2 v) { return {v.x, v.y}; }

void DrawPadlock(ImDrawList* dl, ImVec2 c, float s) {
  const ImU32 metal = Col({0.92f, 0.90f, 0.86f, 1});
  const float bodyW = s * 0.56f, bodyH = s * 0.42f;
  const ImVec2 bodyMin{c.x - bodyW / 2, c.y - bodyH * 0.2f};
  // Screen y grows downwards, so the angles from pi to 2 pi run over the top. The arc is centred
  // on the body's upper edge, so the shackle's ends meet it.
  dl->PathArcTo({c.x, bodyMin.y}, s * 0.17f, kPi, 2 * kPi, 20);
  dl->PathStroke(metal, 0, s * 0.075f);
  dl->AddRectFilled(bodyMin, {bodyMin.x + bodyW, bodyMin.y + bodyH}, metal, s * 0.06f);
  dl->AddCircleFilled({c.x, bodyMin.y + bodyH * 0.45f}, s * 0.05f, Col(UiKit::Palette::kBackdrop));
}

// Weapon outlines, drawn in a 100×40 design box fitted into the picture's rectangle.
struct GunShape {
  enum Kind { Rect, Quad } kind;
  // A Rect reads the first four as two opposite corners; a Quad reads all eight as x, y pairs in
  // order round its edge.
  float v[8];
};

// The family outline a weapon's key names, for a weapon with no model of its own.
std::string_view GunFamily(std::string_view key) {
  // Only the start of the key is compared, case included. A key that matches nothing comes back
  // unchanged, and DrawGun then falls back to the rifle.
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
      // Walking the points backwards reverses their winding, as ImGui's antialiased convex fill
      // expects clockwise points on screen. The outline's coordinates are relative to the box,
      // hence the added corner.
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
  // The rifle stands in for a family without a table. Pointer and count must change together, or
  // the loop below would read past a shorter table.
  const GunShape* shapes = rifle;
  std::size_t count = std::size(rifle);
  if (kind == "pistol") shapes = pistol, count = std::size(pistol);
  if (kind == "shotgun") shapes = shotgun, count = std::size(shotgun);
  if (kind == "sniper") shapes = sniper, count = std::size(sniper);

  // The smaller scale keeps the proportions, and the spare room is split evenly. A 200×60 box
  // gives min(2, 1.5) = 1.5, so the gun is 150×60 with 25 free on either side.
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
  // Depth is how far the arms rise above the tip; what height remains is shared among the
  // chevrons. A 40×40 box with three gives depth 12, spacing 9.33 and thickness 4.8. A count of
  // zero draws nothing, as the loop does not run.
  const float depth = std::min(b.width() * 0.3f, b.height() * 0.45f);
  const float spacing = (b.height() - depth) / static_cast<float>(count);
  const float thickness = std::min(spacing * 0.6f, b.width() * 0.12f);
  for (int i = 0; i < count; ++i) {
    // The first chevron sits at the bottom and later ones step up. Half the thickness is taken off
    // because a stroke spreads to both sides of its line.
    const float tip = b.max.y - thickness / 2 - spacing * static_cast<float>(i);
    const ImVec2 points[] = {{b.min.x, tip - depth}, {b.centre().x, tip}, {b.max.x, tip - depth}};
    dl->AddPolyline(points, 3, col, 0, thickness);
  }
}

// `amount` is the fraction of the ring to draw: nothing at zero or below, the whole ring from one
// up. A stroke is centred on its line, so the line is drawn half a thickness inside the radius; in
// a 100×100 box it runs at 45 and covers 40 to 50.
void DrawRing(ImDrawList* dl, const UiBox& b, ImU32 col, float amount) {
  const float radius = std::min(b.width(), b.height()) / 2;
  const float thickness = radius * 0.2f;
  if (amount <= 0 || radius <= 0) return;
  // A closed circle has no seam at twelve o'clock, where the two ends of an open arc would meet.
  if (amount >= 1) {
    dl->AddCircle(V(b.centre()), radius - thickness / 2, col, 64, thickness);
    return;
  }
  const float start = -kPi / 2;  // from twelve o'clock, clockwise
  // Segments follow the arc's length, with a floor that keeps short arcs round: 0.25 gives 16,
  // while 0.05 would give 3 and gets 8.
  const int segments = std::max(8, static_cast<int>(64 * amount));
  dl->PathArcTo(V(b.centre()), radius - thickness / 2, start, start + 2 * kPi * amount, segments);
  dl->PathStroke(col, 0, thickness);
}

// The controls' symbols, white strokes and shapes drawn in a square of side `s` about `c`, bold
// enough to read under a thumb at a glance.
void DrawArrowHead(ImDrawList* dl, ImVec2 tip, ImVec2 way, float length, ImU32 col) {
  // `way` must have unit length, since both the head's length and its width scale with it. `side`
  // is `way` turned a quarter turn.
  const ImVec2 side{-way.y, way.x};
  const ImVec2 base{tip.x - way.x * length, tip.y - way.y * length};
  dl->AddTriangleFilled(tip, {base.x + side.x * length * 0.7f, base.y + side.y * length * 0.7f},
                        {base.x - side.x * length * 0.7f, base.y - side.y * length * 0.7f}, col);
}

void DrawIcon(ImDrawList* dl, ImVec2 c, float s, ImU32 col, SpriteNames::Icon icon) {
  using Icon = SpriteNames::Icon;
  // Strokes follow the icon's size but stay at least a pixel wide: 8 at s = 100, and 1 rather than
  // 0.8 at s = 10.
  const float line = std::max(1.f, s * 0.08f);
  // Icon coordinates are fractions of the side measured from the middle, so -0.5 to 0.5 spans the
  // square.
  const auto at = [&](float x, float y) { return ImVec2{c.x + x * s, c.y + y * s}; };
  switch (icon) {
    case Icon::Fire: {
      // A cartridge standing up: the bullet's rounded tip over its case and rim.
      const float w = 0.17f;
      // The arc runs left to right over the tip, the two points add the lower corners, and the
      // fill closes the left side.
      dl->PathArcTo(at(0, -0.18f), w * s, kPi, 2 * kPi, 16);
      dl->PathLineTo(at(w, 0.3f));
      dl->PathLineTo(at(-w, 0.3f));
      dl->PathFillConvex(col);
      dl->AddRectFilled(at(-w - 0.04f, 0.34f), at(w + 0.04f, 0.44f), col, s * 0.02f);
      // The seam is translucent black whatever `col` is, so that it shows against the filled case.
      dl->AddLine(at(-w, -0.02f), at(w, -0.02f), IM_COL32(0, 0, 0, 110), line * 0.6f);
      return;
    }
    case Icon::Aim: {
      dl->AddCircle(c, s * 0.3f, col, 40, line);
      // The ticks run from 0.16 to 0.46, crossing the circle at 0.3 and leaving a gap round the
      // centre dot.
      for (const ImVec2 d : {ImVec2{1, 0}, ImVec2{-1, 0}, ImVec2{0, 1}, ImVec2{0, -1}})
        dl->AddLine(at(d.x * 0.16f, d.y * 0.16f), at(d.x * 0.46f, d.y * 0.46f), col, line);
      dl->AddCircleFilled(c, s * 0.05f, col);
      return;
    }
    case Icon::Reload: {
      // Most of a circle running clockwise, its arrow-head at the open end.
      const float r = s * 0.3f, from = -kPi * 0.35f, to = from + kPi * 1.6f;
      // From -63 degrees the arc sweeps 288 to end at 225, leaving a gap of 72 for the arrow-head.
      dl->PathArcTo(c, r, from, to, 32);
      dl->PathStroke(col, 0, line * 1.2f);
      const ImVec2 tip{c.x + std::cos(to) * r, c.y + std::sin(to) * r};
      // The head points along the tangent at the arc's end. Its tip lies 0.12 past that end and it
      // is 0.2 long, so its base covers the stroke's end.
      DrawArrowHead(dl, {tip.x - std::sin(to) * s * 0.12f, tip.y + std::cos(to) * s * 0.12f},
                    {-std::sin(to), std::cos(to)}, s * 0.2f, col);
      return;
    }
    case Icon::Jump:
      // Up off the ground.
      dl->AddLine(at(-0.34f, 0.38f), at(0.34f, 0.38f), col, line);
      dl->AddRectFilled(at(-0.07f, -0.1f), at(0.07f, 0.26f), col);
      // Tip at -0.42 and length 0.32 put the base at -0.1, exactly where the shaft begins.
      DrawArrowHead(dl, at(0, -0.42f), {0, -1}, s * 0.32f, col);
      return;
    case Icon::Crouch:
      // Down towards the ground, and lower.
      dl->AddLine(at(-0.34f, 0.38f), at(0.34f, 0.38f), col, line);
      for (const float y : {-0.28f, 0.02f}) {
        const ImVec2 points[] = {at(-0.26f, y - 0.12f), at(0, y + 0.12f), at(0.26f, y - 0.12f)};
        dl->AddPolyline(points, 3, col, 0, line * 1.3f);
      }
      return;
    case Icon::Grenade: {
      // A round body, its lever on top and the pin's ring beside it.
      dl->AddCircleFilled(at(0, 0.1f), s * 0.27f, col, 32);
      dl->AddRectFilled(at(-0.1f, -0.27f), at(0.1f, -0.13f), col, s * 0.02f);
      dl->AddLine(at(0.06f, -0.25f), at(0.3f, -0.1f), col, line);
      dl->AddCircle(at(-0.22f, -0.3f), s * 0.1f, col, 20, line * 0.8f);
      dl->AddLine(at(0, 0.1f - 0.27f), at(0, 0.1f + 0.27f), IM_COL32(0, 0, 0, 90), line * 0.6f);
      dl->AddLine(at(-0.27f, 0.1f), at(0.27f, 0.1f), IM_COL32(0, 0, 0, 90), line * 0.6f);
      return;
    }
    case Icon::Move:
      // Four ways out from the middle.
      dl->AddLine(at(-0.3f, 0), at(0.3f, 0), col, line);
      dl->AddLine(at(0, -0.3f), at(0, 0.3f), col, line);
      for (const ImVec2 d : {ImVec2{1, 0}, ImVec2{-1, 0}, ImVec2{0, 1}, ImVec2{0, -1}})
        DrawArrowHead(dl, at(d.x * 0.46f, d.y * 0.46f), d, s * 0.18f, col);
      return;
    case Icon::Look: {
      // An eye: two arcs meeting at the corners, and its pupil.
      const float r = s * 0.52f, drop = s * 0.36f;
      // Radius, drop and angle belong together: 0.52 × cos(0.77) is about 0.37, close to the drop
      // of 0.36, so both arcs end near the centre's height and meet at the corners. Change one and
      // the eye opens or crosses there.
      dl->PathArcTo({c.x, c.y + drop}, r, -kPi / 2 - 0.77f, -kPi / 2 + 0.77f, 24);
      dl->PathStroke(col, 0, line);
      dl->PathArcTo({c.x, c.y - drop}, r, kPi / 2 - 0.77f, kPi / 2 + 0.77f, 24);
      dl->PathStroke(col, 0, line);
      dl->AddCircleFilled(c, s * 0.11f, col, 20);
      return;
    }
    case Icon::Up: DrawArrowHead(dl, at(0, -0.3f), {0, -1}, s * 0.5f, col); return;
    case Icon::Down: DrawArrowHead(dl, at(0, 0.3f), {0, 1}, s * 0.5f, col); return;
    case Icon::Left: DrawArrowHead(dl, at(-0.3f, 0), {-1, 0}, s * 0.5f, col); return;
    case Icon::Right: DrawArrowHead(dl, at(0.3f, 0), {1, 0}, s * 0.5f, col); return;
  }
}

}  // namespace

// The command's fields mean different things by kind: `count` is the number of chevrons or the
// icon's number, `amount` is the ring's share, and `key` matters to guns alone. The padlock
// ignores the command's colour.
void PaintSprite(ImDrawList& dl, const UiCommand& sprite, std::string_view key) {
  const UiBox& b = sprite.box;
  switch (sprite.sprite) {
    case UiSprite::Gun: DrawGun(&dl, b, Col(sprite.color), key); return;
    case UiSprite::Chevrons: DrawChevrons(&dl, b, Col(sprite.color), sprite.count); return;
    case UiSprite::Ring: DrawRing(&dl, b, Col(sprite.color), sprite.amount); return;
    case UiSprite::Padlock: DrawPadlock(&dl, V(b.centre()), std::min(b.width(), b.height()) * 0.6f); return;
    case UiSprite::Icon:
      DrawIcon(&dl, V(b.centre()), std::min(b.width(), b.height()), Col(sprite.color),
               static_cast<SpriteNames::Icon>(sprite.count));
      return;
  }
}
