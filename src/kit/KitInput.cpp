#include "kit/KitInput.h"

void KitInput::LateUpdate() { ClearPresses(); }

void KitInput::ClearPresses() {
  state.lookX = state.lookY = 0;
  state.reloadPress = state.jumpPress = state.grenadeSelectPress = state.dropPress = false;
  state.nextPress = state.previousPress = state.holsterPress = state.usePress = false;
  state.number = 0;
  state.wheel = 0;
}
