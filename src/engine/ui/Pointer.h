#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiLayout.h"

class GameObject;

// The player's ways of using a widget. The window's pointer handling and the automation console
// both go through these, so neither can press what a player could not. Each returns an empty
// string when the widget took the input, else a sentence saying why not.
//
// The forms without a widget list trust the caller to have hit-tested the press, as the window's
// pointer does. The forms with one are for callers that name a widget instead of a point (the
// console, the back key): the widget must also be within reach on the screen `drawn` shows, not
// hidden behind a cover or off screen (see WhyOutOfReach).
namespace Pointer {
std::string Click(GameObject& object);
std::string SetToggle(GameObject& object, bool isOn);
std::string Slide(GameObject& object, float value);
std::string Scroll(GameObject& object, float value);

std::string Click(GameObject& object, const std::vector<UiItem>& drawn);
std::string SetToggle(GameObject& object, bool isOn, const std::vector<UiItem>& drawn);
std::string Slide(GameObject& object, float value, const std::vector<UiItem>& drawn);
}  // namespace Pointer
