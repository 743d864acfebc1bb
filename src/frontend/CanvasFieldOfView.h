#pragma once

#include "engine/core/Component.h"

// Keeps a camera's view in step with the canvas, so 3D set behind a panel stays behind it on
// any screen shape: the design's 1080 rows always span `fieldOfView` degrees of the view. A wider
// screen shows more to the sides, as the canvas does; a taller one adds rows above and below, so
// the camera's vertical angle opens to take them in rather than stretching the design's rows.
class CanvasFieldOfView : public Component {
 public:
  float fieldOfView = 40.f;  // vertical, degrees, over the design's height

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // The vertical angle a canvas `canvasHeight` rows tall needs.
  static float For(float designFieldOfView, float canvasHeight);

 private:
  void Apply();
};
