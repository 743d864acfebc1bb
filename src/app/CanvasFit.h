#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

// How the canvas fills a window of any size, with no bars: the 1920×1080 design is scaled evenly
// until it just fits, and the canvas is that design extended on the window's longer side (see
// CanvasSize), so canvas and window have the same shape and the canvas's origin is the window's.
// Window points and canvas points convert both ways, so a click lands where the widget is drawn.
struct CanvasFit {
  float scale = 1.f;
  float width = kCanvasWidth, height = kCanvasHeight;  // the canvas, in canvas pixels

  static CanvasFit For(float windowWidth, float windowHeight) {
    CanvasFit fit;
    if (windowWidth <= 0 || windowHeight <= 0) return fit;
    fit.scale = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    // The side that limits the scale keeps the design's length exactly; the other one grows.
    const bool wide = windowWidth * kCanvasHeight >= windowHeight * kCanvasWidth;
    fit.width = wide ? windowWidth / fit.scale : kCanvasWidth;
    fit.height = wide ? kCanvasHeight : windowHeight / fit.scale;
    return fit;
  }

  Vector2 ToCanvas(Vector2 window) const { return {window.x / scale, window.y / scale}; }
  Vector2 ToWindow(Vector2 canvas) const { return {canvas.x * scale, canvas.y * scale}; }
  UiRect ToWindow(const UiRect& r) const {
    const Vector2 p = ToWindow(Vector2{r.x, r.y});
    return {p.x, p.y, r.width * scale, r.height * scale};
  }
  // The canvas the layout uses for this window.
  UiRect Canvas() const { return {0, 0, width, height}; }
  // The canvas's area in the window: all of it.
  UiRect CanvasArea() const { return ToWindow(Canvas()); }
};
