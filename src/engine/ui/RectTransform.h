#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessStart.h"

// A rectangle in canvas pixels (origin top-left, y down).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// The reference canvas the screens are designed on.
inline constexpr float kCanvasWidth = 1920.f;
inline constexpr float kCanvasHeight = 1080.f;

// The canvas the widgets are laid out on now. It is the 1920×1080 design stretched on one side
// only, to the screen's shape: a screen wider than 16:9 keeps 1080 and gets a wider canvas, a
// narrower or portrait one keeps 1920 and gets a taller one. So the whole design always fits, and
// what the screen has beyond it goes to the edges, where widgets anchored there follow it. The
// window sets it before each frame; with no window (headless runs, tests) it stays the design.
struct CanvasSize {
  static inline float width = kCanvasWidth;
  static inline float height = kCanvasHeight;

  static UiRect Rect() { return {0, 0, width, height}; }
  // Sizes of zero or less (a minimised window) keep the last canvas.
  static void Set(float w, float h) {
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
  }
  static void ResetForProcessStart() {
    width = kCanvasWidth;
    height = kCanvasHeight;
  }
};

inline const ProcessStart::Registrar kCanvasSizeStart{
    ProcessStart::Ring::Engine, "CanvasSize", &CanvasSize::ResetForProcessStart};

// Where a widget sits inside its parent's rectangle: anchors are fractions of the parent
// (0,0 top-left, 1,1 bottom-right); sizeDelta is added to the anchored span; the pivot is the
// widget's own point that anchoredPosition places, measured from the anchor point.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Placement helpers for scene builders.
  void SetCentered(Vector2 center, Vector2 size);  // against the parent's top-left
  void Stretch(float inset = 0);                   // fill the parent

  // The rectangle in canvas pixels, through the parents' RectTransforms.
  UiRect CanvasRect() const;
};
