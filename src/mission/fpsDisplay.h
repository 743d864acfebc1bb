#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/GUI.h"

class FieldTable;

// The frame-time overlay: the smoothed real frame time and the frame rate it makes, in white
// at the top left, sized from the screen's height.
class fpsDisplay : public Component {
 public:
  // What tools read by name, "fpsDisplay.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  float deltaTime = 0;  // smoothed real frame time, seconds

  void Update() override;
  void OnGUI() override;

  // The label for a screen of that size: as wide as the screen, 2 % of its height high.
  static GUIRect LabelRect(int screenWidth, int screenHeight);
  static int FontSize(int screenHeight);
  // "{0:0.0} ms ({1:0.} fps)".
  static std::string Format(float smoothedSeconds);
};
