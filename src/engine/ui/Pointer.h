#pragma once

#include <string>

class GameObject;

// The player's ways of using a widget. The window's pointer handling and the automation console
// both go through these, so neither can press what a player could not. Each returns an empty
// string when the widget took the input, else a sentence saying why not.
namespace Pointer {
std::string Click(GameObject& object);
std::string SetToggle(GameObject& object, bool isOn);
std::string Slide(GameObject& object, float value);
std::string Scroll(GameObject& object, float value);
}  // namespace Pointer
