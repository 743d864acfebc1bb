#pragma once

#include "engine/core/Prefab.h"

// The cash a dead enemy drops: a bundle of banknotes with a coin stack that rises out of the
// body, drifts down on a light, heavily damped body and settles on the ground, where the player
// walks into its trigger to collect it. Children: the notes, the coins and the pick-up effect
// (index 2, switched off until collected).
Prefab CashPickupPrefab();
