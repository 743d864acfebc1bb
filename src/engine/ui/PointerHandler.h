#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

// What one pointer did to a widget that follows pointers itself.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Down;
  long long pointer = 0;  // which pointer: the mouse, or one finger of several
  Vector2 position;       // canvas point
  Vector2 delta;          // since this pointer's previous event; zero on Down
  UiRect rect;            // where the widget was drawn, as the press found it
};

// A widget that follows the pointers pressed on it instead of waiting for a click: an on-screen
// stick, a look pad, a button that acts while held. `PointerEvents` hands it every press that
// lands on it (or on its parts: the outermost handler above the point takes the press), that
// press's moves and its release, as they happen between frames. Several pointers may hold it at
// once, each with its own id. Up always follows Down, also when the press is cancelled; a handler
// disabled or destroyed meanwhile hears no more of it.
class PointerHandler : public Component {
 public:
  virtual void OnPointer(const PointerEvent& event) = 0;
};
