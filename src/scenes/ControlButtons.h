#pragma once

#include <array>

class GameObject;
class UiTexts;

// The seven on-screen control buttons under a controls root, each acting on the player's kit
// input: 0 fire (bottom right), 1 the four move arrows (bottom left), 2 aim, 3 reload, 4 jump,
// 5 crouch, 6 grenade (round the fire button). Each caption names the key that does the same at a
// keyboard. All are shown.
std::array<GameObject*, 7> BuildControlButtons(GameObject* root, const UiTexts& texts);
