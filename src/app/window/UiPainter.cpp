/*
 * Paints the widgets as shapes and text in ImGui draw lists and passes the finished frame to the
 * renderer. Create sets up the ImGui context, the fonts and the renderer in that order, and the
 * destructor undoes it in reverse. Draw runs one whole ImGui frame: it maps each item's rectangle
 * to drawable pixels, clips it, picks the shapes by the kind of widget and puts the item's text on
 * top. No ImGui widgets are used, so hover and press looks come from the Pointer passed in. Items
 * are painted in list order, later ones over earlier ones.
 */
#include "app/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "app/window/ImGuiRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/log/Logging.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/UiKit.h"

namespace {

namespace Palette = UiKit::Palette;

constexpr float kPi = 3.14159265f;

// Pixel sizes the atlas holds; a text is drawn from the nearest size at or above its own, so it
// is only ever scaled down.
constexpr float kFontSizes[] = {16, 24, 36, 54, 80, 120};

// Searched in this order; the first folder that holds both the regular and the bold file is used.
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                    "/usr/share/fonts/dejavu"};

// `alpha` multiplies the colour's own alpha, so 0.8 with 0.5 gives 0.4.
ImU32 Col(Color c, float alpha = 1.f) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alpha, 0.f, 1.f)});
}

// Moves the three colour channels from `a` towards `b` and keeps the alpha of `a`. A channel of
// 0.2 mixed towards 1 with t = 0.25 becomes 0.4.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
Color Lighter(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Darker(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

struct Box {
  ImVec2 min, max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  ImVec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

Box ToBox(const UiRect& r) { return {{r.x, r.y}, {r.x + r.width, r.y + r.height}}; }

Box Intersect(const Box& a, const Box& b) {
  Box r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)}, {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
  // Boxes that do not overlap would come out with max below min. Spans 0 to 10 and 20 to 30 give
  // min 20 and max 10; raising max to 20 makes the width 0, which Draw tests for.
  r.max.x = std::max(r.max.x, r.min.x);
  r.max.y = std::max(r.max.y, r.min.y);
  return r;
}

// Words wrapped into lines no wider than `width`; explicit line breaks are kept.
std::vector<std::string_view> Wrap(ImFont* font, float size, std::string_view text, float width) {
  // The lines are views into `text`, so its characters must outlive the result.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // With `<=`, a text that ends in a line break gets one more round and so an empty last line:
  // "a\n" gives two lines.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    while (!paragraph.empty()) {
      // ImGui takes a scale relative to the size the font was loaded at, so 30 pixels from the 36
      // pixel font is about 0.83.
      const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, paragraph.data(),
                                                    paragraph.data() + paragraph.size(), std::max(width, 1.f));
      std::size_t n = static_cast<std::size_t>(cut - paragraph.data());
      if (n == 0) n = 1;  // a word wider than the box still moves on
      std::string_view line = paragraph.substr(0, n);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.push_back(line);
      paragraph.remove_prefix(n);
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
    }
    // The loop above has used up the paragraph, so the second test decides: a blank source line
    // adds no line there and gets its empty one here.
    if (paragraph.empty() && end - start == 0) lines.push_back({});
    start = end + 1;
  }
  return lines;
}

void DrawPadlock(ImDrawList* dl, ImVec2 c, float s) {
  const ImU32 metal = Col({0.92f, 0.90f, 0.86f, 1});
  const float bodyW = s * 0.56f, bodyH = s * 0.42f;
  const ImVec2 bodyMin{c.x - bodyW / 2, c.y - bodyH * 0.2f};
  // With y growing downwards, the arc from pi to 2 pi is the upper half of a circle. It ends on
  // the body's top edge, where the body is then drawn over its ends.
  dl->PathArcTo({c.x, bodyMin.y}, s * 0.17f, kPi, 2 * kPi, 20);
  dl->PathStroke(metal, 0, s * 0.075f);
  dl->AddRectFilled(bodyMin, {bodyMin.x + bodyW, bodyMin.y + bodyH}, metal, s * 0.06f);
  // The backdrop colour makes this dot look like a hole through the metal.
  dl->AddCircleFilled({c.x, bodyMin.y + bodyH * 0.45f}, s * 0.05f, Col(Palette::kBackdrop));
}

// Weapon outlines, drawn in a 100×40 design box fitted into the picture's rectangle.
struct GunShape {
  // A Rect reads the first four numbers as two opposite corners; a Quad reads all eight as four
  // corners in order around its edge.
  enum Kind { Rect, Quad } kind;
  float v[8];
};

void DrawGun(ImDrawList* dl, const Box& b, ImU32 col, std::string_view kind) {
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
  // The rifle is the default, so a kind that matches none of the names below is drawn as one too.
  const GunShape* shapes = rifle;
  std::size_t count = std::size(rifle);
  if (kind == "pistol") shapes = pistol, count = std::size(pistol);
  if (kind == "shotgun") shapes = shotgun, count = std::size(shotgun);
  if (kind == "sniper") shapes = sniper, count = std::size(sniper);

  // The smaller ratio keeps the outline's proportions and the origin centres it. A 200×200 box
  // gives min(2, 5) = 2, a 200×80 drawing that starts 60 pixels below the box's top.
  const float unit = std::min(b.width() / 100.f, b.height() / 40.f);
  const ImVec2 origin{b.center().x - 50 * unit, b.center().y - 20 * unit};
  const auto at = [&](float x, float y) { return ImVec2{origin.x + x * unit, origin.y + y * unit}; };
  for (std::size_t i = 0; i < count; ++i) {
    const GunShape& s = shapes[i];
    if (s.kind == GunShape::Rect) dl->AddRectFilled(at(s.v[0], s.v[1]), at(s.v[2], s.v[3]), col, unit * 0.8f);
    else dl->AddQuadFilled(at(s.v[0], s.v[1]), at(s.v[2], s.v[3]), at(s.v[4], s.v[5]), at(s.v[6], s.v[7]), col);
  }
}

// A rank badge: `count` chevrons stacked upwards in the rectangle.
void DrawChevrons(ImDrawList* dl, const Box& b, ImU32 col, int count) {
  // The count comes from a sprite name, so 0 or a negative number is drawn as one chevron and
  // anything above 5 as five.
  count = std::clamp(count, 1, 5);
  // A 40×60 box with three chevrons gives depth 12, spacing 16 and thickness 4.8, so the tips lie
  // 57.6, 41.6 and 25.6 below the top.
  const float depth = std::min(b.width() * 0.3f, b.height() * 0.45f);
  const float spacing = (b.height() - depth) / static_cast<float>(count);
  const float thickness = std::min(spacing * 0.6f, b.width() * 0.12f);
  for (int i = 0; i < count; ++i) {
    // The tip is the lowest point of its V, since y grows downwards; the half thickness keeps the
    // stroke from being centred on the box's edge.
    const float tip = b.max.y - thickness / 2 - spacing * static_cast<float>(i);
    const ImVec2 points[] = {{b.min.x, tip - depth}, {b.center().x, tip}, {b.max.x, tip - depth}};
    dl->AddPolyline(points, 3, col, 0, thickness);
  }
}

void DrawRing(ImDrawList* dl, const Box& b, ImU32 col, float amount) {
  const float radius = std::min(b.width(), b.height()) / 2;
  const float thickness = radius * 0.2f;
  if (amount <= 0 || radius <= 0) return;
  if (amount >= 1) {
    // A stroke is centred on its path, so the path runs half a thickness inside. For radius 50 and
    // thickness 10 it runs at 45 and the ring covers 40 to 50.
    dl->AddCircle(b.center(), radius - thickness / 2, col, 64, thickness);
    return;
  }
  const float start = -kPi / 2;  // from twelve o'clock, clockwise
  // Segments follow the length of the arc, 16 for a quarter, but never drop below 8, so short arcs
  // stay round.
  const int segments = std::max(8, static_cast<int>(64 * amount));
  dl->PathArcTo(b.center(), radius - thickness / 2, start, start + 2 * kPi * amount, segments);
  dl->PathStroke(col, 0, thickness);
}

}  // namespace

std::unique_ptr<UiPainter> UiPainter::Create(std::string& why) {
  std::unique_ptr<UiPainter> p(new UiPainter);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  p->LoadFonts();
  p->renderer_ = ImGuiRenderer::Create(why);
  // Returning null destroys `p`, and its destructor takes the ImGui context down as well.
  if (!p->renderer_) return nullptr;
  return p;
}

UiPainter::~UiPainter() {
  // Left to the member's own destruction, the renderer would go after this body, when the ImGui
  // context no longer exists.
  renderer_.reset();
  ImGui::DestroyContext();
}

void UiPainter::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  // With the width fixed, more glyphs make the atlas taller rather than wider.
  io.Fonts->TexDesiredWidth = 4096;
  std::string regular, bold;
  for (const char* folder : kFontFolders) {
    const std::filesystem::path dir(folder);
    std::error_code ec;
    // The error_code overload makes a folder that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::exists(dir / "DejaVuSans.ttf", ec) && std::filesystem::exists(dir / "DejaVuSans-Bold.ttf", ec)) {
      regular = (dir / "DejaVuSans.ttf").string();
      bold = (dir / "DejaVuSans-Bold.ttf").string();
      break;
    }
  }
  if (regular.empty()) {
    Logging::Log("The DejaVu font was not found; texts use the built-in font");
    ImFont* f = io.Fonts->AddFontDefault();
    // The one built-in font is entered under every size, so FontFor works unchanged and finds
    // neither set empty. fontFile_ stays empty.
    for (float s : kFontSizes) {
      regular_.push_back({s, f});
      bold_.push_back({s, f});
    }
    return;
  }
  // Inclusive pairs ended by a zero. The array is static because ImGui keeps the pointer and reads
  // it when the atlas is built, after this function may have returned.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};
  for (float s : kFontSizes) {
    ImFontConfig config;
    config.OversampleH = s < 40 ? 2 : 1;  // large sizes are sharp enough without, and keep the atlas small
    config.OversampleV = 1;
    regular_.push_back({s, io.Fonts->AddFontFromFileTTF(regular.c_str(), s, &config, ranges)});
    bold_.push_back({s, io.Fonts->AddFontFromFileTTF(bold.c_str(), s, &config, ranges)});
  }
  fontFile_ = regular;
}

ImFont* UiPainter::FontFor(bool bold, float pixels) const {
  const auto& set = bold ? bold_ : regular_;
  // The sets are filled in ascending order, so the first hit is the smallest that is large enough:
  // 30 pixels gets the 36 font. Above 120 the largest one is returned.
  for (const Sized& s : set)
    if (s.pixels >= pixels) return s.font;
  return set.back().font;
}

void UiPainter::Draw(const std::vector<UiItem>& items, const CanvasFit& fit, int drawableWidth, int drawableHeight,
                     Pointer pointer, float realDt, const std::function<void(ImDrawList&)>& over,
                     const std::function<void(ImDrawList&)>& under) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
  // ImGui wants the display size before NewFrame and a time step above zero, so a `realDt` of 0 is
  // raised to a tiny one.
  io.DeltaTime = std::max(realDt, 1e-4f);
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const Box canvas = ToBox(fit.CanvasArea());
  // This goes into the same list as the widgets, so it has to be drawn before them to lie beneath.
  if (under) under(*dl);

  for (const UiItem& item : items) {
    const GameObject& g = *item.object;
    const Box b = ToBox(fit.ToWindow(item.rect));
    const Box clip = Intersect(ToBox(fit.ToWindow(item.clip)), canvas);
    // Skipping has to come before PushClipRect, because `continue` also jumps over the matching
    // PopClipRect.
    if (clip.width() <= 0 || clip.height() <= 0 || b.width() <= 0 || b.height() <= 0) continue;
    // `false` replaces the current clip instead of narrowing it; `clip` already includes the
    // canvas's bounds.
    dl->PushClipRect(clip.min, clip.max, false);
    const float px = fit.scale * item.scale;  // window pixels per canvas pixel here
    // An item that fills the canvas, give or take one unit, keeps square corners so nothing shows
    // through at the window's corners. Others get a radius of 12 canvas units, at most half their
    // height: at px = 1.5 that is 18, but 15 for a box 30 high.
    const bool wholeCanvas = item.rect.width >= fit.width - 1 && item.rect.height >= fit.height - 1;
    const float rounding = wholeCanvas ? 0.f : std::min(12.f * px, b.height() / 2);

    const Image* image = LiveWidget<Image>(g);
    const Button* button = LiveWidget<Button>(g);
    const bool hovered = pointer.hovered == &g, pressed = pointer.pressed == &g;

    // A toggle, slider or scrollbar takes the place of the plain image on the same object; the
    // last two use that image's colour for their track. Text is looked for separately, so it can
    // go over any of them.
    if (const Toggle* toggle = LiveWidget<Toggle>(g)) {
      Color track = toggle->isOn() ? Palette::kAccent : Palette::kButton;
      if (hovered && toggle->interactable) track = Lighter(track, 0.12f);
      const float r = b.height() / 2;
      dl->AddRectFilled(b.min, b.max, Col(track), r);
      const float knobX = toggle->isOn() ? b.max.x - r : b.min.x + r;
      dl->AddCircleFilled({knobX, b.center().y}, r * 0.78f, Col(Palette::kText), 32);
    } else if (const Slider* slider = LiveWidget<Slider>(g)) {
      const float r = b.height() / 2;
      dl->AddRectFilled(b.min, b.max, Col(image ? image->color : Palette::kTrack), r);
      const float t = std::clamp(slider->normalizedValue(), 0.f, 1.f);
      const float fillEnd = b.min.x + b.width() * t;
      // The fill is at least as wide as it is high, which keeps its ends round: a 200×20 track at
      // 0.05 would fill 10 pixels and gets 20. At 0 nothing is drawn.
      if (t > 0) dl->AddRectFilled(b.min, {std::max(fillEnd, b.min.x + 2 * r), b.max.y}, Col(Palette::kAccent), r);
      // A slider that cannot be moved shows no knob and so reads as a plain bar.
      if (slider->interactable) {
        Color knob = Palette::kText;
        if (hovered || pressed) knob = Palette::kGold;
        dl->AddCircleFilled({std::clamp(fillEnd, b.min.x + r, b.max.x - r), b.center().y}, b.height() * 0.85f,
                            Col(knob), 32);
      }
    } else if (const Scrollbar* bar = LiveWidget<Scrollbar>(g)) {
      const float r = b.height() / 2;
      dl->AddRectFilled(b.min, b.max, Col(image ? image->color : Palette::kTrack), r);
      // The handle's length shows `size` and its offset shows `value` within the room left over. A
      // 300×20 bar with size 0.25 and value 0.5 has a 75 pixel handle starting at 112.5.
      const float handle = std::max(b.width() * std::clamp(bar->size, 0.f, 1.f), 2 * r);
      const float x = b.min.x + (b.width() - handle) * std::clamp(bar->value(), 0.f, 1.f);
      dl->AddRectFilled({x, b.min.y}, {x + handle, b.max.y}, Col(hovered || pressed ? Palette::kText : Palette::kMuted), r);
    } else if (image) {
      Color c = image->color;
      if (button) {
        // The disabled look wins over pressed, and pressed over hovered.
        if (!button->interactable) c = Darker(Mix(c, {0.3f, 0.3f, 0.32f, c.a}, 0.5f), 0.2f);
        else if (pressed) c = Darker(c, 0.25f);
        else if (hovered) c = Lighter(c, 0.15f);
      }
      if (image->type == ImageType::Filled) {
        const float amount = image->fillAmount();
        if (image->fillMethod == FillMethod::Radial360) {
          DrawRing(dl, b, Col(c), amount);
        } else if (image->fillMethod == FillMethod::Vertical) {
          // Vertical fills grow from the bottom edge up; the remaining case grows from the left
          // edge.
          if (amount > 0) dl->AddRectFilled({b.min.x, b.max.y - b.height() * amount}, b.max, Col(c), rounding);
        } else if (amount > 0) {
          dl->AddRectFilled(b.min, {b.min.x + b.width() * amount, b.max.y}, Col(c), std::min(rounding, b.height() / 2));
        }
      } else if (image->sprite.rfind("gun:", 0) == 0) {
        // rfind with position 0 is a prefix test, and the part after the four characters of "gun:"
        // names the outline.
        DrawGun(dl, b, Col(c), std::string_view(image->sprite).substr(4));
      } else if (image->sprite.rfind("chevrons:", 0) == 0) {
        // The number follows the nine characters of "chevrons:". atoi gives 0 when there is none,
        // which DrawChevrons raises to 1.
        DrawChevrons(dl, b, Col(c), std::atoi(image->sprite.c_str() + 9));
      } else if (image->sprite == "ring") {
        DrawRing(dl, b, Col(c), 1.f);
      } else {
        // A fully transparent image gets no panel, yet a "lock" sprite still draws its padlock.
        if (c.a > 0) dl->AddRectFilled(b.min, b.max, Col(c), rounding);
        if (image->sprite == "lock") DrawPadlock(dl, b.center(), std::min(b.width(), b.height()) * 0.6f);
      }
      if (button && c.a > 0) {
        // A light rim lifts a button off its panel; a pressed one loses it.
        if (!pressed) dl->AddRect(b.min, b.max, Col(Lighter(c, 0.35f), 0.55f), rounding, 0, std::max(1.f, 2 * px));
      }
    }

    if (const Text* text = LiveWidget<Text>(g); text && !text->text.empty()) {
      const float size = std::max(1.f, static_cast<float>(text->fontSize) * px);
      ImFont* font = FontFor(text->bold, size);
      const auto lines = Wrap(font, size, text->text, b.width());
      const float lineHeight = size * 1.18f;
      const float total = lineHeight * static_cast<float>(lines.size());
      const int a = static_cast<int>(text->alignment);
      // The alignment values must run row by row through a 3×3 grid, left to right and top to
      // bottom: 5 gives column 2 and row 1, right-aligned at middle height.
      const int column = a % 3, row = a / 3;
      // Three lines of size 20 take 70.8 pixels, so in the middle row of a box 100 high the first
      // starts 14.6 below its top.
      float y = row == 0 ? b.min.y : row == 1 ? b.min.y + (b.height() - total) / 2 : b.max.y - total;
      // Tested on the canvas font size, so resizing the window does not change which texts have a
      // shadow.
      const bool shadow = text->fontSize >= 56;
      for (std::string_view line : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
        const float x = column == 0 ? b.min.x : column == 1 ? b.min.x + (b.width() - w) / 2 : b.max.x - w;
        const float lift = (lineHeight - size) / 2;
        if (shadow)
          dl->AddText(font, size, {x + size * 0.04f, y + lift + size * 0.05f}, Col({0, 0, 0, 0.55f}), line.data(),
                      line.data() + line.size());
        dl->AddText(font, size, {x, y + lift}, Col(text->color), line.data(), line.data() + line.size());
        y += lineHeight;
      }
    }
    dl->PopClipRect();
  }
  // The foreground list lies above the background list that holds the widgets, and the items' clip
  // rectangles do not apply to it.
  if (over) over(*ImGui::GetForegroundDrawList());

  // Render closes the frame, and only then is GetDrawData valid.
  ImGui::Render();
  renderer_->Render(*ImGui::GetDrawData());
}

// The game lays its labels out on Screen, which is the drawable size: no scaling here.
void UiPainter::DrawLabels(ImDrawList& dl, const std::vector<GUILabel>& labels) const {
  for (const GUILabel& label : labels) {
    // A label goes at its rectangle's top left corner in the regular font, with no wrapping or
    // clipping to the rectangle here.
    const float size = static_cast<float>(label.style.fontSize);
    const ImVec2 at{label.rect.x, label.rect.y};
    dl.AddText(FontFor(false, size), size, at, Col(label.style.color), label.text.data(),
               label.text.data() + label.text.size());
  }
}
