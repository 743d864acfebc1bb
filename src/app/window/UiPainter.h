#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CanvasFit.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiLayout.h"

class GameObject;
class ImGuiRenderer;
struct ImDrawList;
struct ImFont;

// Draws the engine's widgets with ImGui's draw lists in the canvas's place in the window:
// panels and pictures, texts, buttons with their hover and pressed looks, sliders, toggles,
// scrollbars and fills. Needs the window's OpenGL context to be current.
class UiPainter {
 public:
  static std::unique_ptr<UiPainter> Create(std::string& why);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  struct Pointer {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
  };
  // `fit` maps the canvas to drawable pixels. `over` draws what lies over the whole UI and
  // `under` what lies under its widgets, over the 3D view (both in drawable pixels), in the same
  // frame.
  void Draw(const std::vector<UiItem>& items, const CanvasFit& fit, int drawableWidth, int drawableHeight,
            Pointer pointer, float realDt, const std::function<void(ImDrawList&)>& over = {},
            const std::function<void(ImDrawList&)>& under = {});

  // The game's immediate-mode labels of this frame, in drawable pixels, over everything else.
  void DrawLabels(ImDrawList& dl, const std::vector<GUILabel>& labels) const;

  // Which font files were found; empty when ImGui's built-in font stands in.
  const std::string& fontFile() const { return fontFile_; }
  // The font to draw a text of `pixels` size with: the atlas's nearest size at or above it.
  ImFont* FontFor(bool bold, float pixels) const;

 private:
  UiPainter() = default;
  void LoadFonts();

  struct Sized {
    float pixels;
    ImFont* font;
  };
  std::vector<Sized> regular_, bold_;
  std::string fontFile_;
  std::unique_ptr<ImGuiRenderer> renderer_;
};
