/*
 * Adjusts the camera's vertical angle to the canvas height.
 */
#include "frontend/CanvasFieldOfView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

float CanvasFieldOfView::For(float designFieldOfView, float canvasHeight) {
  const float rows = std::max(canvasHeight, 1.f) / kCanvasHeight;
  // The tangent scales with the rows, not the angle: 40 degrees at twice the design height gives
  // about 72, not 80.
  const float half = std::tan(designFieldOfView * 0.5f * Mathf::Deg2Rad) * rows;
  return 2.f * std::atan(half) * Mathf::Rad2Deg;
}

void CanvasFieldOfView::Apply() {
  if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = For(fieldOfView, CanvasSize::height);
}
