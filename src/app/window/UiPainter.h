#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/render/UiDraw.h"
#include "app/render/UiDrawList.h"

class ImGuiRenderer;
struct ImDrawList;
struct ImFont;

// Replays the UI pass's UiDrawList (app/render/UiDraw) with ImGui's draw lists, and holds the
// fonts it is drawn with, which also measure its texts. Needs the window's OpenGL context to be
// current. One frame is BeginFrame, then its layers from the bottom up (what lies under the
// widgets, the list, what lies over everything), then EndFrame, which draws it.
class UiPainter : public UiTextMetrics {
 public:
  static std::unique_ptr<UiPainter> Create(std::string& why);
  ~UiPainter() override;
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void BeginFrame(int drawableWidth, int drawableHeight, float realDt);
  // Over the 3D view and under the widgets, in drawable pixels.
  ImDrawList& under() const;
  // The widgets, each under its clip, then the game's labels over everything.
  void Replay(const UiDrawList& list) const;
  // Over everything, the labels too.
  ImDrawList& over() const;
  void EndFrame();

  // Which font files were found; empty when ImGui's built-in font stands in.
  const std::string& fontFile() const { return fontFile_; }
  // The font to draw a text of `pixels` size with: the atlas's nearest size at or above it.
  ImFont* FontFor(bool bold, float pixels) const;

  float Width(bool bold, float size, std::string_view text) const override;
  std::size_t LineLength(bool bold, float size, std::string_view text, float width) const override;

 private:
  UiPainter() = default;
  void LoadFonts();
  void Paint(ImDrawList& dl, const UiDrawList& list, const UiCommand& c) const;

  struct Sized {
    float pixels;
    ImFont* font;
  };
  std::vector<Sized> regular_, bold_;
  std::string fontFile_;
  std::unique_ptr<ImGuiRenderer> renderer_;
};
