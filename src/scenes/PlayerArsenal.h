#pragma once

#include "kit/KitPrefabs.h"

class GameObject;
struct KitSettings;
struct ShopCatalog;

// The mission's player: the kit's rig carrying the game's inventory, with empty hands in slot 0,
// every weapon of the shop in the slot the shop hands over (tuned by the kit's profile of its
// key, owned as the saved game says), the picked-up rifle in slot 4 and the grenades in slot 10.
// Each gun drops as a weapon lying on the ground, drawn as its model, that can be picked up again.
// None of the player's own weapons is drawn in the world: the first-person view shows the one in hand.
PlayerRig BuildArsenal(GameObject& root, const KitSettings& kit, const ShopCatalog& shop);
