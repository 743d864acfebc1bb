#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/CanvasFit.h"
#include "app/render/UiDrawList.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiLayout.h"

class GameObject;
class Text;

// How wide texts are in the fonts the window draws with. The lines are broken and aligned here,
// with the window's own measures, so the lines laid out headless are the lines drawn; tests bring
// a measure of their own.
class UiTextMetrics {
 public:
  virtual ~UiTextMetrics() = default;
  // The width of `text` on one line, `size` pixels high.
  virtual float Width(bool bold, float size, std::string_view text) const = 0;
  // How many bytes of `text` go on a line at most `width` wide, broken after a word; may be 0
  // when its first word is wider.
  virtual std::size_t LineLength(bool bold, float size, std::string_view text, float width) const = 0;
};

// The controls the pointer is over and holds, for their hover and pressed looks.
struct UiLook {
  const GameObject* hovered = nullptr;
  const GameObject* pressed = nullptr;
};

// Turns the widgets as laid out on the canvas (CollectUi) into this frame's UiDrawList in the
// canvas's place in the window: panels and pictures, texts, buttons with their hover and pressed
// looks, sliders, toggles, scrollbars and fills, each widget under its clip; and the game's
// labels. A widget with nothing to show (a clear cover, an empty text, a fill at nothing) has no
// run. Builds with no allocation once a screen has been seen.
class UiDraw {
 public:
  explicit UiDraw(const UiTextMetrics& metrics) : metrics_(metrics) {}

  // `fit` maps the canvas onto the drawable.
  void Build(const std::vector<UiItem>& items, const CanvasFit& fit, UiLook look, UiDrawList& out);
  // The game's immediate-mode labels, laid out in drawable pixels already; after Build.
  void AddLabels(const std::vector<GUILabel>& labels, UiDrawList& out);

 private:
  void AddWidget(const UiItem& item, const CanvasFit& fit, UiLook look, const UiBox& box);
  void AddText(const Text& text, float px, const UiBox& box);
  void Wrap(bool bold, float size, std::string_view text, float width);

  UiCommand& Add(UiCommand::Kind kind, Color color);
  void Quad(const UiBox& box, Color color, float rounding, float stroke = 0);
  void Disc(Vector2 centre, float radius, Color color);
  UiCommand& Sprite(UiSprite sprite, const UiBox& box, Color color);
  void Line(std::vector<UiCommand>& into, bool bold, float size, Vector2 at, Color color,
            std::string_view text);

  const UiTextMetrics& metrics_;
  UiDrawList* out_ = nullptr;
  std::vector<std::string_view> lines_;
};
