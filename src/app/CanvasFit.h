#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

// How the 1920×1080 reference canvas sits in a window of any size: scaled evenly to fit, centred,
// with bars on the sides that do not match. Window points and canvas points convert both ways,
// so a click lands where the widget is drawn.
struct CanvasFit {
  float scale = 1.f;
  float offsetX = 0, offsetY = 0;

  static CanvasFit For(float windowWidth, float windowHeight) {
    CanvasFit fit;
    if (windowWidth <= 0 || windowHeight <= 0) return fit;
    fit.scale = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    fit.offsetX = (windowWidth - kCanvasWidth * fit.scale) / 2;
    fit.offsetY = (windowHeight - kCanvasHeight * fit.scale) / 2;
    return fit;
  }

  Vector2 ToCanvas(Vector2 window) const { return {(window.x - offsetX) / scale, (window.y - offsetY) / scale}; }
  Vector2 ToWindow(Vector2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
  UiRect ToWindow(const UiRect& r) const {
    const Vector2 p = ToWindow(Vector2{r.x, r.y});
    return {p.x, p.y, r.width * scale, r.height * scale};
  }
  // The canvas's own area in the window; outside it are the bars.
  UiRect CanvasArea() const { return ToWindow(UiRect{0, 0, kCanvasWidth, kCanvasHeight}); }
};
