#pragma once

class GameObject;
class PlayerWeapons;
class UiTexts;

// The mission screen's weapon pieces: the button that opens the weapon panel, the panel with one
// button per weapon (hidden until the weapon is owned; each puts its weapon in hand and closes
// the panel) and the grenade count, wired into the player's inventory.
void BuildWeaponPanel(GameObject* canvas, PlayerWeapons& weapons, const UiTexts& texts);
