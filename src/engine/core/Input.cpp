/*
 * Turns input reports gathered between frames into button and scroll state that holds for one
 * frame.
 */
#include "engine/core/Input.h"

namespace {
template <class B>
void Latch(B& b) {
  b.down = b.pressedSinceFrame;
  b.up = b.releasedSinceFrame;
  // A press and release between two frames still reads as held once.
  b.held = b.current || b.down;
  b.pressedSinceFrame = b.releasedSinceFrame = false;
}
}  // namespace

void Input::BeginFrame() {
  for (auto& k : keys_) Latch(k);
  for (auto& m : mouse_) Latch(m);
  scrollThisFrame_ = scrollPending_;
  scrollPending_ = {};
}

void Input::ResetForProcessStart() {
  keys_ = {};
  mouse_ = {};
  mousePosition_ = scrollPending_ = scrollThisFrame_ = {};
}
