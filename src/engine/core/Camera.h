#pragma once

#include "engine/core/Component.h"

// Where the 3D view is seen from. The renderer draws from `main()`: the first enabled camera
// whose object is tagged "MainCamera", else the first enabled one.
class Camera : public Component {
 public:
  float fieldOfView = 65.f;  // vertical, degrees
  float nearClipPlane = 0.05f;
  float farClipPlane = 1000.f;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  static Camera* main();
};
