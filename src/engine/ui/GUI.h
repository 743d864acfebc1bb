#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ProcessStart.h"

// The size of the screen the game is shown on, in pixels. The app sets it from the window's
// drawable size (or the canvas size when there is no window) before each frame.
struct Screen {
  static inline int width = 1920;
  static inline int height = 1080;

  static void ResetForProcessStart() {
    width = 1920;
    height = 1080;
  }
};

inline const ProcessStart::Registrar kScreenStart{
    ProcessStart::Ring::Engine, "Screen", &Screen::ResetForProcessStart};

// A rectangle in screen pixels, from the top-left corner.
struct GUIRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct GUIStyle {
  int fontSize = 14;
  Color color = Color::white();
};

struct GUILabel {
  GUIRect rect;
  std::string text;
  GUIStyle style;
};

// Immediate-mode labels: components draw them from OnGUI, and they last for the frame they were
// drawn in only. The app draws the current frame's labels over the widgets; a frame in which no
// one draws shows none, with no clearing call needed, since each label remembers its frame.
class GUI {
 public:
  static void Label(GUIRect rect, std::string text, GUIStyle style = {});
  // The labels drawn in the current frame, in the order they were drawn.
  static const std::vector<GUILabel>& Labels();
  static void ResetForProcessStart();
};

inline const ProcessStart::Registrar kGUIStart{
    ProcessStart::Ring::Engine, "GUI", &GUI::ResetForProcessStart};
