#pragma once

class GameObject;
class PlayerWeapons;
class UiTexts;

// The mission screen's weapon pieces: the button that opens the weapon panel, the panel with one
// button per weapon (hidden until the weapon is owned; each puts its weapon in hand and closes
// the panel) and the grenade count, wired into the player's inventory. The open button and the
// count stand among the on-screen controls, so they go whenever those do (pause, the result).
void BuildWeaponPanel(GameObject* canvas, GameObject* controls, PlayerWeapons& weapons, const UiTexts& texts);
