/*
 * Finds the input a control writes to, preferring the assigned one, and caches it.
 */
#include "kit/KitTouchControl.h"

#include "engine/core/Engine.h"
#include "kit/KitInput.h"

KitInput* KitTouchControl::Target() {
  if (!input_ && input) input_ = Ref<KitInput>(input);
  if (!input_) input_ = Ref<KitInput>(FindObjectOfType<KitInput>());
  return input_.get();
}
