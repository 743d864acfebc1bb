#pragma once

class Scene;
struct GameContent;

// Build index 2, the weapon shop. Its loading panel leads into the mission when the shop is
// on the way there, and back to the menu after a visit from the menu's store button.
void BuildWeaponShopScene(Scene& scene, const GameContent& content);
