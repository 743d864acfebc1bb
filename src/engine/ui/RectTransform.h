#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A rectangle in the reference canvas (1920 × 1080, origin top-left, y down).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

inline constexpr float kCanvasWidth = 1920.f;
inline constexpr float kCanvasHeight = 1080.f;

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

  // The rectangle in reference-canvas pixels, through the parents' RectTransforms.
  UiRect CanvasRect() const;
};
