#pragma once

#include "engine/core/Component.h"
#include "engine/core/ProcessStart.h"

// Marks a widget, with everything under it, as one of the on-screen touch controls. They are
// drawn and hit only while `shown` is set: on a touch screen, and wherever the game stands in for
// the phone (headless runs, the automation console without a window). On a desktop that the
// keyboard and mouse drive, they are neither drawn nor reached, by a player or by a script.
class TouchOnly : public Component {
 public:
  static inline bool shown = true;
  static void ResetForProcessStart() { shown = true; }
};

inline const ProcessStart::Registrar kTouchOnlyStart{
    ProcessStart::Ring::Engine, "TouchOnly", &TouchOnly::ResetForProcessStart};
