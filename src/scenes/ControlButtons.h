#pragma once

#include <array>
#include <string>

class GameObject;
class TouchLookPad;
class UiTexts;

// The on-screen touch controls, acting on the player's kit input. Being what the keyboard and
// mouse cover, they are marked TouchOnly: drawn and reached only on a touch screen.

// The seven control buttons under a controls root: 0 fire (bottom right), 1 the move stick with
// its four arrows (bottom left), 2 aim, 3 reload, 4 jump, 5 crouch, 6 grenade (in two columns
// beside and above the fire button, clear of the weapon in hand). Each shows its control's
// symbol and name, no key: a keyboard never sees them. All are shown.
std::array<GameObject*, 7> BuildControlButtons(GameObject* root, const UiTexts& texts);

// The look pad over the right of the view, drawn under the buttons built after it.
TouchLookPad* BuildLookPad(GameObject* root, const std::string& name);
