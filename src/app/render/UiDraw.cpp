/*
 * Turns laid-out widgets and game labels into a flat list of draw commands in window pixels. Build
 * walks the items in the order given; each one that shows appends its commands and then a widget
 * entry holding its clip and its range of commands. Text is wrapped into lines first, and its
 * characters go into one buffer that commands point into by offset and length. The helpers write
 * through out_, which is set only while Build or AddLabels runs. Build clears the list and
 * AddLabels only appends, so a frame's labels go in after Build.
 */
#include "app/render/UiDraw.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/SpriteNames.h"
#include "scenes/UiKit.h"

namespace {

namespace Palette = UiKit::Palette;

// Keeps the alpha of `a`; that of `b` is ignored.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
Color Lighter(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Darker(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

UiBox ToBox(const UiRect& r) { return {{r.x, r.y}, {r.x + r.width, r.y + r.height}}; }

// Boxes that do not meet give a zero size, never a negative one: x spans 0..10 and 20..30 give min
// 20 and max 10, which is raised to 20.
UiBox Intersect(const UiBox& a, const UiBox& b) {
  UiBox r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)}, {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
  r.max.x = std::max(r.max.x, r.min.x);
  r.max.y = std::max(r.max.y, r.min.y);
  return r;
}

// A big title throws a soft shadow down and to the right.
constexpr int kShadowFrom = 56;
constexpr Color kShadow{0, 0, 0, 0.55f};

}  // namespace

void UiDraw::Build(const std::vector<UiItem>& items, const CanvasFit& fit, UiLook look, UiDrawList& out) {
  out.Clear();
  out_ = &out;
  const UiBox canvas = ToBox(fit.CanvasArea());
  for (const UiItem& item : items) {
    const UiBox box = ToBox(fit.ToWindow(item.rect));
    const UiBox clip = Intersect(ToBox(fit.ToWindow(item.clip)), canvas);
    if (clip.width() <= 0 || clip.height() <= 0 || box.width() <= 0 || box.height() <= 0) continue;
    // The range is kept as indices because the command vector may move its storage as it grows.
    const auto first = static_cast<std::uint32_t>(out.commands.size());
    AddWidget(item, fit, look, box);
    const auto count = static_cast<std::uint32_t>(out.commands.size()) - first;
    if (count > 0) out.widgets.push_back({item.object, clip, first, count});
  }
  out.stats.widgets = static_cast<int>(out.widgets.size());
  out_ = nullptr;
}

// The game lays its labels out on Screen, which is the drawable size: no scaling here.
void UiDraw::AddLabels(const std::vector<GUILabel>& labels, UiDrawList& out) {
  // Label commands go to their own vector, but their characters share `chars` with the widgets'
  // text.
  out_ = &out;
  for (const GUILabel& label : labels)
    Line(out.labels, false, static_cast<float>(label.style.fontSize), {label.rect.x, label.rect.y},
         label.style.color, label.text);
  out.stats.labels = static_cast<int>(out.labels.size());
  out_ = nullptr;
}

void UiDraw::AddWidget(const UiItem& item, const CanvasFit& fit, UiLook look, const UiBox& b) {
  const GameObject& g = *item.object;
  const float px = fit.scale * item.scale;  // window pixels per canvas pixel here
  // Within one canvas pixel of full size counts as the whole canvas, which gets square corners.
  // Otherwise the rounding is 12 canvas pixels, capped at half the height: a box 20 window pixels
  // high gets 10.
  const bool wholeCanvas = item.rect.width >= fit.width - 1 && item.rect.height >= fit.height - 1;
  const float rounding = wholeCanvas ? 0.f : std::min(12.f * px, b.height() / 2);

  const Image* image = LiveWidget<Image>(g);
  const Button* button = LiveWidget<Button>(g);
  const bool hovered = look.hovered == &g, pressed = look.pressed == &g;

  // The first match wins. The controls are tested before the plain image because a slider or
  // scrollbar may carry an Image too, which then only colours its track.
  if (const Toggle* toggle = LiveWidget<Toggle>(g)) {
    Color track = toggle->isOn() ? Palette::kAccent : Palette::kButton;
    if (hovered && toggle->interactable) track = Lighter(track, 0.12f);
    const float r = b.height() / 2;
    Quad(b, track, r);
    const float knobX = toggle->isOn() ? b.max.x - r : b.min.x + r;
    Disc({knobX, b.centre().y}, r * 0.78f, Palette::kText);
  } else if (const Slider* slider = LiveWidget<Slider>(g)) {
    const float r = b.height() / 2;
    Quad(b, image ? image->color : Palette::kTrack, r);
    const float t = std::clamp(slider->normalizedValue(), 0.f, 1.f);
    const float fillEnd = b.min.x + b.width() * t;
    // The fill is at least as wide as its two rounded ends: on a track 200 by 10 at 0.01 it would
    // end at 2 but is drawn to 10. At zero there is none.
    if (t > 0) Quad({b.min, {std::max(fillEnd, b.min.x + 2 * r), b.max.y}}, Palette::kAccent, r);
    if (slider->interactable)
      Disc({std::clamp(fillEnd, b.min.x + r, b.max.x - r), b.centre().y}, b.height() * 0.85f,
           hovered || pressed ? Palette::kGold : Palette::kText);
  } else if (const Scrollbar* bar = LiveWidget<Scrollbar>(g)) {
    const float r = b.height() / 2;
    Quad(b, image ? image->color : Palette::kTrack, r);
    // The handle's share of the track is `size`, but never less than the track's height. The value
    // moves it over what is left: on a track 400 by 20, size 0.25 gives a handle of 100, and value
    // 0.5 puts it at 150 of the free 300.
    const float handle = std::max(b.width() * std::clamp(bar->size, 0.f, 1.f), 2 * r);
    const float x = b.min.x + (b.width() - handle) * std::clamp(bar->value(), 0.f, 1.f);
    Quad({{x, b.min.y}, {x + handle, b.max.y}}, hovered || pressed ? Palette::kText : Palette::kMuted, r);
  } else if (image) {
    Color c = image->color;
    if (button) {
      // Disabled wins over pressed, and pressed over hovered.
      if (!button->interactable) c = Darker(Mix(c, {0.3f, 0.3f, 0.32f, c.a}, 0.5f), 0.2f);
      else if (pressed) c = Darker(c, 0.25f);
      else if (hovered) c = Lighter(c, 0.15f);
    }
    const SpriteNames::Picture picture = SpriteNames::Read(image->sprite);
    // A filled image is drawn by its amount alone, whatever picture its sprite names. A vertical
    // one grows from the bottom, since y runs down: 100 high at 0.25 covers the lowest 25.
    if (image->type == ImageType::Filled) {
      const float amount = image->fillAmount();
      if (amount > 0) {
        if (image->fillMethod == FillMethod::Radial360) Sprite(UiSprite::Ring, b, c).amount = amount;
        else if (image->fillMethod == FillMethod::Vertical)
          Quad({{b.min.x, b.max.y - b.height() * amount}, b.max}, c, rounding);
        else
          Quad({b.min, {b.min.x + b.width() * amount, b.max.y}}, c, std::min(rounding, b.height() / 2));
      }
    } else if (picture.kind == SpriteNames::Kind::Gun) {
      UiCommand& gun = Sprite(UiSprite::Gun, b, c);
      // The offset must be read before the name is appended.
      gun.first = static_cast<std::uint32_t>(out_->chars.size());
      gun.length = static_cast<std::uint32_t>(picture.weapon.size());
      out_->chars.append(picture.weapon);
    } else if (picture.kind == SpriteNames::Kind::Chevrons) {
      Sprite(UiSprite::Chevrons, b, c).count = std::clamp(picture.count, 1, 5);
    } else if (picture.kind == SpriteNames::Kind::Icon) {
      Sprite(UiSprite::Icon, b, c).count = static_cast<int>(picture.icon);
    } else if (picture.kind == SpriteNames::Kind::Ring) {
      Sprite(UiSprite::Ring, b, c);
    } else {
      if (c.a > 0) Quad(b, c, rounding);
      if (picture.kind == SpriteNames::Kind::Lock) Sprite(UiSprite::Padlock, b, c);
    }
    // A light rim lifts a button off its panel; a pressed one loses it.
    if (button && c.a > 0 && !pressed) Quad(b, Faded(Lighter(c, 0.35f), 0.55f), rounding, std::max(1.f, 2 * px));
  }

  // Added last, so a widget's text follows its own background in the list.
  if (const Text* text = LiveWidget<Text>(g); text && !text->text.empty()) AddText(*text, px, b);
}

void UiDraw::AddText(const Text& text, float px, const UiBox& b) {
  const float size = std::max(1.f, static_cast<float>(text.fontSize) * px);
  Wrap(text.bold, size, text.text, b.width());
  const float lineHeight = size * 1.18f;
  const float total = lineHeight * static_cast<float>(lines_.size());
  // The alignment's number is read as three rows of three: 5 gives column 2 and row 1,
  // right-aligned at middle height.
  const int a = static_cast<int>(text.alignment);
  const int column = a % 3, row = a / 3;
  float y = row == 0 ? b.min.y : row == 1 ? b.min.y + (b.height() - total) / 2 : b.max.y - total;
  // Tested on the canvas font size, so the window's scale does not decide which titles have a
  // shadow.
  const bool shadow = text.fontSize >= kShadowFrom;
  for (std::string_view line : lines_) {
    const float w = metrics_.Width(text.bold, size, line);
    const float x = column == 0 ? b.min.x : column == 1 ? b.min.x + (b.width() - w) / 2 : b.max.x - w;
    const float lift = (lineHeight - size) / 2;
    // The shadow goes in before its line so that the text lands over it.
    if (shadow) Line(out_->commands, text.bold, size, {x + size * 0.04f, y + lift + size * 0.05f}, kShadow, line);
    Line(out_->commands, text.bold, size, {x, y + lift}, text.color, line);
    y += lineHeight;
  }
}

// Words wrapped into lines no wider than `width`; explicit line breaks are kept, and so are the
// empty lines between them, which take their height.
void UiDraw::Wrap(bool bold, float size, std::string_view text, float width) {
  // The lines are views into `text`, so they hold only as long as that string lives unchanged.
  lines_.clear();
  std::size_t start = 0;
  // Reaching `start == size` is deliberate: text ending in a line break gets a last empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    while (!paragraph.empty()) {
      std::size_t n = metrics_.LineLength(bold, size, paragraph, std::max(width, 1.f));
      if (n == 0) n = 1;  // a word wider than the box still moves on
      std::string_view line = paragraph.substr(0, n);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines_.push_back(line);
      paragraph.remove_prefix(n);
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
    }
    // A wrapped paragraph has been used up and is empty here too, so the original length tells a
    // blank line apart.
    if (paragraph.empty() && end - start == 0) lines_.push_back({});
    start = end + 1;
  }
}

// The reference holds only until the next command is added, which may move the vector.
UiCommand& UiDraw::Add(UiCommand::Kind kind, Color color) {
  UiCommand& c = out_->commands.emplace_back();
  c.kind = kind;
  c.color = color;
  return c;
}

void UiDraw::Quad(const UiBox& box, Color color, float rounding, float stroke) {
  UiCommand& c = Add(UiCommand::Kind::Quad, color);
  c.box = box;
  c.rounding = rounding;
  c.stroke = stroke;
  ++out_->stats.quads;
}

void UiDraw::Disc(Vector2 centre, float radius, Color color) {
  UiCommand& c = Add(UiCommand::Kind::Disc, color);
  c.centre = centre;
  c.radius = radius;
  ++out_->stats.discs;
}

UiCommand& UiDraw::Sprite(UiSprite sprite, const UiBox& box, Color color) {
  UiCommand& c = Add(UiCommand::Kind::Sprite, color);
  c.sprite = sprite;
  c.box = box;
  ++out_->stats.sprites;
  return c;
}

// An empty line takes its height but draws nothing.
void UiDraw::Line(std::vector<UiCommand>& into, bool bold, float size, Vector2 at, Color color,
                  std::string_view text) {
  if (text.empty()) return;
  UiCommand& c = into.emplace_back();
  c.kind = UiCommand::Kind::Text;
  c.color = color;
  c.box = {at, at};
  c.bold = bold;
  c.size = size;
  c.first = static_cast<std::uint32_t>(out_->chars.size());
  c.length = static_cast<std::uint32_t>(text.size());
  out_->chars.append(text);
  // Labels are counted in AddLabels instead. A shadow is a text command of its own, so a shadowed
  // line counts twice.
  if (&into == &out_->commands) ++out_->stats.texts;
}
